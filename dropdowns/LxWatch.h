// LxWatch.h - TLxWatch, an analog clock drawn with GDI+: a face with tick marks and hour numbers, hour, minute
// and second hands with translucent shadows, a centre point and an AM/PM box. It runs from the system clock
// (Settings.Auto) or shows a time set by clicks and keys, with an optional stepwise animation of the moving
// hand. Its settings are TWatchAppearance and TWatchSettings. Also the small GDI+ routines it draws with.
#pragma once

#include <memory>

#include "celltext/LxGDIP.h"
#include "dropdowns/LxDropDown.h"
#include "platform/ui/Timer.h"

class TWatchSettings : public TPersistent {
    HX_CLASS(TWatchSettings, TPersistent)
public:
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    bool Auto() const { return FAuto; }
    void SetAuto(bool value);
    Integer TimeOffset() const { return FTimeOffset; }
    void SetTimeOffset(Integer value);
    bool Second() const { return FSecond; }
    void SetSecond(bool value);

    TNotifyEvent OnChange;

private:
    void Changed();

    bool FAuto = false;
    Integer FTimeOffset = 0;  // minutes added to the system clock
    bool FSecond = true;
};

enum TWatchShape { wsCircle, wsRect, wsRoundRect };
HX_ENUM_INFO(TWatchShape, wsCircle, wsRect, wsRoundRect)
enum TWatchGradient { wgRadial, wgVertical, wgDiagonalForward, wgDiagonalBackward };
HX_ENUM_INFO(TWatchGradient, wgRadial, wgVertical, wgDiagonalForward, wgDiagonalBackward)
enum TAMPMFrame { apRect, apRoundRect };
HX_ENUM_INFO(TAMPMFrame, apRect, apRoundRect)
enum TPointerStyle { psLine, psShortLine, psPointer, psLineArrow };
HX_ENUM_INFO(TPointerStyle, psLine, psShortLine, psPointer, psLineArrow)
enum THourMarkStyle { hmsLine, hmsQuartDblLine };
HX_ENUM_INFO(THourMarkStyle, hmsLine, hmsQuartDblLine)
enum TTickMarks { tmAll, tmHours, tmQuartHours, tmNone };
HX_ENUM_INFO(TTickMarks, tmAll, tmHours, tmQuartHours, tmNone)

// Every setter stores a changed value and fires OnChange; AMPMColor and AMPMBorderColor are plain fields.
class TWatchAppearance : public TPersistent {
    HX_CLASS(TWatchAppearance, TPersistent)
public:
    TWatchAppearance();
    ~TWatchAppearance() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

#define HX_WATCH_VALUES(X)                                  \
    X(Integer, Size, 0)                                     \
    X(TWatchShape, Shape, wsCircle)                         \
    X(TColor, BackgroundColor, clWhite)                     \
    X(TColor, BackgroundColorTo, clNone)                    \
    X(TWatchGradient, BackgroundGradient, wgVertical)       \
    X(TColor, BorderColor, clBlack)                         \
    X(Integer, BorderWidth, 4)                              \
    X(TAMPMFrame, AMPMFrame, apRect)                        \
    X(TPointerStyle, PointerStyle, psLine)                  \
    X(TColor, HourPointer, clBlack)                         \
    X(TColor, HourPointerShadow, clBtnShadow)               \
    X(Byte, HourPointerSize, 4)                             \
    X(TColor, MinutePointer, clBlack)                       \
    X(TColor, MinutePointerShadow, clBtnShadow)             \
    X(Byte, MinutePointerSize, 3)                           \
    X(TColor, SecondPointer, clRed)                         \
    X(Byte, SecondPointerSize, 1)                           \
    X(TColor, HourColor, clBlack)                           \
    X(TColor, MinuteColor, clGray)                          \
    X(Byte, HourMarkLength, 0)                              \
    X(Byte, HourMarkWidth, 1)                               \
    X(THourMarkStyle, HourMarkStyle, hmsLine)               \
    X(Byte, MinuteMarkLength, 0)                            \
    X(Byte, MinuteMarkWidth, 1)                             \
    X(TTickMarks, TickMarks, tmAll)                         \
    X(Byte, CenterPointSize, 4)                             \
    X(TColor, CenterPointColor, clBlack)                    \
    X(TColor, CenterPointBorderColor, clNone)               \
    X(TColor, CenterPointOuterBorderColor, clNone)
#define HX_WATCH_VALUE_MEMBERS_(Type, Name, Initial) \
    Type Name() const { return F##Name; }            \
    void Set##Name(Type value) { Store(F##Name, value); }
    HX_WATCH_VALUES(HX_WATCH_VALUE_MEMBERS_)
#undef HX_WATCH_VALUE_MEMBERS_
    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPicture* value);
    TFont* HourFont() const { return FHourFont.get(); }
    void SetHourFont(TFont* value);
    TFont* AMPMFont() const { return FAMPMFont.get(); }
    void SetAMPMFont(TFont* value);
    TColor AMPMColor = clWhite;
    TColor AMPMBorderColor = clBlack;

    TNotifyEvent OnChange;

private:
    template <class T>
    void Store(T& field, T value) {
        if (field == value) return;
        field = value;
        Changed(nullptr);
    }
    void Changed(TObject*);

#define HX_WATCH_VALUE_FIELDS_(Type, Name, Initial) Type F##Name = Initial;
    HX_WATCH_VALUES(HX_WATCH_VALUE_FIELDS_)
#undef HX_WATCH_VALUE_FIELDS_
    std::unique_ptr<TPicture> FPicture;
    std::unique_ptr<TFont> FHourFont;
    std::unique_ptr<TFont> FAMPMFont;
};

