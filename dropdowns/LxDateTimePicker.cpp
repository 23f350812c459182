// LxDateTimePicker.cpp - the flat border and auto-tab of the picker, the embedded time picker of the date-and-
// time kind, and the attached label.
#include "dropdowns/LxDateTimePicker.h"

#include "celltext/LxStyleIF.h"
#include "celltext/LxXPVS.h"
#include "dropdowns/LxInherited.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TCustomDateTimePicker)
HX_COMPONENT_IMPL(TLxDateTimePicker)

Word ShiftFocusMessage() {
    static const Word id = Word(RegisterWindowMessageW(L"DTPShiftFocus"));
    return id;
}

Integer FileVersionMS(const String& fileName) {
    const std::wstring name = ToWin(fileName);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &handle);
    if (size == 0) return -1;
    std::vector<Byte> data(size);
    if (!GetFileVersionInfoW(name.c_str(), 0, size, data.data())) return -1;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info) return -1;
    if (info->dwSignature != 0xFEEF04BD) return -1;
    return Integer(info->dwFileVersionMS);
}

bool IsComCtl6() { return ((Cardinal(FileVersionMS("COMCTL32.DLL")) >> 16) & 0xFF) > 5; }

namespace {

bool ThemeQueryAvailable() { return XPVSLoaded() && XPVS().IsThemeActive; }

void Outline(HDC dc, Integer left, Integer bottom, Integer right, Integer top, Integer closeX) {
    MoveToEx(dc, left, bottom, nullptr);
    LineTo(dc, left, top);
    LineTo(dc, right, top);
    LineTo(dc, right, bottom - 1);
    LineTo(dc, closeX, bottom - 1);
}

}  // namespace

// --- the flat picker

const TMessageMap& TCustomDateTimePicker::StaticMessageMap() {
    static const TMessageMap map{&TDateTimePicker::StaticMessageMap(),
                                 {HX_ON(WM_NCPAINT, TCustomDateTimePicker, WMNCPaint),
                                  HX_ON(WM_PAINT, TCustomDateTimePicker, WMPaint),
                                  HX_ON(CM_CTL3DCHANGED, TCustomDateTimePicker, CMCtl3DChanged)}};
    return map;
}

void TCustomDateTimePicker::Describe(TClassInfoBuilder& b) {
    b.Property("AutoTab", &TCustomDateTimePicker::AutoTab, &TCustomDateTimePicker::SetAutoTab).Default(0);
}

TCustomDateTimePicker::TCustomDateTimePicker(TComponent* owner) : TDateTimePicker(owner) {
    SetDoubleBuffered(true);
    SetParentCtl3D(false);
    SetCtl3D(false);
    FComCtl6Border = IsComCtl6();
}

void TCustomDateTimePicker::SetBorderStyle(TBorderStyle value) {
    if (FBorderStyle == value) return;
    FBorderStyle = value;
    Invalidate();
}

