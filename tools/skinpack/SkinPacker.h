// SkinPacker.h - builds packed skin archives: the directory of named entries (version, name list, sizes,
// data) around the files of a skin folder, packed with LzhPack. Reading archives is TSkinReader's.
#pragma once

#include <filesystem>
#include <vector>

#include "skin/archive/WndSkinReader.h"

struct TSkinEntry {
    String Name;  // a plain file name, code page 936
    TSkinBytes Data;
};

// The unpacked archive for entries, in their order. Raises Exception for more entries than a reader
// accepts and for an empty name or one with a line break.
TSkinBytes BuildSkinArchive(const std::vector<TSkinEntry>& entries);
// The folder's ".ini" and ".bmp" files (extension in any case), sorted by name; sub-folders are not read.
std::vector<TSkinEntry> ReadSkinFolder(const std::filesystem::path& folder);
// BuildSkinArchive, packed; also raises Exception for two names equal in lower case.
TSkinBytes PackSkin(const std::vector<TSkinEntry>& entries);
