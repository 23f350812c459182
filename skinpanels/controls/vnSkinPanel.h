// vnSkinPanel.h - TvnSkinPanel, a container with an optional caption bar that can carry a check box
// (checking enables or disables the children), a roll-up button (rolling up shrinks the panel to its
// caption) and a glyph or image-list picture, and a transparent mode that shows the parent through.
// Without a skin it paints a flat face, one of four borders and a 3-D caption bar; with a "panel" element
// it paints the skin laid out for its size and the caption from the element.
//
//   unrolled --RollUpState := True (roll-up mode): RealHeight := Height, children hidden--> rolled up
//   rolled up --RollUpState := False: Height := RealHeight, children shown again--> unrolled  [ApplyRollUp]
#pragma once

#include "skinpanels/controls/vnSkinCtrls.h"

enum TvnImagePosition { vnipDefault, vnipLeft };
HX_ENUM_INFO(TvnImagePosition, vnipDefault, vnipLeft)
// Scoped: the class library's bevel names are taken.
enum class TvnSkinBorderStyle { bvFrame, bvRaised, bvLowered, bvNone };
HX_ENUM_INFO(TvnSkinBorderStyle, bvFrame, bvRaised, bvLowered, bvNone)

class TvnSkinPanel : public TvnSkinCustomControl {
    HX_CLASS(TvnSkinPanel, TvnSkinCustomControl)
    HX_MESSAGE_MAP()
public:
    explicit TvnSkinPanel(TComponent* owner);
    ~TvnSkinPanel() override;
    static void Describe(TClassInfoBuilder& builder);

    TvnImagePosition ImagePosition() const { return FImagePosition; }
    void SetImagePosition(TvnImagePosition value);
    bool TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(bool value);
    bool CheckedMode() const { return FCheckedMode; }
    void SetCheckedMode(bool value);
    // With AutoEnabledControls in checked mode the children follow; OnChecked fires on every write.
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* value);
    Integer NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(Integer value);
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer value);
    // -1 while not rolled up, else the height to return to.
    Integer RealHeight() const { return FRealHeight; }
    void SetRealHeight(Integer value) { FRealHeight = value; }
    // Only in roll-up mode; it stays False otherwise.
    bool RollUpState() const { return FRollUpState; }
    void SetRollUpState(bool value);
    bool RollUpMode() const { return FRollUpMode; }
    void SetRollUpMode(bool value);
    bool CaptionMode() const { return FCaptionMode; }
    virtual void SetCaptionMode(bool value);
    TvnSkinBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TvnSkinBorderStyle value);
    Integer DefaultCaptionHeight() const { return FDefaultCaptionHeight; }
    virtual void SetDefaultCaptionHeight(Integer value);
    TAlignment DefaultAlignment() const { return FDefaultAlignment; }
    void SetDefaultAlignment(TAlignment value);
    bool AutoEnabledControls() const { return FAutoEnabledControls; }
    void SetAutoEnabledControls(bool value) { FAutoEnabledControls = value; }
    TCustomImageList* CaptionImageList() const { return FCaptionImageList; }
    void SetCaptionImageList(TCustomImageList* value);
    Integer CaptionImageIndex() const { return FCaptionImageIndex; }
    void SetCaptionImageIndex(Integer value);

    void SetBounds(Integer left, Integer top, Integer width, Integer height) override;

    TNotifyEvent OnChecked;
    TNotifyEvent OnChangeRollUpState;

protected:
    void CreateParams(TCreateParams& params) override;
    void AdjustClientRect(RECT& rect) const override;
    bool CanAutoSize(Integer& width, Integer& height) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void Notification(TComponent* component, TOperation operation) override;
    void UpdateSkinIndex() override;
    void ChangeSkinData() override;
    void BackdropChanged() override;
    void DrawDefault(TBitmap* bitmap) override;
    void DrawSkin(TBitmap* bitmap) override;
    void Paint() override;
    // Drawn last in the transparent looks; nothing here.
    virtual void PaintOverlay(TCanvas* canvas) {}

    void CMEnabledChanged(TMessage& message);
    void CMTextChanged(TMessage& message);
    void WMMove(TMessage& message);

private:
    struct TCaptionPicture {
        TCustomImageList* List = nullptr;  // an image of the caption list, or else
        TBitmap* Glyph = nullptr;          // a frame of the glyph
        Integer Width = 0, Height = 0;
        Integer Frame = 1;
    };
    TCaptionPicture CaptionPicture() const;
    void DrawPicture(TCanvas* canvas, const TCaptionPicture& picture, Integer x, Integer y);
    void ApplyRollUp();
    Integer RolledHeight() const;
    TRect CaptionArea() const;
    // Borderless, without caption and sized both ways: the client piece covers the whole panel.
    bool ClientPieceCovers() const;
    TvnDataSkinPanelControl* PanelElement() const;
    TFont* CaptionFont(TFont* scratch) const;
    void ApplyCharset(TFont* font) const;
    void DrawDefaultCaption(TCanvas* canvas);
    void DrawSkinCaption(TCanvas* canvas);
    void PaintTransparent(TCanvas* canvas);
    void PaintTransparentGroup(TCanvas* canvas);
    void PaintCover(TBitmap* picture, const TvnRect& source, TCanvas* canvas, bool stretchIntoClient);

    bool FRolling = false;
    TvnImagePosition FImagePosition = vnipDefault;
    bool FTransparentMode = false;
    TSizeConstraints FSavedConstraints;  // the panel's own, while rolled up
    bool FCheckedMode = false;
    bool FChecked = false;
    std::unique_ptr<TBitmap> FGlyph;
    Integer FNumGlyphs = 1;
    Integer FSpacing = 2;
    Integer FRealHeight = -1;
    bool FRollUpState = false, FRollUpMode = false, FCaptionMode = false;
    TvnSkinBorderStyle FBorderStyle = TvnSkinBorderStyle::bvFrame;
    Integer FDefaultCaptionHeight = 22;
    TAlignment FDefaultAlignment = taLeftJustify;
    bool FAutoEnabledControls = true;
    TCustomImageList* FCaptionImageList = nullptr;  // watched through FreeNotification
    Integer FCaptionImageIndex = -1;
    TvnRect FCaptionRect;                // the element's caption rectangle laid out for the current size
    std::vector<TControl*> FRolledAway;  // the children the roll-up hid
};