TSize TCustomDateTimePicker::MeasureText(const String& text, TFont* font) {
    HDC dc = GetWindowDC(Handle());
    HGDIOBJ previous = SelectObject(dc, font->Handle());
    RECT r{0, 0, 1000, 200};
    const std::wstring wide = ToWin(text);
    DrawTextW(dc, wide.c_str(), int(wide.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, previous);
    ReleaseDC(Handle(), dc);
    return TSize{r.right, r.bottom};
}

void TCustomDateTimePicker::KeyPress(char& key) {
    const bool digit = key >= '0' && key <= '9';
    if (digit && FAutoTab && Kind() == dtkTime) {
        DecodeTime(DateTime(), FSavedTime[0], FSavedTime[1], FSavedTime[2], FSavedTime[3]);
    }
    TDateTimePicker::KeyPress(key);
    if (digit && FAutoTab) PostMessageW(Handle(), ShiftFocusMessage(), 0, 0);
}

void TCustomDateTimePicker::WndProc(TMessage& message) {
    if (message.Msg == ShiftFocusMessage()) ShiftFocusCheck();
    TDateTimePicker::WndProc(message);
}

void TCustomDateTimePicker::ShiftFocusCheck() {
    if (Kind() != dtkTime) return;
    Word h, m, s, ms;
    DecodeTime(DateTime(), h, m, s, ms);
    if (h != FSavedTime[0] || m != FSavedTime[1] || s != FSavedTime[2]) PostMessageW(Handle(), WM_KEYDOWN, VK_RIGHT, 0);
}

TColor TCustomDateTimePicker::BorderPenColor() const {
    if (FBorderStyle == bsNone && Parent()) return Parent()->Color();
    return FComCtl6Border ? 0xB99D7F : FBorderColor;
}

void TCustomDateTimePicker::PaintFlatBorder() {
    if (Ctl3D()) return;
    HDC dc = GetWindowDC(Handle());
    const Integer w = Width(), h = Height();
    HPEN pen = CreatePen(PS_SOLID, 1, COLORREF(ColorToRGB(BorderPenColor())));
    HGDIOBJ previous = SelectObject(dc, pen);
    Outline(dc, 0, h, w - 1, 0, 0);
    if (Parent()) {
        HPEN inner = CreatePen(PS_SOLID, 1, COLORREF(ColorToRGB(Parent()->Color())));
        SelectObject(dc, FBorderStyle == bsSingle ? inner : pen);
        MoveToEx(dc, 1, h - 2, nullptr);
        LineTo(dc, 1, 1);
        LineTo(dc, w - 1, 1);
        SelectObject(dc, previous);
        DeleteObject(inner);
    }
    SelectObject(dc, previous);
    DeleteObject(pen);
    ReleaseDC(Handle(), dc);
}

void TCustomDateTimePicker::WMNCPaint(TMessage& message) {
    InheritedMessage<TDateTimePicker>(this, message);
    PaintFlatBorder();
    message.Result = 0;
}

void TCustomDateTimePicker::WMPaint(TMessage& message) {
    InheritedMessage<TDateTimePicker>(this, message);
    if (Ctl3D() || !HasGetLocaleInfoEx()) return;
    HDC dc = GetWindowDC(Handle());
    const Integer w = Width(), h = Height();
    HPEN pen = CreatePen(PS_SOLID, 1, COLORREF(ColorToRGB(BorderPenColor())));
    HGDIOBJ previous = SelectObject(dc, pen);
    Outline(dc, 0, h, w - 1, 0, 0);
    if (ThemeQueryAvailable() && !XPVS().IsThemeActive()) Outline(dc, 1, h - 1, w - 2, 1, 0);
    SelectObject(dc, previous);
    DeleteObject(pen);
    ReleaseDC(Handle(), dc);
}

void TCustomDateTimePicker::CMCtl3DChanged(TMessage& message) {
    InheritedMessage<TDateTimePicker>(this, message);
    Invalidate();
}

// --- the picker with its kinds and label

const TMessageMap& TLxDateTimePicker::StaticMessageMap() {
    static const TMessageMap map{&TCustomDateTimePicker::StaticMessageMap(),
                                 {HX_ON(CN_NOTIFY, TLxDateTimePicker, CNNotifyChecked),
                                  HX_ON(WM_PAINT, TLxDateTimePicker, WMPaintFirst),
                                  HX_ON(WM_SIZE, TLxDateTimePicker, WMSize),
                                  HX_ON(CM_COLORCHANGED, TLxDateTimePicker, CMColorChanged),
                                  HX_ON(CM_ENABLEDCHANGED, TLxDateTimePicker, CMEnabledChanged),
                                  HX_ON(CM_VISIBLECHANGED, TLxDateTimePicker, CMVisibleChanged),
                                  HX_ON(CM_FONTCHANGED, TLxDateTimePicker, CMFontChanged),
                                  HX_ON(CM_PARENTFONTCHANGED, TLxDateTimePicker, CMParentFontChanged)}};
    return map;
}

void TLxDateTimePicker::Describe(TClassInfoBuilder& b) {
    using C = TLxDateTimePicker;
    b.Property("Kind", &C::Kind, &C::SetKind).Default(dkDateTime);
    b.Property("DateTime", &C::GetDateTime, &C::SetDateTime).Float(ftDateTime);
    b.Property("Time", &C::GetTime, &C::SetTime).Float(ftTime);
    b.Property("TimeFormat", &C::TimeFormat, &C::SetTimeFormat);
    b.Property("BorderStyle", &TCustomDateTimePicker::BorderStyle, &TCustomDateTimePicker::SetBorderStyle)
        .Default(bsSingle);
    b.Property("Version", &C::Version, &C::SetVersion);
    b.Property("LabelCaption", &C::LabelCaption, &C::SetLabelCaption);
    b.Property("LabelPosition", &C::LabelPosition, &C::SetLabelPosition).Default(lpLeftTop);
    b.Property("LabelMargin", &C::LabelMargin, &C::SetLabelMargin).Default(4);
    b.Property("LabelTransparent", &C::LabelTransparent, &C::SetLabelTransparent).Default(0);
    b.Property("LabelAlwaysEnabled", &C::LabelAlwaysEnabled, &C::SetLabelAlwaysEnabled).Default(0);
    b.Property("LabelFont", &C::LabelFont, &C::SetLabelFont);
    b.Property("FocusLabel", &C::FocusLabel, &C::FocusLabel).Default(0);
    b.Property("OnLabelClick", &C::OnLabelClick, &C::OnLabelClick);
    b.Property("OnLabelDblClick", &C::OnLabelDblClick, &C::OnLabelDblClick);
}

TLxDateTimePicker::TLxDateTimePicker(TComponent* owner)
    : TCustomDateTimePicker(owner), FLabelFont(std::make_unique<TFont>()) {
    FBorderStyle = bsSingle;
    SetCtl3D(true);
    FLabelFont->OnChange = TNotifyEvent::Of<&TLxDateTimePicker::LabelFontChanged>(this);
}

TLxDateTimePicker::~TLxDateTimePicker() {
    if (FLabel) {
        FLabel->SetParent(nullptr);
        FreeAndNil(FLabel);
    }
}

void TLxDateTimePicker::Notification(TComponent* component, TOperation operation) {
    TCustomDateTimePicker::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FLabel) FLabel = nullptr;
    if (component == FTimePicker) FTimePicker = nullptr;
}

