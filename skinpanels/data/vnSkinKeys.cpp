// vnSkinKeys.cpp - the word-valued kinds of a skin description.
#include "skinpanels/data/vnSkinKeys.h"

namespace {

constexpr const char* kStretchWords[] = {"stfull", "sthorz", "stvert"};
constexpr const char* kMorphWords[] = {"mkdefault",   "mkgradient",   "mkleftgradient", "mkrightgradient",
                                       "mkleftslide", "mkrightslide", "mkpush"};
constexpr const char* kEffectWords[] = {"iebrightness", "iedarkness",  "iegrayscale",
                                        "ienoise",      "iesplitblur", "ieinvert"};
constexpr const char* kCommandWords[] = {"cmclose",   "cmmaximize", "cmminimize",      "cmsysmenu",
                                         "cmdefault", "cmrollup",   "cmminimizetotray"};

// The position of word in the list (exact, with case), or -1.
template <size_t N>
Integer WordIndex(const char* const (&words)[N], const String& word) {
    for (size_t i = 0; i < N; ++i)
        if (word == words[i]) return static_cast<Integer>(i);
    return -1;
}

}  // namespace

TvnStretchType ReadStretchType(TCustomIniFile* ini, const String& section, const String& key) {
    const String word = ini->ReadString(section, key, "stfull");
    if (word == "stfull") return stFull;
    if (word == "stvert") return stVert;
    return stHorz;
}

TvnMorphKind ReadMorphKind(TCustomIniFile* ini, const String& section, const String& key) {
    const Integer index = WordIndex(kMorphWords, ini->ReadString(section, key, "mkdefault"));
    return index < 0 ? mkDefault : static_cast<TvnMorphKind>(index);
}

TvnInactiveEffect ReadEffectKind(TCustomIniFile* ini, const String& section, const String& key) {
    const Integer index = WordIndex(kEffectWords, ini->ReadString(section, key, "iebrightness"));
    return index < 0 ? ieGrayScale : static_cast<TvnInactiveEffect>(index);
}

void WriteStretchType(TCustomIniFile* ini, const String& section, const String& key, TvnStretchType value) {
    ini->WriteString(section, key, kStretchWords[value]);
}

void WriteMorphKind(TCustomIniFile* ini, const String& section, const String& key, TvnMorphKind value) {
    ini->WriteString(section, key, kMorphWords[value]);
}

TvnStdCommand ReadStdCommand(TCustomIniFile* ini, const String& section, const String& key) {
    const Integer index = WordIndex(kCommandWords, ini->ReadString(section, key, "cmdefault"));
    return index < 0 ? cmMinimizeToTray : static_cast<TvnStdCommand>(index);
}

void WriteStdCommand(TCustomIniFile* ini, const String& section, const String& key, TvnStdCommand value) {
    ini->WriteString(section, key, kCommandWords[value]);
}
