// pgdRes.h - the report engine's texts: every text it shows is asked for by a short key; a key without a
// text is shown as the key itself (keys read as English placeholders). One process-wide instance, made on
// first use; the localisation unit (pgdrcClass) fills it at start-up. The toolbar images are in
// pgdResImages, the help file in pgdChm (both Windows only).
#pragma once

#include "platform/rtl/StringList.h"

class TpgdResources : public TObject {
    HX_CLASS(TpgdResources, TObject)
public:
    TpgdResources();
    ~TpgdResources() override;

    // Replaces the text of an existing key (keeping its place), else adds the key.
    void Add(const String& key, const String& text);
    // Lines "key=text", cut at the first "="; lines with an empty key or text are skipped.
    void AddStrings(const String& text);
    // The key's text, or the key itself; either without a leading "!".
    String GetResourceString(const String& key) const;
    String GetResourceByNumber(Integer number) const { return GetResourceString(IntToStr(number)); }
    // Replaces the script engine's message texts by the texts of the keys of the same names.
    void LocalizeScriptMessages() const;

    // Names of the language files ("*.pgc") beside the program, sorted; listed, never read.
    const TStringList* LanguageNames() const { return FLanguageNames; }
    const String& HelpFile() const { return FHelpFile; }

private:
    static String IntToStr(Integer number);
    void FindLanguageFiles();

    TStringList* FKeys;   // sorted; each key's object is the index of its text
    TStringList* FTexts;  // in the order first added
    TStringList* FLanguageNames;
    String FHelpFile = "PGUser.chm";
};

// The data of one gzip member (magic 1F 8B 08, optional extra field, stored name, comment and header CRC,
// then deflated data), inflated; EReadError for anything malformed or larger than 64 MB unpacked.
String InflateGzipMember(const String& data);

// The process-wide instance, made on first call.
TpgdResources* GetResources();
// Frees the instance (the program's end; tests).
void FreeResources();
