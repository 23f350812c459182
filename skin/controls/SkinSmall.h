// SkinSmall.h - header, size grip, plain box and custom-glyph skins: column headers from the skin's
// header image, a size grip flat in the face colour, a window background in the face colour, and the
// skin's check-box glyphs handed to a control that accepts a bitmap of custom glyphs.
#pragma once

#include "skin/controls/WinSubClass.h"

class TSkinHeader : public TSkinControl {
    HX_CLASS(TSkinHeader, TSkinControl)
public:
    explicit TSkinHeader(TComponent* owner) : TSkinControl(owner) {}
    bool BeforeMessage(TMessage& message) override;
    void Paint(HDC dc, const TRect& rect) override;
};

class TSkinSizer : public TSkinControl {
    HX_CLASS(TSkinSizer, TSkinControl)
public:
    explicit TSkinSizer(TComponent* owner) : TSkinControl(owner) {}
    void Paint(HDC dc, const TRect& rect) override;
};

class TSkinBoxH : public TSkinControl {
    HX_CLASS(TSkinBoxH, TSkinControl)
public:
    explicit TSkinBoxH(TComponent* owner) : TSkinControl(owner) {}
    bool BeforeMessage(TMessage& message) override;
};

class TSkinObjImage : public TSkinControl {
    HX_CLASS(TSkinObjImage, TSkinControl)
public:
    explicit TSkinObjImage(TComponent* owner) : TSkinControl(owner) {}
    void AttachControl(TWndSkinForm* formSkin, TSkinData* skinData, bool setColor, TCanvas* canvas) override;
    void Restore() override;
    void Refresh() override;

    Byte Kind = 1;  // 1: the control takes check-box glyphs

private:
    void BuildGlyphs();
};
