// vnSkinKeys.h - the word-valued kinds of a skin description (stretch kind, morph kind, inactive effect)
// and key tables: each skin class lists its own keys once, every key bound to the field that holds it,
// and one reader and one writer walk the list. Portable.
#pragma once

#include <span>
#include <variant>

#include "platform/rtl/IniFiles.h"
#include "skinpanels/data/vnSkinValues.h"

enum TvnStretchType { stFull, stHorz, stVert };
enum TvnMorphKind { mkDefault, mkGradient, mkLeftGradient, mkRightGradient, mkLeftSlide, mkRightSlide, mkPush };
enum TvnInactiveEffect { ieBrightness, ieDarkness, ieGrayScale, ieNoise, ieSplitBlur, ieInvert };
// The command of a caption button.
enum TvnStdCommand { cmClose, cmMaximize, cmMinimize, cmSysMenu, cmDefault, cmRollUp, cmMinimizeToTray };

// Missing: stFull; "stfull" and "stvert" by name, any other word stHorz.
TvnStretchType ReadStretchType(TCustomIniFile* ini, const String& section, const String& key);
// Missing or unknown: mkDefault.
TvnMorphKind ReadMorphKind(TCustomIniFile* ini, const String& section, const String& key);
// Missing: ieBrightness; an unknown word: ieGrayScale.
TvnInactiveEffect ReadEffectKind(TCustomIniFile* ini, const String& section, const String& key);
// "cmclose" .. "cmminimizetotray"; a missing key is cmDefault, any other word cmMinimizeToTray.
TvnStdCommand ReadStdCommand(TCustomIniFile* ini, const String& section, const String& key);
void WriteStretchType(TCustomIniFile* ini, const String& section, const String& key, TvnStretchType value);
void WriteMorphKind(TCustomIniFile* ini, const String& section, const String& key, TvnMorphKind value);
void WriteStdCommand(TCustomIniFile* ini, const String& section, const String& key, TvnStdCommand value);

// One key of class T: its name, the field holding it and, for integers and texts, the default of a
// missing key. Colours are integers. The other kinds have fixed defaults (zero rectangles and points,
// false, no style, "tacenter", "stfull", "mkdefault", "iebrightness", "cmdefault").
template <class T>
struct TvnKey {
    using Field = std::variant<TvnRect T::*,
                               TvnPoint T::*,
                               bool T::*,
                               Integer T::*,
                               String T::*,
                               TvnFontStyles T::*,
                               TAlignment T::*,
                               TvnStretchType T::*,
                               TvnMorphKind T::*,
                               TvnInactiveEffect T::*,
                               TvnStdCommand T::*>;

    TvnKey(const char* name, Field field) : Name(name), Member(field) {}
    TvnKey(const char* name, Integer T::*field, Integer defaultValue)
        : Name(name), Member(field), IntDefault(defaultValue) {}
    TvnKey(const char* name, String T::*field, const char* defaultValue)
        : Name(name), Member(field), TextDefault(defaultValue) {}

    const char* Name;
    Field Member;
    Integer IntDefault = 0;
    const char* TextDefault = "";
};