void TLxDateTimePicker::SetKind(TLxDateTimeKind value) {
    if (value == FKind) return;
    FKind = value;
    TDateTimePicker::SetKind(value == dkTime ? dtkTime : dtkDate);
    EnsureTimePicker();
    LayoutTimePicker();
}

void TLxDateTimePicker::CreateWnd() {
    TCustomDateTimePicker::CreateWnd();
    const TLxDateTimeKind kind = FKind;
    FKind = dkDate;
    SetKind(kind);
}

// The embedded time picker holds the time of day of the date-and-time kind.
TDateTime TLxDateTimePicker::GetDateTime() const {
    if (!FTimePicker) return TDateTimePicker::DateTime();
    return ComposeDateTime(TDateTimePicker::DateTime(), FTimePicker->Time());
}

void TLxDateTimePicker::SetDateTime(TDateTime value) {
    Word h, m, s, ms;
    DecodeTime(value, h, m, s, ms);
    const TDateTime whole = ComposeDateTime(value, EncodeTime(h, m, s, 0));
    TDateTimePicker::SetDateTime(whole);
    EnsureTimePicker();
    if (FTimePicker) FTimePicker->SetDateTime(whole);
    SyncCheckbox(true);
}

void TLxDateTimePicker::SetDate(TDateTime value) {
    Word h, m, s, ms;
    DecodeTime(GetDateTime(), h, m, s, ms);
    SetDateTime(ComposeDateTime(value, EncodeTime(h, m, s, 0)));
}

TDateTime TLxDateTimePicker::GetTime() const {
    if (FKind == dkDateTime && FTimePicker) return FTimePicker->Time();
    return TDateTimePicker::Time();
}

void TLxDateTimePicker::SetTime(TDateTime value) {
    TDateTimePicker::SetTime(value);
    LayoutTimePicker();
}

void TLxDateTimePicker::SetTimeFormat(const String& value) {
    if (FTimePicker) FTimePicker->SetFormat(value);
    if (FKind == dkTime) SetFormat(value);
    FTimeFormat = value;
    LayoutTimePicker();
}

