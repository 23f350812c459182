// skinpack.cpp - the skin packer: packs a folder's skin ini and bitmaps into one packed skin archive.
//   skinpack FOLDER OUTPUT
#include <cstdio>
#include <fstream>

#include "platform/rtl/FilePath.h"
#include "tools/skinpack/SkinPacker.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: skinpack FOLDER OUTPUT\n");
        return 2;
    }
    try {
        TSkinBytes packed = PackSkin(ReadSkinFolder(PathOf(argv[1])));
        std::ofstream out(PathOf(argv[2]), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
        out.close();
        if (!out) throw Exception("Cannot write " + String(argv[2]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skinpack: %s\n", e.what());
        return 1;
    }
    return 0;
}