namespace vnSkinKeysDetail {

inline void Read(TCustomIniFile* ini, const String& s, const char* k, TvnRect& v, const auto&) {
    v = ReadRect(ini, s, k);
}
inline void Read(TCustomIniFile* ini, const String& s, const char* k, TvnPoint& v, const auto&) {
    v = ReadPoint(ini, s, k);
}
inline void Read(TCustomIniFile* ini, const String& s, const char* k, bool& v, const auto&) {
    v = ReadBoolean(ini, s, k);
}
inline void Read(TCustomIniFile* ini, const String& s, const char* k, Integer& v, const auto& key) {
    v = ini->ReadInteger(s, k, key.IntDefault);
}
inline void Read(TCustomIniFile* ini, const String& s, const char* k, String& v, const auto& key) {
    v = ini->ReadString(s, k, key.TextDefault);
}
inline void Read(TCustomIniFile* ini, const String& s, const char* k, TvnFontStyles& v, const auto&) {
    v = ReadFontStyles(ini, s, k);
}
inline void Read(TCustomIniFile* ini, const String& s, const char* k, TAlignment& v, const auto&) {
    v = ReadAlignment(ini, s, k);
}
inline void Read(TCustomIniFile* ini, const String& s, const char* k, TvnStretchType& v, const auto&) {
    v = ReadStretchType(ini, s, k);
}
inline void Read(TCustomIniFile* ini, const String& s, const char* k, TvnMorphKind& v, const auto&) {
    v = ReadMorphKind(ini, s, k);
}
inline void Read(TCustomIniFile* ini, const String& s, const char* k, TvnInactiveEffect& v, const auto&) {
    v = ReadEffectKind(ini, s, k);
}
inline void Read(TCustomIniFile* ini, const String& s, const char* k, TvnStdCommand& v, const auto&) {
    v = ReadStdCommand(ini, s, k);
}

inline void Write(TCustomIniFile* ini, const String& s, const char* k, const TvnRect& v) { WriteRect(ini, s, k, v); }
inline void Write(TCustomIniFile* ini, const String& s, const char* k, const TvnPoint& v) { WritePoint(ini, s, k, v); }
inline void Write(TCustomIniFile* ini, const String& s, const char* k, bool v) { WriteBoolean(ini, s, k, v); }
inline void Write(TCustomIniFile* ini, const String& s, const char* k, Integer v) { ini->WriteInteger(s, k, v); }
inline void Write(TCustomIniFile* ini, const String& s, const char* k, const String& v) { ini->WriteString(s, k, v); }
inline void Write(TCustomIniFile* ini, const String& s, const char* k, TvnFontStyles v) {
    WriteFontStyles(ini, s, k, v);
}
inline void Write(TCustomIniFile* ini, const String& s, const char* k, TAlignment v) { WriteAlignment(ini, s, k, v); }
inline void Write(TCustomIniFile* ini, const String& s, const char* k, TvnStretchType v) {
    WriteStretchType(ini, s, k, v);
}
inline void Write(TCustomIniFile* ini, const String& s, const char* k, TvnMorphKind v) { WriteMorphKind(ini, s, k, v); }
inline void Write(TCustomIniFile* ini, const String& s, const char* k, TvnStdCommand v) {
    WriteStdCommand(ini, s, k, v);
}
// The inactive effect is read by the form description only, which is never written.
inline void Write(TCustomIniFile*, const String&, const char*, TvnInactiveEffect) {}

}  // namespace vnSkinKeysDetail

// Reads the keys of section into target, in table order.
template <class T>
void ReadKeys(TCustomIniFile* ini, const String& section, T* target, std::span<const TvnKey<T>> keys) {
    for (const TvnKey<T>& key : keys)
        std::visit([&](auto member) { vnSkinKeysDetail::Read(ini, section, key.Name, target->*member, key); },
                   key.Member);
}

// Writes the keys of source into section, in table order.
template <class T>
void WriteKeys(TCustomIniFile* ini, const String& section, const T* source, std::span<const TvnKey<T>> keys) {
    for (const TvnKey<T>& key : keys)
        std::visit([&](auto member) { vnSkinKeysDetail::Write(ini, section, key.Name, source->*member); }, key.Member);
}

// Defines Class::ReadValues and Class::WriteValues over the class's own keys, after its base's. Inside
// the key list T names the class: HX_VN_SKIN_KEYS(TvnDataSkinMemoControl, {"bgcolor", &T::BgColor}).
#define HX_VN_SKIN_KEYS(Class, ...)                              \
    namespace Class##Keys {                                      \
        using T = Class;                                         \
        const TvnKey<T> kKeys[] = {__VA_ARGS__};                 \
    }                                                            \
    void Class::ReadValues(TCustomIniFile* ini) {                \
        inherited::ReadValues(ini);                              \
        ReadKeys<Class>(ini, Name(), this, Class##Keys::kKeys);  \
    }                                                            \
    void Class::WriteValues(TCustomIniFile* ini) const {         \
        inherited::WriteValues(ini);                             \
        WriteKeys<Class>(ini, Name(), this, Class##Keys::kKeys); \
    }

// The corner points of a framed picture, for a class whose fields bear these names.
#define HX_VN_CORNER_KEYS                                                     \
    {"lefttoppoint", &T::LeftTopPoint}, {"righttoppoint", &T::RightTopPoint}, \
        {"leftbottompoint", &T::LeftBottomPoint}, {                           \
        "rightbottompoint", &T::RightBottomPoint                              \
    }

// How a framed picture's edges and middle fill a larger size, for a class whose fields bear these names.
#define HX_VN_STRETCH_KEYS                                                                                \
    {"leftstretch", &T::LeftStretch}, {"topstretch", &T::TopStretch}, {"rightstretch", &T::RightStretch}, \
        {"bottomstretch", &T::BottomStretch}, {"stretcheffect", &T::StretchEffect}, {                     \
        "stretchtype", &T::StretchType                                                                    \
    }

// The four font keys most elements read together, in this order, for a class whose fields bear these names.
#define HX_VN_FONT_KEYS                                                                                      \
    {"fontname", &T::FontName, "Arial"}, {"fontheight", &T::FontHeight, 14}, {"fontstyle", &T::FontStyle}, { \
        "fontcolor", &T::FontColor, 0                                                                        \
    }