void TLxDateTimePicker::SetAutoTab(bool value) {
    TCustomDateTimePicker::SetAutoTab(value);
    if (FTimePicker) FTimePicker->SetAutoTab(value);
}

void TLxDateTimePicker::SetBorderStyle(TBorderStyle value) {
    TCustomDateTimePicker::SetBorderStyle(value);
    LayoutTimePicker();
}

void TLxDateTimePicker::EnsureTimePicker() {
    if (FTimePicker || FKind != dkDateTime) return;
    FTimePicker = new TCustomDateTimePicker(this);
    if (!(InState(csLoading) && InState(csDesigning))) FTimePicker->SetParent(this);
    FTimePicker->SetBounds(0, 0, 90, 17);
    FTimePicker->SetVisible(false);
    FTimePicker->SetEnabled(Enabled());
    FTimePicker->SetKind(dtkTime);
    FTimePicker->OnChange = TNotifyEvent::Of<&TLxDateTimePicker::TimeChanged>(this);
    FTimePicker->OnClick = TNotifyEvent::Of<&TLxDateTimePicker::TimeClicked>(this);
    FTimePicker->OnKeyPress = TKeyPressEvent::Of<&TLxDateTimePicker::TimeKeyPress>(this);
    FTimePicker->OnKeyDown = TKeyEvent::Of<&TLxDateTimePicker::TimeKeyDown>(this);
}

void TLxDateTimePicker::TimeChanged(TObject*) {
    if (OnChange) OnChange(this);
}

void TLxDateTimePicker::TimeClicked(TObject*) {
    if (OnClick) OnClick(this);
}

void TLxDateTimePicker::TimeKeyDown(TObject*, Word& key, TShiftState shift) { KeyDown(key, shift); }

void TLxDateTimePicker::LayoutTimePicker() {
    if (!FTimePicker) return;
    if (FTimePicker->Parent() != this) FTimePicker->SetParent(this);
    FTimePicker->SetColor(Color());
    FTimePicker->SetEnabled(Enabled());
    FTimePicker->SetVisible(FKind == dkDateTime);
    FTimePicker->SetTime(GetTime());
    FTimePicker->SetDateTime(GetDateTime());
    FTimePicker->SetFormat(FTimeFormat);
    FTimePicker->SetFont(Font());
    const bool loadingAtRunTime = InState(csLoading) && !InState(csDesigning);
    if (!FTimePicker->Visible() && !loadingAtRunTime) {
        FreeAndNil(FTimePicker);
        return;
    }
    if (!HandleAllocated()) return;
    const Integer w = FTimePicker->MeasureText(FTimePicker->Text().substr(0, 255), Font()).cx + 31;
    const Integer W = Width(), H = Height();
    if (HasGetLocaleInfoEx()) {
        const Integer b = (BevelInner() != bvNone || BevelOuter() != bvNone) && BevelKind() != bkNone ? 4 : 0;
        if (IsComCtl6() && ThemeQueryAvailable()) {
            if (XPVS().IsThemeActive())
                FTimePicker->SetBounds(W - w - b - 34, 1, w, H - b - 2);
            else
                FTimePicker->SetBounds(W - w - b - 21, 2, w, H - b - 4);
        } else {
            FTimePicker->SetBounds(W - w - b - 23, -2, w, H - b);
        }
    } else {
        FTimePicker->SetBounds(W - w - 21, -2, w, H);
    }
}

void TLxDateTimePicker::WMPaintFirst(TMessage& message) {
    if (FFirstPaintPending) {
        FFirstPaintPending = false;
        LayoutTimePicker();
    }
    InheritedMessage<TCustomDateTimePicker>(this, message);
}

void TLxDateTimePicker::WMSize(TMessage& message) {
    InheritedMessage<TCustomDateTimePicker>(this, message);
    LayoutTimePicker();
}

void TLxDateTimePicker::CMColorChanged(TMessage& message) {
    InheritedMessage<TCustomDateTimePicker>(this, message);
    LayoutTimePicker();
}

