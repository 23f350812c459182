// ControlsSample.cpp - a small program showing a form read from its resource, with windowed and graphic
// controls, the standard controls and Chinese captions; tools/screenshot/controls.sh photographs it.
#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"

namespace {

// A windowed control that frames its caption; the focused one shows a focus rectangle.
class TCaptionBox : public TCustomControl {
    HX_CLASS(TCaptionBox, TCustomControl)
public:
    explicit TCaptionBox(TComponent* owner) : TCustomControl(owner) { FParentColor = false; }
    static void Describe(TClassInfoBuilder&) {}

protected:
    void Paint() override {
        RECT r = ClientRect();
        Canvas()->Brush()->SetColor(Color());
        FillRect(Canvas()->Handle(), &r, Canvas()->Brush()->Handle());
        DrawEdge(Canvas()->Handle(), &r, EDGE_RAISED, BF_RECT);
        const String text = Caption();
        SetBkMode(Canvas()->Handle(), TRANSPARENT);
        Canvas()->TextOut((r.right - Canvas()->TextWidth(text)) / 2, (r.bottom - Canvas()->TextHeight(text)) / 2, text);
        if (Focused()) {
            InflateRect(&r, -4, -4);
            DrawFocusRect(Canvas()->Handle(), &r);
        }
    }
    void DoEnter() override {
        TCustomControl::DoEnter();
        Invalidate();
    }
    void DoExit() override {
        TCustomControl::DoExit();
        Invalidate();
    }
};
HX_COMPONENT_IMPL(TCaptionBox)

// A graphic control that writes its caption on the parent.
class TTextLabel : public TGraphicControl {
    HX_CLASS(TTextLabel, TGraphicControl)
public:
    explicit TTextLabel(TComponent* owner) : TGraphicControl(owner) {}
    static void Describe(TClassInfoBuilder&) {}

protected:
    void Paint() override {
        SetBkMode(Canvas()->Handle(), TRANSPARENT);
        Canvas()->TextOut(0, 0, Caption());
    }
};
HX_COMPONENT_IMPL(TTextLabel)

class TSampleForm : public TForm {
    HX_CLASS(TSampleForm, TForm)
public:
    explicit TSampleForm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};
HX_COMPONENT_IMPL(TSampleForm)

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    TUnitList units;
    AddPlatformUnits(units);
    AddControlUnits(units);
    AddStdCtrlsUnits(units);
    units.Start();
    RegisterClasses({TCaptionBox::StaticClass(), TTextLabel::StaticClass()});
    TSampleForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
    units.Finish();
    return 0;
}
