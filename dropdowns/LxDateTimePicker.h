// LxDateTimePicker.h - the date/time picker on the platform's picker control. TCustomDateTimePicker adds a
// flat one-pixel border when 3-D look is off and automatic advance to the next field while digits are typed
// (AutoTab, through the registered message "DTPShiftFocus"). TLxDateTimePicker adds a Kind of date, time, or
// date and time (a date picker with an embedded time picker at its right edge) and an attached label in
// thirteen placements.
#pragma once

#include "platform/ui/DateTimeControls.h"
#include "platform/ui/Label.h"

// The id of the registered message "DTPShiftFocus", as a 16-bit value.
Word ShiftFocusMessage();
// The most significant 32 bits of a file's version; -1 when it cannot be read.
Integer FileVersionMS(const String& fileName);
// A common-controls major version of 6 or more (an unreadable version counts as 255).
bool IsComCtl6();

class TCustomDateTimePicker : public TDateTimePicker {
    HX_CLASS(TCustomDateTimePicker, TDateTimePicker)
    HX_MESSAGE_MAP()
public:
    explicit TCustomDateTimePicker(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    bool AutoTab() const { return FAutoTab; }
    virtual void SetAutoTab(bool value) { FAutoTab = value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    virtual void SetBorderStyle(TBorderStyle value);
    virtual bool IsPlainPicker() const { return true; }
    // The text's single-line extent in font, on the control's window.
    TSize MeasureText(const String& text, TFont* font);
    // The field typed into changed: on to the next field.
    virtual void ShiftFocusCheck();

protected:
    void KeyPress(char& key) override;
    void WndProc(TMessage& message) override;
    void PaintFlatBorder();
    TColor BorderPenColor() const;
    void WMNCPaint(TMessage& message);
    void WMPaint(TMessage& message);
    void CMCtl3DChanged(TMessage& message);

    TBorderStyle FBorderStyle = bsNone;
    TColor FBorderColor = clBlack;
    bool FComCtl6Border = false;
    bool FAutoTab = false;
    Word FSavedTime[4]{};  // hour, minute, second, millisecond
};

enum TLxDateTimeKind { dkDate, dkTime, dkDateTime };
HX_ENUM_INFO(TLxDateTimeKind, dkDate, dkTime, dkDateTime)
enum TLabelPosition {
    lpLeftTop,
    lpLeftCenter,
    lpLeftBottom,
    lpTopLeft,
    lpBottomLeft,
    lpLeftTopLeft,
    lpLeftCenterLeft,
    lpLeftBottomLeft,
    lpTopCenter,
    lpBottomCenter,
    lpRightTop,
    lpRightCenter,
    lpRighBottom
};
HX_ENUM_INFO(TLabelPosition,
             lpLeftTop,
             lpLeftCenter,
             lpLeftBottom,
             lpTopLeft,
             lpBottomLeft,
             lpLeftTopLeft,
             lpLeftCenterLeft,
             lpLeftBottomLeft,
             lpTopCenter,
             lpBottomCenter,
             lpRightTop,
             lpRightCenter,
             lpRighBottom)

class TLxDateTimePicker : public TCustomDateTimePicker {
    HX_CLASS(TLxDateTimePicker, TCustomDateTimePicker)
    HX_MESSAGE_MAP()
public:
    explicit TLxDateTimePicker(TComponent* owner);
    ~TLxDateTimePicker() override;
    static void Describe(TClassInfoBuilder& builder);

    TLxDateTimeKind Kind() const { return FKind; }
    void SetKind(TLxDateTimeKind value);
    // The embedded time picker's time goes into the value first.
    TDateTime GetDateTime() const;
    // The value without milliseconds; the embedded time picker gets it too.
    virtual void SetDateTime(TDateTime value);
    // Keeps the time of day.
    void SetDate(TDateTime value);
    TDateTime GetTime() const;
    void SetTime(TDateTime value);
    const String& TimeFormat() const { return FTimeFormat; }
    void SetTimeFormat(const String& value);
    void SetAutoTab(bool value) override;
    void SetBorderStyle(TBorderStyle value) override;
    bool IsPlainPicker() const override { return false; }
    String Version() const { return "1.1.0.1"; }
    void SetVersion(const String&) {}
    TCustomDateTimePicker* TimePicker() const { return FTimePicker; }

    String LabelCaption() const { return FLabel ? FLabel->Caption() : String(); }
    void SetLabelCaption(const String& value);
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition value);
    Integer LabelMargin() const { return FLabelMargin; }
    void SetLabelMargin(Integer value);
    bool LabelTransparent() const { return FLabelTransparent; }
    void SetLabelTransparent(bool value);
    bool LabelAlwaysEnabled() const { return FLabelAlwaysEnabled; }
    void SetLabelAlwaysEnabled(bool value);
    TFont* LabelFont() const { return FLabelFont.get(); }
    void SetLabelFont(TFont* value);
    bool FocusLabel = false;
    TLabel* LabelControl() const { return FLabel; }

    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;

    void ShiftFocusCheck() override;
    void SetBounds(Integer left, Integer top, Integer width, Integer height) override;
    void SetParent(TWinControl* parent) override;

protected:
    void CreateWnd() override;
    void Loaded() override;
    void KeyPress(char& key) override;
    void DoEnter() override;
    void DoExit() override;
    void Notification(TComponent* component, TOperation operation) override;
    void CNNotifyChecked(TMessage& message);
    void WMPaintFirst(TMessage& message);
    void WMSize(TMessage& message);
    void CMColorChanged(TMessage& message);
    void CMEnabledChanged(TMessage& message);
    void CMVisibleChanged(TMessage& message);
    void CMFontChanged(TMessage& message);
    void CMParentFontChanged(TMessage& message);

private:
    void EnsureTimePicker();
    void LayoutTimePicker();
    void CreateLabel();
    void PlaceLabel();
    void LabelFontChanged(TObject*);
    void LabelClicked(TObject*);
    void LabelDoubleClicked(TObject*);
    void TimeChanged(TObject*);
    void TimeClicked(TObject*);
    void TimeKeyPress(TObject*, char&) {}
    void TimeKeyDown(TObject*, Word& key, TShiftState shift);
    void SyncCheckbox(bool checked);

    TLxDateTimeKind FKind = dkDateTime;
    String FTimeFormat;
    TLabel* FLabel = nullptr;                     // owned, parented to this control's parent
    TCustomDateTimePicker* FTimePicker = nullptr;  // owned as a component
    std::unique_ptr<TFont> FLabelFont;
    TLabelPosition FLabelPosition = lpLeftTop;
    Integer FLabelMargin = 4;
    bool FLabelTransparent = false;
    bool FLabelAlwaysEnabled = false;
    bool FLabelUsesControlFont = false;
    bool FFirstPaintPending = true;
    bool FSkipCheckboxSync = false;
    Word FSavedDate[3]{};  // year, month, day
};
