// Interfaces.cpp - GUID text and interface lookup.
#include "platform/rtl/Interfaces.h"

#include <cstdio>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/RtlClassesConsts.h"

HX_CLASS_IMPL(TInterfacedObject)
HX_CLASS_IMPL(TNoRefCountObject)

namespace {

// Reads digits hex digits at text[pos]; false on a non-digit.
bool ReadHex(const String& text, size_t& pos, int digits, uint32_t& value) {
    value = 0;
    for (int i = 0; i < digits; ++i, ++pos) {
        const int digit = HexDigitValue(text[pos]);
        if (digit < 0) return false;
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return true;
}

bool Expect(const String& text, size_t& pos, char c) { return text[pos++] == c; }

bool ParseGUID(const String& text, TGUID& guid) {
    if (text.size() != 38) return false;
    size_t pos = 0;
    uint32_t d1 = 0, d2 = 0, d3 = 0, byte = 0;
    if (!Expect(text, pos, '{') || !ReadHex(text, pos, 8, d1) || !Expect(text, pos, '-') ||
        !ReadHex(text, pos, 4, d2) || !Expect(text, pos, '-') || !ReadHex(text, pos, 4, d3) || !Expect(text, pos, '-'))
        return false;
    guid.D1 = d1;
    guid.D2 = static_cast<Word>(d2);
    guid.D3 = static_cast<Word>(d3);
    for (int i = 0; i < 8; ++i) {
        if (i == 2 && !Expect(text, pos, '-')) return false;
        if (!ReadHex(text, pos, 2, byte)) return false;
        guid.D4[i] = static_cast<Byte>(byte);
    }
    return Expect(text, pos, '}');
}

}  // namespace

String GUIDToString(const TGUID& guid) {
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.D1, guid.D2, guid.D3,
                  guid.D4[0], guid.D4[1], guid.D4[2], guid.D4[3], guid.D4[4], guid.D4[5], guid.D4[6], guid.D4[7]);
    return text;
}

TGUID StringToGUID(const String& text) {
    TGUID guid{};
    if (!ParseGUID(text, guid)) throw EConvertError(LoadResFmt(SInvalidGUID, {text}));
    return guid;
}

Integer TInterfacedObject::_Release() {
    const Integer count = --FRefCount;
    if (count == 0) delete this;
    return count;
}

bool Supports(TObject* instance, const TGUID& iid, void** out) {
    auto* root = dynamic_cast<IInterface*>(instance);
    void* found = nullptr;
    if (!root || !root->QueryInterface(iid, &found)) return false;
    if (out)
        *out = found;
    else
        root->_Release();
    return true;
}
