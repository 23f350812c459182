// Any input, taken as a stored skin's framed form, as inflated content behind a valid version, or as a
// description's ini text, loads or fails with an exception, and never reads outside its bytes.
#include <exception>

#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "skinpanels/data/vnCompressedSkin.h"
#include "skinpanels/data/vnPackedSkin.h"
#include "skinpanels/data/vnSkinDescription.h"

namespace {

void ReadDescription(const String& text) {
    TMemIniFile ini("");
    TStringList lines;
    lines.SetText(text);
    ini.SetStrings(&lines);
    TvnSkinDescription description;
    description.LoadFromIni(&ini);
}

void ReadContent(TMemoryStream& content) {
    TvnPackedSkin skin;
    if (ReadPackedSkin(static_cast<const Byte*>(content.Memory()), size_t(content.Size()), skin))
        ReadDescription(skin.Description);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const String rest(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        switch (data[0] % 3) {
            case 0: {  // framed form
                TStringStream framed(rest);
                TvnCompressedStoredSkin skin(nullptr);
                skin.LoadFromSkinStream(&framed);
                TMemoryStream content;
                if (!skin.IsEmpty()) skin.Decompress(&content);
                ReadContent(content);
                break;
            }
            case 1: {  // inflated content behind a valid version
                TMemoryStream content;
                const Integer version = 3;
                content.WriteBuffer(&version, 4);
                content.WriteBuffer(rest.data(), Integer(rest.size()));
                ReadContent(content);
                break;
            }
            default:
                ReadDescription(rest);
        }
    } catch (const std::exception&) {
        // Refusing bad input is the point; only crashes and out-of-bounds reads are failures.
    }
    return 0;
}
