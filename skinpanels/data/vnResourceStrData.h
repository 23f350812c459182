// vnResourceStrData.h - the skinned-panel library's user-interface texts as "KEY=text" lines (menu
// items, button captions, dialog labels), with the font character set their fonts use. English texts;
// an "&" marks the accelerator letter. Portable.
#pragma once

#include <memory>

#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"

class TvnResourceStrData : public TComponent {
    HX_CLASS(TvnResourceStrData, TComponent)
public:
    explicit TvnResourceStrData(TComponent* owner);
    ~TvnResourceStrData() override;
    static void Describe(TClassInfoBuilder& builder);

    // The 131 texts from MI_MINCAPTION to DBNAV_REFRESH after construction.
    TStringList* ResStrings() const { return FResStrings.get(); }
    void SetResStrings(TStringList* value) { FResStrings->Assign(value); }
    // 1, the default character set, after construction.
    Byte CharSet() const { return FCharSet; }
    void SetCharSet(Byte value) { FCharSet = value; }

private:
    std::unique_ptr<TStringList> FResStrings;
    Byte FCharSet = 1;
};
