// main.cpp - dbcreate: makes the tester's database file. Usage: dbcreate [--overwrite] [file]; the file
// defaults to data/HX3720.db under the current directory. An existing file is kept unless --overwrite.
#include <cstdio>

#include "app/uTesterDatabase.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Arguments arrive in the ANSI code page on Windows (936 on the tester's machines) and as UTF-8 here.
String ArgumentText(const char* argument) {
#ifdef _WIN32
    return argument;
#else
    return Utf8ToAnsi(argument);
#endif
}

int Usage() {
    std::fputs("usage: dbcreate [--overwrite] [file]   (file defaults to data/HX3720.db)\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool overwrite = false;
    String fileName;
    for (int i = 1; i < argc; ++i) {
        const String argument = ArgumentText(argv[i]);
        if (argument == "--overwrite" && !overwrite)
            overwrite = true;
        else if (!argument.empty() && argument[0] != '-' && fileName.empty())
            fileName = argument;
        else
            return Usage();
    }
    if (fileName.empty()) fileName = "data/HX3720.db";
    try {
        CreateTesterDatabase(fileName, overwrite);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dbcreate: %s\n", e.what());
        return 1;
    }
    std::printf("dbcreate: created %s\n", AnsiToUtf8(fileName).c_str());
    return 0;
}
