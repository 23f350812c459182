// TempFolder.h - a folder of its own under the system's temporary path for one test, removed again when
// the test ends. Its name is random, so test runs of several checkouts on one machine never share files.
#pragma once

#include <filesystem>
#include <string>

class TTempFolder {
public:
    explicit TTempFolder(const std::string& prefix = "hx");
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return FPath / name; }

private:
    std::filesystem::path FPath;
};
