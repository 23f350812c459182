// CodePage.h - conversions between the 8-bit text of the system (code page 936 by default), UTF-16
// and UTF-8, and the lead/trail byte tests of double-byte text.
//
// The tables are generated at build time (tools/codegen/codepage_tables.py), so both build trees
// convert identically and no conversion depends on the process's ANSI code page. Supported pages:
// 936, 1252, 1251 and 65001 (UTF-8). A character with no form in the target page becomes '?'; an
// incomplete or unmapped byte sequence becomes U+FFFD when decoding.
#pragma once

#include <vector>

#include "platform/rtl/System.h"

constexpr int kCodePageGbk = 936;
constexpr int kCodePageWestern = 1252;
constexpr int kCodePageCyrillic = 1251;
constexpr int kCodePageUtf8 = 65001;

// True when the page can convert here.
bool IsCodePageSupported(int codePage);

WideString AnsiToWide(const String& text, int codePage = kCodePageGbk);
String WideToAnsi(const WideString& text, int codePage = kCodePageGbk);

std::string WideToUtf8(const WideString& text);
WideString Utf8ToWide(const std::string& text);
std::string AnsiToUtf8(const String& text, int codePage = kCodePageGbk);
String Utf8ToAnsi(const std::string& text, int codePage = kCodePageGbk);

// Double-byte structure of code page 936 text.
enum TMbcsByteType { mbSingleByte, mbLeadByte, mbTrailByte };

bool IsLeadByte(Byte b, int codePage = kCodePageGbk);
// The kind of the byte at a 1-based index, scanning from the start so trail bytes in the lead range
// are told apart. An index outside the text answers mbSingleByte.
TMbcsByteType ByteType(const String& text, size_t index, int codePage = kCodePageGbk);
// The kinds of all the bytes in one pass: element i is ByteType(text, i + 1).
std::vector<TMbcsByteType> ByteTypes(const String& text, int codePage = kCodePageGbk);
