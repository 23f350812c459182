// vnSkinStdLabel.h - TvnSkinStdLabel, the standard label whose font and colour can come from a "stdlabel"
// element of a skin, and which can shorten its text with an ellipsis. Without a skin it draws with its
// DefaultFont (UseSkinFont) or its Font.
#pragma once

#include <memory>

#include "platform/ui/Label.h"
#include "skinpanels/data/vnSkinData.h"

enum TvnEllipsType { vnetNone, vnetEndEllips, vnetPathEllips };
HX_ENUM_INFO(TvnEllipsType, vnetNone, vnetEndEllips, vnetPathEllips)

class TvnSkinStdLabel : public TCustomLabel {
    HX_CLASS(TvnSkinStdLabel, TCustomLabel)
public:
    explicit TvnSkinStdLabel(TComponent* owner);
    ~TvnSkinStdLabel() override;
    static void Describe(TClassInfoBuilder& builder);

    TvnEllipsType EllipsType() const { return FEllipsType; }
    void SetEllipsType(TvnEllipsType value);
    TvnSkinData* SkinData() const { return FSkinData; }
    // Takes the element at once and adjusts the size when AutoSize is on.
    void SetSkinData(TvnSkinData* value);
    const String& SkinDataName() const { return FSkinDataName; }
    void SetSkinDataName(const String& value) { FSkinDataName = value; }
    TFont* DefaultFont() const { return FDefaultFont.get(); }
    void SetDefaultFont(TFont* value) { FDefaultFont->Assign(value); }
    bool UseSkinFont() const { return FUseSkinFont; }
    void SetUseSkinFont(bool value) { FUseSkinFont = value; }
    bool UseSkinColor() const { return FUseSkinColor; }
    void SetUseSkinColor(bool value) { FUseSkinColor = value; }

    // The element's index (-1 without skin data, with an empty one, or without the element) and, for a
    // "stdlabel" element, its font values.
    void UpdateLabelSkin();
    Integer SkinIndex() const { return FIndex; }

protected:
    void DoDrawText(RECT& rect, UINT flags) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    // The standard label element found, or null.
    TvnDataSkinStdLabelControl* Element() const;

    TvnEllipsType FEllipsType = vnetNone;
    TvnSkinData* FSkinData = nullptr;  // watched through FreeNotification
    String FSkinDataName = "stdlabel";
    std::unique_ptr<TFont> FDefaultFont;
    bool FUseSkinFont = true;
    bool FUseSkinColor = true;
    Integer FIndex = -1;
};
