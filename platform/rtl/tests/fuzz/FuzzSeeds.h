// FuzzSeeds.h - a valid form description and its binary image for the streaming fuzz targets, which
// damage them to reach past the first bytes; plus the checks both targets share.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "../StreamFixture.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Reader.h"

namespace streamfuzz {

inline const std::string& SeedText() {
    static const std::string text =
        "object Main: TProbeForm\n"
        "  Count = -70000\n  Letter = 'Z'\n  WideLetter = W'\xE4\xB8\xAD'\n  Tone = toHigh\n  Enabled = False\n"
        "  Marks = [mkB, mkC]\n  Ratio = 0.1S\n  Scale = 0.5\n  Precise = 0x8000000000000000p-63X\n"
        "  Price = 1.5C\n  When = 2.5D\n  Value = (\n    5\n    'x'\n    W'y')\n  Caption = 'a'#13'\xE6\x8E\xA5'\n  "
        "Big = 1234567890123\n"
        "  Partner = Button\n  Pen.Color = 255\n"
        "  Rows = <\n    item\n      Target = Timer\n    end\n    item [1]\n      Weight = 7\n    end>\n"
        "  Lines.Strings = (\n    'one'\n    '')\n  Blob = {00FF10}\n"
        "  object Timer: TProbe\n    OnFire = FireClick\n  end\n"
        "  object Panel: TProbe\n    object Button: TProbe\n      Partner = Main.Timer\n    end\n  end\n"
        "end\n";
    return text;
}

inline std::string TextToBinary(const std::string& text) {
    TStringStream in(text), out;
    ObjectTextToBinary(&in, &out);
    return out.DataString();
}

inline std::string BinaryToText(const std::string& binary) {
    TStringStream in(binary), out;
    ObjectBinaryToText(&in, &out);
    return out.DataString();
}

// Reading may fail only with a read error; whatever was created is freed.
inline void ReadAsComponent(const std::string& binary) {
    streamfixture::RegisterFixtureClasses();
    streamfixture::EventLog().clear();
    try {
        TStringStream in(binary);
        std::unique_ptr<TComponent> root(in.ReadComponent(nullptr));
    } catch (const EReadError&) {
    }
}

// An image that converts to text converts back to an image with the same text. (Bytes may differ: an
// integer or string may have been stored in a wider kind than the writer picks.)
inline void CheckTextRoundTrip(const std::string& binary) {
    std::string text;
    try {
        text = BinaryToText(binary);
    } catch (const EReadError&) {
        return;
    }
    if (BinaryToText(TextToBinary(text)) != text) std::abort();
}

// Overwrites bytes of seed: data is a series of (position, byte) pairs.
inline std::string Patched(std::string seed, const uint8_t* data, size_t size) {
    for (size_t i = 0; i + 1 < size; i += 2)
        seed[data[i] * seed.size() / 256] = static_cast<char>(data[i + 1]);
    return seed;
}

}  // namespace streamfuzz
