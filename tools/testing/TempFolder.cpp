// TempFolder.cpp - the per-test temporary folder.
#include "tools/testing/TempFolder.h"

#include <random>

TTempFolder::TTempFolder(const std::string& prefix) {
    std::random_device entropy;
    std::uniform_int_distribution<unsigned long long> draw;
    for (;;) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", draw(entropy));
        FPath = std::filesystem::temp_directory_path() / (prefix + "-" + suffix);
        if (std::filesystem::create_directories(FPath)) return;
    }
}

TTempFolder::~TTempFolder() {
    std::error_code ignored;  // a file still open under Wine may refuse removal; leave it then
    std::filesystem::remove_all(FPath, ignored);
}
