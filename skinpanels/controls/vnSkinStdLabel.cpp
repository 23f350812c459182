// vnSkinStdLabel.cpp - the skinned standard label's text drawing.
#include "skinpanels/controls/vnSkinStdLabel.h"

#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TvnSkinStdLabel)

void TvnSkinStdLabel::Describe(TClassInfoBuilder& b) {
    b.Property("EllipsType", &TvnSkinStdLabel::EllipsType, &TvnSkinStdLabel::SetEllipsType);
    b.Property("UseSkinFont", &TvnSkinStdLabel::UseSkinFont, &TvnSkinStdLabel::SetUseSkinFont);
    b.Property("UseSkinColor", &TvnSkinStdLabel::UseSkinColor, &TvnSkinStdLabel::SetUseSkinColor);
    b.Property("DefaultFont", &TvnSkinStdLabel::DefaultFont, &TvnSkinStdLabel::SetDefaultFont);
    b.Property("SkinData", &TvnSkinStdLabel::SkinData, &TvnSkinStdLabel::SetSkinData);
    b.Property("SkinDataName", &TvnSkinStdLabel::SkinDataName, &TvnSkinStdLabel::SetSkinDataName);
}

// Transparent: the label fills no background.
TvnSkinStdLabel::TvnSkinStdLabel(TComponent* owner) : TCustomLabel(owner), FDefaultFont(std::make_unique<TFont>()) {
    SetTransparent(true);
}

TvnSkinStdLabel::~TvnSkinStdLabel() = default;

void TvnSkinStdLabel::SetEllipsType(TvnEllipsType value) {
    if (value == FEllipsType) return;
    FEllipsType = value;
    Invalidate();
}

void TvnSkinStdLabel::SetSkinData(TvnSkinData* value) {
    FSkinData = value;
    if (!value) return;
    value->FreeNotification(this);
    UpdateLabelSkin();
    if (AutoSize()) AdjustBounds();
    Invalidate();
}

void TvnSkinStdLabel::Notification(TComponent* component, TOperation operation) {
    TCustomLabel::Notification(component, operation);
    if (operation == opRemove && component == FSkinData) FSkinData = nullptr;
}

void TvnSkinStdLabel::UpdateLabelSkin() {
    FIndex = !FSkinData || FSkinData->Empty() ? -1 : FSkinData->GetControlIndex(FSkinDataName);
}

TvnDataSkinStdLabelControl* TvnSkinStdLabel::Element() const {
    if (FIndex == -1 || !FSkinData) return nullptr;
    return dynamic_cast<TvnDataSkinStdLabelControl*>(FSkinData->Controls(FIndex));
}

void TvnSkinStdLabel::DoDrawText(RECT& rect, UINT flags) {
    UpdateLabelSkin();
    String text = GetLabelText();
    if ((flags & DT_CALCRECT) && (text.empty() || (ShowAccelChar() && text == "&"))) text += " ";
    if (!ShowAccelChar()) flags |= DT_NOPREFIX;
    if (FEllipsType == vnetEndEllips) flags |= DT_END_ELLIPSIS;
    if (FEllipsType == vnetPathEllips) flags |= DT_PATH_ELLIPSIS;
    flags = DrawTextBiDiModeFlags(flags);

    TFont* font = Canvas()->Font();
    TvnDataSkinStdLabelControl* element = Element();
    if (!element) {
        font->Assign(FUseSkinFont ? FDefaultFont.get() : Font());
    } else {
        font->Assign(Font());
        if (FUseSkinFont) {
            font->SetName(element->FontName);
            font->SetStyle(element->FontStyle);
            font->SetHeight(element->FontHeight);
        }
        font->SetColor(FUseSkinColor ? element->FontColor : Font()->Color());
    }
    TvnResourceStrData* strings = FSkinData ? FSkinData->ResourceStrData() : nullptr;
    font->SetCharset(strings ? strings->CharSet() : FDefaultFont->Charset());

    const std::wstring wide = ToWin(text);
    const HDC dc = Canvas()->Handle();
    SetBkMode(dc, TRANSPARENT);
    auto draw = [&](RECT& r) { DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, flags); };
    if (!Enabled() && !(flags & DT_CALCRECT)) {
        const TColor highlight = element ? FSkinData->Colors().cBtnHighLight : clBtnHighlight;
        const TColor shadow = element ? FSkinData->Colors().cBtnShadow : clBtnShadow;
        RECT shifted = rect;
        OffsetRect(&shifted, 1, 1);
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(highlight)));
        draw(shifted);
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(shadow)));
    } else {
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(font->Color())));
    }
    draw(rect);
}
