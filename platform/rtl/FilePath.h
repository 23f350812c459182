// FilePath.h - file names between the system's 8-bit text and the file system. A String file name is
// code page 936 text; the file system takes it as UTF-16 on Windows and as UTF-8 on Linux. Every unit
// that opens, creates or lists files converts through these two functions.
#pragma once

#include <filesystem>

#include "platform/rtl/System.h"

std::filesystem::path PathOf(const String& fileName);
String FileNameOf(const std::filesystem::path& path);
