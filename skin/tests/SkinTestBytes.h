// SkinTestBytes.h - the bytes of a text, as the skin tests feed them to the readers.
#pragma once

#include <string>

#include "skin/archive/WndSkinReader.h"

inline TSkinBytes Bytes(const std::string& text) { return TSkinBytes(text.begin(), text.end()); }