void TLxDateTimePicker::CMEnabledChanged(TMessage& message) {
    InheritedMessage<TCustomDateTimePicker>(this, message);
    if (FLabel && !FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
    if (FTimePicker) FTimePicker->SetEnabled(Enabled());
}

void TLxDateTimePicker::CMVisibleChanged(TMessage& message) {
    InheritedMessage<TCustomDateTimePicker>(this, message);
    if (FLabel) FLabel->SetVisible(Visible());
}

void TLxDateTimePicker::CMFontChanged(TMessage& message) {
    InheritedMessage<TCustomDateTimePicker>(this, message);
    // The picker may have grown for the font: the time part follows its new size and font.
    LayoutTimePicker();
    if (FLabel && (InState(csDesigning) || InState(csLoading))) FLabel->SetFont(Font());
}

void TLxDateTimePicker::CMParentFontChanged(TMessage& message) {
    InheritedMessage<TCustomDateTimePicker>(this, message);
    if (FLabel && ParentFont()) FLabel->SetFont(Font());
}

void TLxDateTimePicker::Loaded() {
    TCustomDateTimePicker::Loaded();
    if (InState(csDesigning)) return;
    EnsureTimePicker();
    LayoutTimePicker();
    if (ShowCheckbox() && !Checked()) {
        SetChecked(false);
        if (FTimePicker) FTimePicker->SetEnabled(false);
    }
    FLabelUsesControlFont = ParentFont();
    if (!FLabel) return;
    FLabel->SetEnabled(FLabelAlwaysEnabled || Enabled());
    PlaceLabel();
}

// --- the check box and the time picker's enabled state

void TLxDateTimePicker::SyncCheckbox(bool programmatic) {
    if (!ShowCheckbox() || !FTimePicker || !programmatic) return;
    FSkipCheckboxSync = Enabled() && Checked();
    FTimePicker->SetEnabled(FSkipCheckboxSync);
}

void TLxDateTimePicker::CNNotifyChecked(TMessage& message) {
    InheritedMessage<TCustomDateTimePicker>(this, message);
    if (!ShowCheckbox()) return;
    const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
    if (!header || header->code != DTN_DATETIMECHANGE) return;
    const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(message.LParam);
    if (!FSkipCheckboxSync && FTimePicker) FTimePicker->SetEnabled(Enabled() && change->dwFlags != GDT_NONE);
    FSkipCheckboxSync = false;
}

// --- auto-tab and focus

void TLxDateTimePicker::KeyPress(char& key) {
    if (key >= '0' && key <= '9' && AutoTab()) DecodeDate(GetDateTime(), FSavedDate[0], FSavedDate[1], FSavedDate[2]);
    TCustomDateTimePicker::KeyPress(key);
}

void TLxDateTimePicker::ShiftFocusCheck() {
    if (FKind == dkTime) {
        TCustomDateTimePicker::ShiftFocusCheck();
        return;
    }
    Word y, m, d;
    DecodeDate(GetDateTime(), y, m, d);
    const bool dayChanged = d != FSavedDate[2], monthChanged = m != FSavedDate[1], yearChanged = y != FSavedDate[0];
    auto focusTime = [this] {
        if (FTimePicker && FTimePicker->CanFocus()) FTimePicker->SetFocus();
    };
    const auto nextField = [this] { PostMessageW(Handle(), WM_KEYDOWN, VK_RIGHT, 0); };
    const String& format = Format();
    if (!format.empty()) {
        const char c = format.back();
        if ((dayChanged && (c == 'D' || c == 'd')) || (monthChanged && (c == 'M' || c == 'm')) ||
            (yearChanged && (c == 'Y' || c == 'y'))) {
            focusTime();
        } else if (dayChanged || monthChanged || yearChanged) {
            nextField();
        }
        return;
    }
    if (dayChanged || monthChanged)
        nextField();
    else if (yearChanged)
        focusTime();
}

void TLxDateTimePicker::DoEnter() {
    TCustomDateTimePicker::DoEnter();
    if (FocusLabel && FLabel && !InState(csLoading))
        FLabel->Font()->SetStyle(FLabel->Font()->Style() | FontStyle(fsBold));
}

void TLxDateTimePicker::DoExit() {
    TCustomDateTimePicker::DoExit();
    if (FocusLabel && FLabel && !InState(csLoading))
        FLabel->Font()->SetStyle(FLabel->Font()->Style() & ~FontStyle(fsBold));
}

// --- the label

void TLxDateTimePicker::CreateLabel() {
    FLabel = new TLabel(this);
    FLabel->SetParent(Parent());
    FLabel->SetFocusControl(this);
    FLabel->SetFont(FLabelFont.get());
    FLabel->SetParentFont(ParentFont());
    FLabel->OnClick = TNotifyEvent::Of<&TLxDateTimePicker::LabelClicked>(this);
    FLabel->OnDblClick = TNotifyEvent::Of<&TLxDateTimePicker::LabelDoubleClicked>(this);
}

void TLxDateTimePicker::LabelClicked(TObject*) {
    if (OnLabelClick) OnLabelClick(this);
}

void TLxDateTimePicker::LabelDoubleClicked(TObject*) {
    if (OnLabelDblClick) OnLabelDblClick(this);
}

void TLxDateTimePicker::SetLabelCaption(const String& value) {
    if (!FLabel) CreateLabel();
    FLabel->SetCaption(value);
    PlaceLabel();
}

void TLxDateTimePicker::SetLabelPosition(TLabelPosition value) {
    FLabelPosition = value;
    if (FLabel) PlaceLabel();
}

void TLxDateTimePicker::SetLabelMargin(Integer value) {
    FLabelMargin = value;
    if (FLabel) PlaceLabel();
}

void TLxDateTimePicker::SetLabelTransparent(bool value) {
    FLabelTransparent = value;
    if (FLabel) PlaceLabel();
}

void TLxDateTimePicker::SetLabelAlwaysEnabled(bool value) {
    FLabelAlwaysEnabled = value;
    if (!FLabel) return;
    if (value) FLabel->SetEnabled(true);
    FLabel->Invalidate();
}

void TLxDateTimePicker::SetLabelFont(TFont* value) {
    if (!ParentFont()) FLabelFont->Assign(value);
    if (FLabel) PlaceLabel();
}

void TLxDateTimePicker::LabelFontChanged(TObject*) {
    if (FLabel) PlaceLabel();
    if (InState(csDesigning)) SetParentFont(false);
}

void TLxDateTimePicker::PlaceLabel() {
    if (!FLabel) return;
    FLabel->SetTransparent(FLabelTransparent);
    FLabel->SetFont(FLabelUsesControlFont ? Font() : FLabelFont.get());
    const Integer L = Left(), T = Top(), W = Width(), H = Height();
    const Integer w = FLabel->Width(), h = FLabel->Height(), m = FLabelMargin;
    FLabel->Canvas()->Font()->Assign(FLabel->Font());
    const Integer t = FLabel->Canvas()->TextWidth(FLabel->Caption());
    Integer top = T, left = L;
    switch (FLabelPosition) {
        case lpLeftTop: top = T, left = L - t - m; break;
        case lpLeftCenter: top = T + (H - h) / 2, left = L - t - m; break;
        case lpLeftBottom: top = T + H - h, left = L - t - m; break;
        case lpTopLeft: top = T - h - m, left = L; break;
        case lpBottomLeft: top = T + H + m, left = L; break;
        case lpLeftTopLeft: top = T, left = L - m; break;
        case lpLeftCenterLeft: top = T + (H - h) / 2, left = L - m; break;
        case lpLeftBottomLeft: top = T + H - h, left = L - m; break;
        case lpTopCenter: top = T - h - m, left = L + (W - w) / 2; break;
        case lpBottomCenter: top = T + H + m, left = L + (W - w) / 2; break;
        case lpRightTop: top = T, left = L + W + m; break;
        case lpRightCenter: top = T + (H - h) / 2, left = L + W + m; break;
        case lpRighBottom: top = T + H - h, left = L + W + m; break;
    }
    FLabel->SetBounds(left, top, w, h);
    FLabel->SetVisible(Visible());
}

void TLxDateTimePicker::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    TCustomDateTimePicker::SetBounds(left, top, width, height);
    if (FLabel) PlaceLabel();
}

void TLxDateTimePicker::SetParent(TWinControl* parent) {
    TCustomDateTimePicker::SetParent(parent);
    if (FLabel) {
        FLabel->SetParent(parent);
        PlaceLabel();
    }
}
