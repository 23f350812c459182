// The window tests' fixture: a plain form made in code, an event log, message posting through the
// application's queue, and screenshots of the form's client area.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "buttons/BkBitBtn.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Forms.h"

// "Btn1.OnClick;Btn2.OnMouseEnter;" - what the handlers saw.
class TEventLog {
public:
    void Click(TObject* sender) { Add(sender, "OnClick"); }
    void Enter(TObject* sender) { Add(sender, "OnMouseEnter"); }
    void Leave(TObject* sender) { Add(sender, "OnMouseLeave"); }
    String Take();

private:
    void Add(TObject* sender, const char* event);
    String FText;
};

class ButtonsTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A button of class T on the form (or on parent), named and logging its clicks.
    template <class T>
    T* Add(const char* name, Integer left, Integer top, TWinControl* parent = nullptr) {
        auto* button = new T(FForm);
        button->SetName(name);
        button->SetBounds(left, top, 90, 30);
        button->SetParent(parent ? parent : FForm);
        button->OnClick = TNotifyEvent::Of<&TEventLog::Click>(&FLog);
        return button;
    }
    void ShowActive();
    void Pump();
    // A message as the system delivers it: through the queue and the application's dispatching.
    void Post(TWinControl* control, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    void Press(TWinControl* control, POINT at);
    void Release(TWinControl* control, POINT at);
    // The form's client area as painted now (PaintTo).
    std::unique_ptr<TBitmap> Shot();
    // The colour at a point of a control, from a fresh screenshot.
    TColor PixelOf(TControl* control, Integer x, Integer y);

    TForm* FForm = nullptr;
    TEventLog FLog;
};

// The number of pixels of colour inside rect of a bitmap.
Integer CountPixels(TBitmap* bitmap, const TRect& rect, TColor color);