// The watch colours of a built-in style number (8 and numbers above 15 only reset the text colours).
void ApplyWatchStyle(TWatchAppearance* appearance, Integer style);

class TLxWatch : public TCustomControl, public IAppearanceStyle {
    HX_CLASS(TLxWatch, TCustomControl)
    HX_MESSAGE_MAP()
public:
    explicit TLxWatch(TComponent* owner);
    ~TLxWatch() override;
    static void Describe(TClassInfoBuilder& builder);

    bool QueryInterface(const TGUID& iid, void** object) override {
        return QueryInterfaces<IAppearanceStyle>(this, iid, object);
    }
    Integer _AddRef() override { return -1; }
    Integer _Release() override { return -1; }
    void ApplyStyle(Integer style) override { ApplyWatchStyle(FAppearance.get(), style); }

    bool Animation() const { return FAnimation; }
    void SetAnimation(bool value) { FAnimation = value; }
    Integer AnimationFactor() const { return FAnimationFactor; }
    void SetAnimationFactor(Integer value) { FAnimationFactor = value; }
    TWatchAppearance* Appearance() const { return FAppearance.get(); }
    void SetAppearance(TWatchAppearance* value) { FAppearance->Assign(value); }
    TWatchSettings* Settings() const { return FSettings.get(); }
    void SetSettings(TWatchSettings* value) { FSettings->Assign(value); }
    TDateTime Time() const { return FTime; }
    void SetTime(TDateTime value);
    bool ShowAMPM() const { return FShowAMPM; }
    void SetShowAMPM(bool value);
    bool ShowNumbers() const { return FShowNumbers; }
    void SetShowNumbers(bool value);
    bool AMFlag() const { return FAMFlag; }
    bool Animating() const { return FAnimationTimer->Enabled(); }

    void SetHour(Integer hour);
    // 60 or more raises "Invalid time"; minute 0 after a minute above 30 moves the hour on.
    void SetMinute(Integer minute);
    void SetAM(bool value);
    // The watch's keys: A and P, Page Up and Down, Home, End, Left and Right.
    void HandleKey(Word key);
    // Runs one step of the hand animation (the timer's tick).
    void AnimationTick(TObject* sender = nullptr);

    // Geometry: the face square, its centre and radius; the time shown.
    TRect FaceRect() const;
    POINT FaceCenter() const;
    double FaceRadius() const;
    TDateTime CurrentTime() const;
    TRect AMPMRect();
    Integer MinuteAtPoint(Integer x, Integer y) const;
    Integer HourAtPoint(Integer x, Integer y) const;

    TNotifyEvent OnChange;

protected:
    void Paint() override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void WMSetCursor(TMessage& message);
    void WMGetDlgCode(TMessage& message);

private:
    void StoreTime(TDateTime value);
    void SetHourNow(Integer hour);
    void SetMinuteNow(Integer minute);
    void AppearanceChanged(TObject*);
    void SettingsChanged(TObject*);
    void ClockTick(TObject*);
    void PaintHands();
    void DrawBackground(TGPGraphics& g);
    void DrawTickMarks(TGPGraphics& g);
    void DrawNumbers(TCanvas* canvas);
    void DrawAMPM(TCanvas* canvas, TGPGraphics& g);
    void DrawHands(TGPGraphics& g);
    void RollAMPM(bool toAM);
    // Draws the frame and text of the AM/PM box (for the roll's frames, the text comes from the strip).
    void DrawAMPMFrame(TGPGraphics& g, const TRect& box);
    Integer MarkRadius() const;

    std::unique_ptr<TWatchAppearance> FAppearance;
    std::unique_ptr<TWatchSettings> FSettings;
    std::unique_ptr<TBitmap> FBackgroundCache;
    TTimer* FClockTimer;      // owned as a component
    TTimer* FAnimationTimer;  // owned as a component
    bool FAnimation = true;
    Integer FAnimationFactor = 10;
    TDateTime FTime = 0;
    bool FShowAMPM = true;
    bool FShowNumbers = true;
    bool FAMFlag = true;
    Integer FTargetHour = -1;
    Integer FTargetMinute = -1;
    bool FMovingHour = false;
    Integer FStartMinute = 0;
    bool FInternalCall = false;
    bool FInternalSet = false;
};

// GDI+ drawing routines of the watch.
// A closed path of four lines and four quarter arcs of radius; rect's right and bottom hold width and height.
TGPGraphicsPath* CreateRoundRectPath(const TRect& rect, Integer radius);
TGPGraphicsPath* CreateRectPath(const TRect& rect);
void DrawRoundRect(TGPGraphics* g, TGPPen* pen, Integer x, Integer y, Integer width, Integer height, Integer radius);
void FillRoundRect(TGPGraphics* g, TGPBrush* brush, Integer x, Integer y, Integer width, Integer height, Integer radius);
// Text in font through GDI+ (mode 1 or 2) or DrawText (mode 0), aligned 0 left, 1 right, 2 centre; answers
// the measured bounds.
TRect DrawGDIPText(TCanvas* canvas,
                   TGPGraphics* graphics,
                   Integer alignment,
                   Integer renderingMode,
                   bool draw,
                   bool enabled,
                   TFont* font,
                   const String& text,
                   const TRect& rect);
// The graphic through GDI+, its top-left pixel's colour transparent when asked (not for PNG).
void DrawGraphicGDIP(TGPGraphics* graphics, const TRect& rect, bool transparent, bool stretch, TGraphic* graphic);
bool EllipseContains(POINT point, const TRect& rect);
