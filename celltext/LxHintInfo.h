// LxHintInfo.h - TLxHintInfo, the settings of an office-style hint: a title, note lines, a picture (held as
// a GDI+ picture) and a help flag, with wide forms of the title and notes for wide-text grids.
#pragma once

#include <memory>

#include "celltext/GDIPicture.h"
#include "platform/rtl/StringList.h"

class TLxHintInfo : public TPersistent {
    HX_CLASS(TLxHintInfo, TPersistent)
public:
    TLxHintInfo();
    ~TLxHintInfo() override;
    static void Describe(TClassInfoBuilder& builder);

    // Copies another hint's settings; any other source leaves these as they are.
    void Assign(TPersistent* source) override;

    const String& Title() const { return FTitle; }
    void SetTitle(const String& value) { FTitle = value; }
    TStringList* Notes() const { return FNotes.get(); }
    void SetNotes(TStrings* value) { FNotes->Assign(value); }
    TGDIPPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TGDIPPicture* value) { FPicture->Assign(value); }
    bool ShowHelp() const { return FShowHelp; }
    void SetShowHelp(bool value) { FShowHelp = value; }
    const WideString& WideTitle() const { return FWideTitle; }
    void SetWideTitle(const WideString& value) { FWideTitle = value; }
    const WideString& WideNotes() const { return FWideNotes; }
    void SetWideNotes(const WideString& value) { FWideNotes = value; }

private:
    String FTitle;
    std::unique_ptr<TStringList> FNotes;
    std::unique_ptr<TGDIPPicture> FPicture;
    bool FShowHelp = false;
    WideString FWideTitle;
    WideString FWideNotes;
};
