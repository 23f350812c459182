// FileUtils.h - file names as the system writes them ("\" between parts; "/" is accepted when
// splitting) and the few file-system queries it needs, all through FilePath.h so code-page-936 names
// reach the disk intact. Opening and reading files is the streams' business.
#pragma once

#include "platform/rtl/System.h"

// Splitting stops at the last "\", "/" or drive ":" that is not the trail byte of a double-byte
// character.
String ExtractFilePath(const String& fileName);  // up to and including the last delimiter
String ExtractFileName(const String& fileName);  // after the last delimiter
String ExtractFileExt(const String& fileName);   // from the last "." of the name, "" without one
String ChangeFileExt(const String& fileName, const String& extension);
// The delimiter this system adds: "\" on Windows; "/" in the native build, whose file system
// reads "\" as part of a name.
#ifdef _WIN32
constexpr Char PathDelim = '\\';
#else
constexpr Char PathDelim = '/';
#endif

// Adds PathDelim unless the text already ends with a delimiter.
String IncludeTrailingBackslash(const String& path);
// The absolute, normalised form of the name, relative names taken from the current folder.
String ExpandFileName(const String& fileName);

bool FileExists(const String& fileName);  // a file, not a folder
bool DirectoryExists(const String& directory);
// Creates the folder and every missing parent; true when the folder exists afterwards.
bool ForceDirectories(const String& directory);
// Creates one folder whose parent exists; false when it cannot be made or already exists.
bool CreateDir(const String& directory);
// Removes a file (not a folder); false when nothing was removed. The Win32 layer's header removes the
// DeleteFile macro of <windows.h>, so this plain name is safe there.
bool DeleteFile(const String& fileName);

// The system's temporary folder, with a trailing delimiter.
String TempDirectory();
// Creates a new empty file named prefix (at most three characters), four hexadecimal digits and
// ".tmp" in folder (the temporary folder when empty) and answers its name; "" when none could be made.
String CreateTempFileName(const String& folder, const String& prefix);

// The running program's full file name (ParamStr(0), Application.ExeName). The Win32 layer installs
// the module file name; without a hook the C runtime's knowledge is used.
using TProgramFileNameHook = String (*)();
void SetProgramFileNameHook(TProgramFileNameHook hook);
String ProgramFileName();
