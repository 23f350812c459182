// Small fixtures of the skinned-panel tests.
#include "skinpanels/tests/SkinFixtures.h"

#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "skinpanels/data/vnCompressedSkin.h"

std::unique_ptr<TMemIniFile> IniOf(const String& text) {
    auto ini = std::make_unique<TMemIniFile>("");
    TStringList lines;
    lines.SetText(text);
    ini->SetStrings(&lines);
    return ini;
}

String IniText(TMemIniFile* ini) {
    TStringList lines;
    ini->GetStrings(&lines);
    String text;
    for (Integer i = 0; i < lines.Count(); ++i)
        text += lines.Strings(i) + "\n";
    return text;
}

namespace {

void Put32(TvnBmpBytes& b, size_t at, Cardinal v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = Byte(v >> (8 * i));
}

}  // namespace

TvnBmpBytes SolidBmp(Integer width, Integer height, Cardinal rgb) {
    const Integer stride = (width * 3 + 3) / 4 * 4;
    TvnBmpBytes b(54 + size_t(stride) * height, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, Cardinal(b.size()));
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, Cardinal(width));
    Put32(b, 22, Cardinal(height));
    b[26] = 1;   // planes
    b[28] = 24;  // bits
    for (Integer y = 0; y < height; ++y)
        for (Integer x = 0; x < width; ++x) {
            const size_t at = 54 + size_t(y) * stride + size_t(x) * 3;
            b[at] = Byte(rgb);
            b[at + 1] = Byte(rgb >> 8);
            b[at + 2] = Byte(rgb >> 16);
        }
    return b;
}

String PackedSkinBytes(const TvnPackedSkin& skin) {
    TStringStream content;
    WritePackedSkin(skin, &content);
    return content.DataString();
}

String CompressedSkin(const TvnPackedSkin& skin) {
    TMemoryStream content;
    WritePackedSkin(skin, &content);
    TStringStream compressed;
    CompressStream(&content, &compressed);
    return compressed.DataString();
}
