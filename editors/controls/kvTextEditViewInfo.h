// kvTextEditViewInfo.h - how a text editor computes and paints its text when the inner edit is not
// visible (an unfocused right-aligned display, a fixed-list combo box), measures its content for automatic
// sizing and decides when its text needs a hint. The view data fills the text fields of the view info; the
// view info lays the text out once per calculation and draws it with the editor's text-output routines.
#pragma once

#include "editors/controls/kvTextEditProperties.h"
#include "editors/kvEditTextUtils.h"
#include "editors/kvEditViewInfo.h"

class TkvCustomTextEditViewInfo;

class TkvCustomTextEditViewData : public TkvCustomEditViewData {
    HX_CLASS(TkvCustomTextEditViewData, TkvCustomEditViewData)
public:
    using TkvCustomEditViewData::TkvCustomEditViewData;

    bool UsesUnformattedText = false;

    TkvCustomTextEditProperties* TextProperties() const {
        return static_cast<TkvCustomTextEditProperties*>(Properties);
    }
    TkvCustomTextEdit* TextEdit() const;

    void InitFromProperties() override;
    void DisplayValueToText(const Variant& value, String& text) override;
    void CalcContentSize(TkvCanvas* canvas,
                         const Variant& value,
                         const TkvEditSizeProperties& maxSize,
                         TSize& size) override;
    void Calculate(TkvCanvas* canvas,
                   const TRect& bounds,
                   bool isMouseEvent,
                   TkvCustomEditViewInfo* viewInfo,
                   TShiftState shift,
                   Integer mouseButton,
                   TPoint p) override;
    TRect CalcClientExtent(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo) override;

    // Puts the display text of value into the view info, with the selection to paint.
    virtual void DisplayValueToDrawValue(const Variant& value, TkvCustomTextEditViewInfo* viewInfo);
    virtual bool IsInnerEditVisible();
    virtual bool IsComboBoxLike() const { return false; }
    virtual void CalcTextFlags(TkvCanvas* canvas, TkvCustomTextEditViewInfo* viewInfo);
    virtual void SetViewInfoText(const Variant& value, TkvCustomTextEditViewInfo* viewInfo);
    virtual Cardinal GetTextFlags() const;
    // Margins between the client rectangle and the text rectangle (left, top, right, bottom).
    virtual TRect GetTextOffsets() const;

    // The size text needs in the style's font; limits.Width < 0 means no width limit.
    void MeasureText(TkvCanvas* canvas,
                     const String& text,
                     TSize& size,
                     bool addTextMargins,
                     const TkvEditSizeProperties& limits,
                     Cardinal flags);
    void InitSelection(TkvCustomTextEditViewInfo* viewInfo);

protected:
    bool FixedListOrNoEdit() const;
    bool ThemedComboBoxLike();
};

class TkvCustomTextEditViewInfo : public TkvCustomEditViewInfo {
    HX_CLASS(TkvCustomTextEditViewInfo, TkvCustomEditViewInfo)
public:
    TkvCustomTextEditViewInfo() = default;
    ~TkvCustomTextEditViewInfo() override;

    bool SelectionBar = false;
    TkvTextEditingStyle EditingStyle = tesEdit;
    bool PopupOpen = false;
    bool ComboBoxLike = false;
    Integer MaxLineCount = 0;
    Cardinal DrawTextFlags = 0;
    String Text;
    Integer SelStart = 0, SelLength = 0;
    TColor SelTextColor = clHighlightText, SelBackgroundColor = clHighlight;
    TRect TextRect{};
    // The laid-out text, valid while LayoutValid.
    bool LayoutValid = false;
    bool EllipsisNeeded = false;
    TkvTextLayoutParams LayoutParams;
    TRect LayoutRect{};
    TkvTextRows Rows;
    Integer LayoutSelStart = 0, LayoutSelLength = 0;

    void PaintContent(TkvCanvas* canvas) override;
    void MoveBy(Integer dx, Integer dy) override;
    bool NeedsHint(TkvCanvas* canvas, TPoint p, String& text) override;
    // p relative to the window; answers the hint rectangle (window coordinates) and whether it is multi-line.
    virtual bool NeedsHintAt(TkvCanvas* canvas,
                             TPoint p,
                             TRect& hintRect,
                             bool& multiLine,
                             String& hintText,
                             const TRect& clipRect);
    virtual void DrawText(TkvCanvas* canvas);
    // Paints the text area itself (owner drawing); false leaves it to DrawText.
    virtual bool PaintOwnerDrawn(TkvCanvas* canvas, const TRect& r) { return false; }

private:
    void LayOut(TkvCanvas* canvas);
};
