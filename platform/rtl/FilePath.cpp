// FilePath.cpp - file-name conversion through UTF-16, which std::filesystem maps to the platform's
// native form (wide on Windows, UTF-8 on Linux).
#include "platform/rtl/FilePath.h"

#include "platform/rtl/CodePage.h"

std::filesystem::path PathOf(const String& fileName) { return std::filesystem::path(AnsiToWide(fileName)); }

String FileNameOf(const std::filesystem::path& path) { return WideToAnsi(path.u16string()); }
