// formc.cpp - the form compiler: turns a text form description into the binary property stream that a
// program links as a resource named after the root's class. It runs on the build machine; files the
// description includes are found beside it and listed in an optional dependency file for the build.
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "platform/rtl/FilePath.h"
#include "platform/rtl/FormText.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EFOpenError("Cannot open file \"" + path.string() + "\"");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw EFCreateError("Cannot create file \"" + path.string() + "\"");
}

// Make syntax: blanks in names are escaped.
std::string DepName(const std::filesystem::path& path) {
    std::string name;
    for (char c : path.generic_string())
        name += c == ' ' ? std::string("\\ ") : std::string(1, c);
    return name;
}

int Compile(const std::filesystem::path& input, const std::filesystem::path& output, const char* depFile) {
    std::vector<std::filesystem::path> included;
    const auto includeFile = [&](const String& name) {
        // Names in a description are relative to its folder, with '/' or '\' between parts.
        std::string portable = name;
        for (char& c : portable)
            if (c == '\\') c = '/';
        const std::filesystem::path path = input.parent_path() / std::filesystem::path(portable);
        included.push_back(path);
        return ReadFile(path);
    };
    TStringStream text(ReadFile(input)), binary;
    ObjectTextToBinary(&text, &binary, includeFile);
    WriteFile(output, binary.DataString());
    if (!depFile) return 0;
    // The description itself comes first: a build tool reads a rule without prerequisites as no
    // dependency information at all and runs the step on every build.
    std::string rule = DepName(output) + ": " + DepName(input);
    for (const auto& path : included)
        rule += " " + DepName(path);
    WriteFile(std::filesystem::path(depFile), rule + "\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: formc <description> <output> [<dependency file>]\n";
        return 2;
    }
    try {
        return Compile(argv[1], argv[2], argc == 4 ? argv[3] : nullptr);
    } catch (const Exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
}
