// FileUtils.cpp - names are split on code-page-936 text; queries go through std::filesystem with
// error codes, so a missing or unreadable path answers false instead of throwing.
#include "platform/rtl/FileUtils.h"

#include <fcntl.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

#include "platform/rtl/CodePage.h"
#include "platform/rtl/FilePath.h"
#include "platform/rtl/SysUtils.h"

namespace fs = std::filesystem;

namespace {

TProgramFileNameHook gProgramFileName = nullptr;

bool IsDelimiter(Char c) { return c == '\\' || c == '/'; }

// The index just after the last delimiter (or drive colon), 0 when there is none.
size_t NameStart(const String& fileName) {
    size_t start = 0;
    for (size_t i = 0; i < fileName.size(); ++i) {
        if (IsLeadByte(Byte(fileName[i])) && i + 1 < fileName.size()) {
            ++i;
        } else if (IsDelimiter(fileName[i]) || fileName[i] == ':') {
            start = i + 1;
        }
    }
    return start;
}

// The index of the extension's dot, or npos.
size_t ExtensionStart(const String& fileName) {
    size_t dot = String::npos;
    for (size_t i = NameStart(fileName); i < fileName.size(); ++i) {
        if (IsLeadByte(Byte(fileName[i])) && i + 1 < fileName.size()) {
            ++i;
        } else if (fileName[i] == '.') {
            dot = i;
        }
    }
    return dot;
}

bool EndsWithDelimiter(const String& path) {
    return !path.empty() && IsDelimiter(path.back()) && ByteType(path, path.size()) != mbTrailByte;
}

bool CreateExclusive(const fs::path& path) {
#ifdef _WIN32
    const int fd = _wopen(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY, _S_IREAD | _S_IWRITE);
    return fd >= 0 && _close(fd) == 0;
#else
    const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    return fd >= 0 && close(fd) == 0;
#endif
}

String DefaultProgramFileName() {
#ifdef _WIN32
    return _wpgmptr != nullptr ? FileNameOf(fs::path(_wpgmptr)) : String();
#else
    std::error_code error;
    return FileNameOf(fs::read_symlink("/proc/self/exe", error));
#endif
}

}  // namespace

String ExtractFilePath(const String& fileName) { return fileName.substr(0, NameStart(fileName)); }

String ExtractFileName(const String& fileName) { return fileName.substr(NameStart(fileName)); }

String ExtractFileExt(const String& fileName) {
    const size_t dot = ExtensionStart(fileName);
    return dot == String::npos ? String() : fileName.substr(dot);
}

String ChangeFileExt(const String& fileName, const String& extension) {
    const size_t dot = ExtensionStart(fileName);
    return fileName.substr(0, dot) + extension;
}

String IncludeTrailingBackslash(const String& path) { return EndsWithDelimiter(path) ? path : path + PathDelim; }

String ExpandFileName(const String& fileName) {
    std::error_code error;
    const fs::path absolute = fs::absolute(PathOf(fileName), error);
    return error ? fileName : FileNameOf(absolute.lexically_normal());
}

bool FileExists(const String& fileName) {
    std::error_code error;
    return fs::is_regular_file(PathOf(fileName), error);
}

bool DirectoryExists(const String& directory) {
    std::error_code error;
    return fs::is_directory(PathOf(directory), error);
}

bool ForceDirectories(const String& directory) {
    if (directory.empty()) return false;
    std::error_code error;
    fs::create_directories(PathOf(directory), error);
    return DirectoryExists(directory);
}

bool CreateDir(const String& directory) {
    std::error_code error;
    return !directory.empty() && fs::create_directory(PathOf(directory), error);
}

bool DeleteFile(const String& fileName) {
    std::error_code error;
    return FileExists(fileName) && fs::remove(PathOf(fileName), error);
}

String TempDirectory() {
    std::error_code error;
    const fs::path path = fs::temp_directory_path(error);
    return error ? String() : IncludeTrailingBackslash(FileNameOf(path));
}

String CreateTempFileName(const String& folder, const String& prefix) {
    const String directory = IncludeTrailingBackslash(folder.empty() ? TempDirectory() : folder);
    static unsigned next = unsigned(std::time(nullptr));
    for (int attempt = 0; attempt < 0x10000; ++attempt) {
        const unsigned unique = next++ & 0xFFFF;
        if (unique == 0) continue;  // 0 is not a unique number for the Windows call either
        const String name = directory + prefix.substr(0, 3) + IntToHex(Integer(unique), 4) + ".tmp";
        if (CreateExclusive(PathOf(name))) return name;
        if (!DirectoryExists(directory)) return String();
    }
    return String();
}

void SetProgramFileNameHook(TProgramFileNameHook hook) { gProgramFileName = hook; }

String ProgramFileName() { return gProgramFileName ? gProgramFileName() : DefaultProgramFileName(); }
