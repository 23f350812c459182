// FormText.h - the text form description: a readable equivalent of one component image of the binary
// property stream, used to author forms (tools/formc compiles them at build time) and to show streams.
// The text is UTF-8; narrow strings are code page 936 in the stream. docs/form-text.md gives the syntax.
#pragma once

#include <functional>
#include <string>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

// A syntax error in a description; the message names the line.
HX_DECLARE_EXCEPTION(EParserError, EReadError)

// Answers the bytes of the file a description includes with include('path'); raises when it cannot.
using TIncludeFileProc = std::function<std::string(const String& path)>;

// One component image, signature included, from the input's position. Malformed input raises EReadError
// (EParserError for text); an include without includeFile is an error.
void ObjectBinaryToText(TStream* input, TStream* output);
void ObjectTextToBinary(TStream* input, TStream* output, const TIncludeFileProc& includeFile = nullptr);
