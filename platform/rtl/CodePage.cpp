// CodePage.cpp - table-driven code-page conversions. The decoding tables come from the generated
// CodePageTables.inc; the encoding direction of code page 936 is a reverse map built once on first use.
#include "platform/rtl/CodePage.h"

#include <array>
#include <memory>
#include <mutex>

#include "platform/rtl/Exceptions.h"

#include "CodePageTables.inc"

namespace {

constexpr char16_t kReplacementChar = 0xFFFD;
constexpr Byte kGbkLeadFirst = 0x81, kGbkLeadLast = 0xFE, kGbkTrailFirst = 0x40, kGbkTrailLast = 0xFE;
constexpr char16_t kEuroSign = 0x20AC;  // code page 936 keeps the euro as the single byte 0x80

bool IsGbkTrailByte(Byte b) { return b >= kGbkTrailFirst && b <= kGbkTrailLast && b != 0x7F; }

// Unicode (BMP) to code page 936 bytes: 0 = no form; below 0x100 a single byte, else lead<<8 | trail.
const std::array<uint16_t, 0x10000>& GbkEncodeTable() {
    static std::unique_ptr<std::array<uint16_t, 0x10000>> table;
    static std::once_flag once;
    std::call_once(once, [] {
        table = std::make_unique<std::array<uint16_t, 0x10000>>();
        table->fill(0);
        for (int lead = kGbkLeadLast; lead >= kGbkLeadFirst; --lead)
            for (int trail = kGbkTrailLast; trail >= kGbkTrailFirst; --trail) {
                char16_t c = kCp936DoubleByte[lead - kGbkLeadFirst][trail - kGbkTrailFirst];
                if (c != 0) (*table)[c] = uint16_t(lead << 8 | trail);  // the lowest byte pair wins
            }
        for (int b = 0; b < 0x80; ++b) (*table)[b] = uint16_t(b);
        (*table)[kEuroSign] = 0x80;
    });
    return *table;
}

const char16_t* SingleByteUpperHalf(int codePage) {
    return codePage == kCodePageWestern ? kCp1252Upper : kCp1251Upper;
}

WideString DecodeGbk(const String& text) {
    WideString out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        Byte b = Byte(text[i]);
        if (b < 0x80) {
            out += char16_t(b);
        } else if (b == 0x80) {
            out += kEuroSign;
        } else if (IsLeadByte(b) && i + 1 < text.size() && IsGbkTrailByte(Byte(text[i + 1]))) {
            char16_t c = kCp936DoubleByte[b - kGbkLeadFirst][Byte(text[i + 1]) - kGbkTrailFirst];
            out += c ? c : kReplacementChar;
            ++i;
        } else {
            out += kReplacementChar;
        }
    }
    return out;
}

String EncodeGbk(const WideString& text) {
    const auto& table = GbkEncodeTable();
    String out;
    out.reserve(text.size() * 2);
    for (char16_t c : text) {
        uint16_t code = table[c];
        if (code == 0 && c != 0) {
            out += '?';
        } else if (code < 0x100) {
            out += char(code);
        } else {
            out += char(code >> 8);
            out += char(code & 0xFF);
        }
    }
    return out;
}

WideString DecodeSingleByte(const String& text, int codePage) {
    const char16_t* upper = SingleByteUpperHalf(codePage);
    WideString out;
    out.reserve(text.size());
    for (char ch : text) {
        Byte b = Byte(ch);
        char16_t c = b < 0x80 ? char16_t(b) : upper[b - 0x80];
        out += c ? c : kReplacementChar;
    }
    return out;
}

String EncodeSingleByte(const WideString& text, int codePage) {
    const char16_t* upper = SingleByteUpperHalf(codePage);
    String out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 128; ++i)
            if (upper[i] == c) {
                byte = char(0x80 + i);
                break;
            }
        out += byte;
    }
    return out;
}

}  // namespace

bool IsCodePageSupported(int codePage) {
    return codePage == kCodePageGbk || codePage == kCodePageWestern || codePage == kCodePageCyrillic ||
           codePage == kCodePageUtf8;
}

WideString AnsiToWide(const String& text, int codePage) {
    switch (codePage) {
        case kCodePageGbk: return DecodeGbk(text);
        case kCodePageUtf8: return Utf8ToWide(text);
        case kCodePageWestern:
        case kCodePageCyrillic: return DecodeSingleByte(text, codePage);
        default: throw EConvertError("No mapping for the code page " + std::to_string(codePage));
    }
}

String WideToAnsi(const WideString& text, int codePage) {
    switch (codePage) {
        case kCodePageGbk: return EncodeGbk(text);
        case kCodePageUtf8: return WideToUtf8(text);
        case kCodePageWestern:
        case kCodePageCyrillic: return EncodeSingleByte(text, codePage);
        default: throw EConvertError("No mapping for the code page " + std::to_string(codePage));
    }
}

std::string WideToUtf8(const WideString& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacementChar;  // an unpaired surrogate has no UTF-8 form
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

WideString Utf8ToWide(const std::string& text) {
    WideString out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        Byte b = Byte(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) {
            out += kReplacementChar;
            ++i;
            continue;
        }
        uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            Byte cont = Byte(text[i + k]);
            if ((cont & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = c << 6 | (cont & 0x3F);
        }
        static const uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (!valid || c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += kReplacementChar;
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            out += char16_t(0xD800 + ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += char16_t(c);
        }
        i += extra + 1;
    }
    return out;
}

std::string AnsiToUtf8(const String& text, int codePage) { return WideToUtf8(AnsiToWide(text, codePage)); }

String Utf8ToAnsi(const std::string& text, int codePage) { return WideToAnsi(Utf8ToWide(text), codePage); }

bool IsLeadByte(Byte b, int codePage) {
    return codePage == kCodePageGbk && b >= kGbkLeadFirst && b <= kGbkLeadLast;
}

namespace {

// The kind of a byte after a byte of the kind given.
TMbcsByteType NextByteType(TMbcsByteType previous, Byte b, int codePage) {
    return previous == mbLeadByte ? mbTrailByte : IsLeadByte(b, codePage) ? mbLeadByte : mbSingleByte;
}

}  // namespace

TMbcsByteType ByteType(const String& text, size_t index, int codePage) {
    if (index < 1 || index > text.size()) return mbSingleByte;
    TMbcsByteType kind = mbSingleByte;
    for (size_t i = 1; i <= index; ++i)
        kind = NextByteType(kind, Byte(text[i - 1]), codePage);
    return kind;
}

std::vector<TMbcsByteType> ByteTypes(const String& text, int codePage) {
    std::vector<TMbcsByteType> kinds(text.size());
    TMbcsByteType kind = mbSingleByte;
    for (size_t i = 0; i < text.size(); ++i)
        kinds[i] = kind = NextByteType(kind, Byte(text[i]), codePage);
    return kinds;
}
