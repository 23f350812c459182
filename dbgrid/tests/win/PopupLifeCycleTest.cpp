// Every control with a popup, in every library, keeps no popup alive past what it belongs to: opened by the
// user's keys or mouse, then the control (or what it hosts, where that came from, the panel it lies in, its form)
// is freed, hidden, disabled, re-parented or made read-only, or the program moves the focus, or what only that
// kind of control has changes (a grid's editor, data set, record or column): the popup closes without taking a
// value, nothing freed is used, no loop waits for it, the focus is where the program put it and a key typed next
// reaches no hidden control.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "dbgrid/tests/win/PopupLifeCycle.h"
#include "dropdowns/LxCalculatorDropdown.h"
#include "dropdowns/LxColorPickerDropDown.h"
#include "dropdowns/LxDateTimePicker.h"
#include "dropdowns/LxDetailDropDown.h"
#include "dropdowns/LxImagePickerDropDown.h"
#include "dropdowns/LxMemoDropDown.h"
#include "dropdowns/LxMultiColumnDropDown.h"
#include "dropdowns/LxTimePickerDropDown.h"
#include "dropdowns/LxTrackBarDropDown.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimeControls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Timer.h"
#include "tools/testing/DatePickerDriver.h"
#include "tools/testing/PostedInput.h"

namespace popuplifecycle {

void PressF4(TWinControl*) { PostedKey(VK_F4); }
void PressAltDown(TWinControl*) { PostedKey(VK_DOWN, ShiftBit(ssAlt)); }

}  // namespace popuplifecycle

namespace {

using namespace popuplifecycle;

bool LxOpen(TWinControl* c) { return As<TLxCustomDropDown>(c)->DroppedDown(); }
String LxText(TWinControl* c) { return As<TLxCustomDropDown>(c)->GetText(); }
void LxReadOnly(TWinControl* c) { As<TLxCustomDropDown>(c)->SetReadOnly(true); }


bool PickerOpen(TWinControl* c) { return As<TDateTimePicker>(c)->DroppedDown(); }
String PickerValue(TWinControl* c) { return FloatToStr(As<TDateTimePicker>(c)->DateTime()); }
void ClickPickerArrow(TWinControl* c) { TDatePickerDriver::Click(c->Handle(), POINT{c->ClientWidth() - 8, c->ClientHeight() / 2}); }

template <class T>
TWinControl* ListDropDown(TStage& stage, const std::function<void(T*)>& fill) {
    T* control = Placed<T>(stage);
    fill(control);
    return control;
}

const TPopupKind kLibraryKinds[] = {
    {"calculator",
     [](TStage& s) -> TWinControl* {
         auto* calc = Placed<TLxCalculatorDropdown>(s);
         calc->SetText("12.00");
         return calc;
     },
     PressF4, LxOpen, LxText, LxReadOnly},
    {"multi-column drop-down",
     [](TStage& s) {
         return ListDropDown<TLxMultiColumnDropDown>(s, [](TLxMultiColumnDropDown* m) {
             m->Columns()->Add();
             for (const char* text : {"Apple", "Banana", "Cherry"})
                 m->Items()->Add()->Text()->Add(text);
             m->SetItemIndex(1);
         });
     },
     PressF4, LxOpen, LxText, LxReadOnly},
    {"colour picker",
     [](TStage& s) {
         return ListDropDown<TLxColorPickerDropDown>(s, [](TLxColorPickerDropDown* p) {
             p->AddDefaultColors();
             p->SetShowText(true);
             p->SetItemIndex(3);
         });
     },
     PressF4, LxOpen, [](TWinControl* c) { return IntToStr(Integer(As<TLxColorPickerDropDown>(c)->SelectedColor())); },
     LxReadOnly},
    {"image picker",
     [](TStage& s) {
         return ListDropDown<TLxImagePickerDropDown>(s, [](TLxImagePickerDropDown* p) {
             for (const char* caption : {"one", "two", "three"})
                 p->Items()->Add()->SetCaption(caption);
             p->SetItemIndex(1);
         });
     },
     PressF4, LxOpen, [](TWinControl* c) { return IntToStr(As<TLxImagePickerDropDown>(c)->ItemIndex()); }, LxReadOnly},
    {"detail picker",
     [](TStage& s) {
         return ListDropDown<TLxDetailDropDown>(s, [](TLxDetailDropDown* p) {
             for (const char* caption : {"Apple", "Apricot", "Banana"})
                 p->Items()->Add()->SetCaption(caption);
             p->SetItemIndex(1);
         });
     },
     PressF4, LxOpen, LxText, LxReadOnly},
    {"memo drop-down",
     [](TStage& s) {
         return ListDropDown<TLxMemoDropDown>(s, [](TLxMemoDropDown* m) { m->MemoText()->SetText("first\r\nsecond"); });
     },
     PressF4, LxOpen, [](TWinControl* c) { return As<TLxMemoDropDown>(c)->MemoText()->Text(); }, LxReadOnly},
    {"track-bar drop-down",
     [](TStage& s) {
         return ListDropDown<TLxTrackBarDropDown>(s, [](TLxTrackBarDropDown* t) {
             t->SetMax(10);
             t->SetPosition(3);
         });
     },
     PressF4, LxOpen, [](TWinControl* c) { return IntToStr(As<TLxTrackBarDropDown>(c)->Position()); }, LxReadOnly},
    {"clock time picker",
     [](TStage& s) {
         return ListDropDown<TLxTimePickerDropDown>(
             s, [](TLxTimePickerDropDown* t) { t->SetTime(EncodeTime(8, 30, 0, 0)); });
     },
     PressF4, LxOpen, [](TWinControl* c) { return FloatToStr(As<TLxTimePickerDropDown>(c)->Time()); }, LxReadOnly},
    {"drop-down date-time picker",
     [](TStage& s) -> TWinControl* {
         auto* picker = Placed<TLxDateTimePicker>(s, 200);
         picker->SetKind(dkDate);
         picker->SetDateTime(EncodeDate(2025, 6, 15) + EncodeTime(8, 30, 0, 0));
         return picker;
     },
     ClickPickerArrow, PickerOpen, PickerValue, nullptr},
    {"class library date picker",
     [](TStage& s) -> TWinControl* {
         auto* picker = Placed<TDateTimePicker>(s, 200);
         picker->SetDateTime(EncodeDate(2025, 6, 15) + EncodeTime(8, 30, 0, 0));
         return picker;
     },
     ClickPickerArrow, PickerOpen, PickerValue, nullptr},
    {"class library combo box",
     [](TStage& s) -> TWinControl* {
         auto* combo = Placed<TComboBox>(s);
         combo->SetStyle(csDropDownList);
         for (const char* item : {"one", "two", "three"})
             combo->Items()->Add(item);
         combo->SetItemIndex(1);
         return combo;
     },
     PressF4, [](TWinControl* c) { return As<TComboBox>(c)->DroppedDown(); },
     [](TWinControl* c) { return IntToStr(As<TComboBox>(c)->ItemIndex()); }, nullptr},
};

const TChange kChanges[] = {
    {"control freed", [](TStage& s) { delete s.Control; }, true},
    {"its panel freed", [](TStage& s) { delete s.Holder; }},
    {"hidden", [](TStage& s) { s.Control->SetVisible(false); }, false, false, false, true},
    {"disabled", [](TStage& s) { s.Control->SetEnabled(false); }, false, false, false, true},
    {"re-parented", [](TStage& s) { s.Control->SetParent(s.Elsewhere); }},
    {"read-only", nullptr},
    {"its panel hidden", [](TStage& s) { s.Holder->SetVisible(false); }, false, false, false, true},
    {"its panel disabled", [](TStage& s) { s.Holder->SetEnabled(false); }, false, false, false, true},
    {"form hidden", [](TStage& s) { s.Form->Hide(); }, false, false, false, true},
    {"form closed", [](TStage& s) { s.Form->Close(); }, false, false, false, true},
    {"focus moved", [](TStage& s) { s.Other->SetFocus(); }, false, true},
    {"hosted control freed", [](TStage& s) { delete s.Hosted; }, false, false, true},
    {"hosted control's home freed", [](TStage& s) { delete s.HostedHome; }, false, false, true},
};

// The window shows and neither it nor a window it lies in is disabled.
bool TakesKeys(HWND wnd) {
    if (!IsWindowVisible(wnd)) return false;
    for (HWND w = wnd; w; w = (GetWindowLongW(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr)
        if (!IsWindowEnabled(w)) return false;
    return true;
}

// Runs a step from inside whatever loop runs the messages (a popup's own loop too), once a condition holds; or
// between two messages, when it holds already once the loop is left.
class TInLoop : public TObject {
public:
    TInLoop(std::function<bool()> when, std::function<void()> step) : FWhen(std::move(when)), FStep(std::move(step)) {
        FTimer.SetInterval(1);
        FTimer.SetOnTimer(TNotifyEvent::Of<&TInLoop::Tick>(this));
        FTimer.SetEnabled(true);
    }
    bool Done() const { return FDone; }
    void Tick(TObject*) {
        if (FDone || !FWhen()) return;
        FDone = true;
        FTimer.SetEnabled(false);
        FStep();
    }

private:
    std::function<bool()> FWhen;
    std::function<void()> FStep;
    TTimer FTimer{nullptr};
    bool FDone = false;
};

class PopupLifeCycleTest : public testing::Test {
public:
    void Raised(TObject*, const Exception& e) { Errors.push_back(e.Message()); }

    static void SetUpTestSuite() { StartEditorUnits(); }
    static void TearDownTestSuite() { FinishEditorUnits(); }

protected:
    void SetUp() override {
        Application->OnException = TExceptionEvent::Of<&PopupLifeCycleTest::Raised>(this);
        Form = CreateNew<TForm>(nullptr);
        Form->SetBounds(40, 40, 420, 300);
    }
    void TearDown() override {
        delete Form;
        Application->OnException = nullptr;
    }

    // Each case makes its controls afresh in the shared form (showing a form costs more than a case's controls).
    TStage MakeStage() {
        TStage s;
        s.Form = Form;
        s.Owner = new TComponent(nullptr);
        // Made hidden: the windows of the case's controls are made when it shows, at once.
        s.Holder = new TPanel(s.Owner);
        s.Holder->SetVisible(false);
        s.Holder->SetParent(s.Form);
        s.Holder->SetBounds(8, 8, 240, 60);
        s.Elsewhere = new TPanel(s.Owner);
        s.Elsewhere->SetParent(s.Form);
        s.Elsewhere->SetBounds(8, 80, 240, 60);
        s.Other = new TEdit(s.Owner);
        s.Other->SetParent(s.Form);
        s.Other->SetBounds(8, 160, 120, 24);
        return s;
    }

    TForm* Form = nullptr;
    std::vector<String> Errors;
};

}  // namespace

TEST_F(PopupLifeCycleTest, APopupClosesUnchosenWhenWhatItBelongsToGoesOrChanges) {
    std::vector<TPopupKind> kinds(std::begin(kLibraryKinds), std::end(kLibraryKinds));
    for (const auto& more : {EditorKinds(), GridKinds(), DataAwareKinds(), DataAwareGridKinds()})
        kinds.insert(kinds.end(), more.begin(), more.end());
    for (const TPopupKind& kind : kinds) {
        std::vector<TChange> changes(std::begin(kChanges), std::end(kChanges));
        changes.insert(changes.end(), kind.OwnChanges.begin(), kind.OwnChanges.end());
        for (const TChange& change : changes) {
            if ((!change.Do && !kind.MakeReadOnly)) continue;
            TStage s = MakeStage();
            s.Control = kind.Make(s);
            if (change.NeedsHosted && !s.Hosted) {
                delete s.Owner;
                continue;
            }
            SCOPED_TRACE(String(kind.Name) + ", " + change.Name);
            Errors.clear();
            s.Holder->SetVisible(true);
            s.Form->Show();
            s.Control->SetFocus();
            Application->ProcessMessages();
            const String held = kind.Value(s.Control);
            bool freed = false;
            const auto apply = [&] {
                if (change.Do)
                    change.Do(s);
                else
                    kind.MakeReadOnly(s.Control);
                freed = change.FreesControl;
            };
            TInLoop changeWhileOpen([&] { return kind.IsOpen(s.Control); }, apply);
            kind.Open(s.Control);
            changeWhileOpen.Tick(nullptr);
            for (int i = 0; i < 200 && !changeWhileOpen.Done(); ++i) {
                Application->ProcessMessages();
                Sleep(1);
            }
            ASSERT_TRUE(changeWhileOpen.Done()) << "the popup opened";
            Application->ProcessMessages();
            if (!freed) {
                EXPECT_FALSE(kind.IsOpen(s.Control)) << "the popup closed";
                EXPECT_EQ(kind.Value(s.Control), held) << "no value taken";
            }
            for (HWND wnd = GetTopWindow(nullptr); wnd; wnd = GetWindow(wnd, GW_HWNDNEXT)) {
                DWORD process = 0;
                GetWindowThreadProcessId(wnd, &process);
                if (process != GetCurrentProcessId() || !IsWindowVisible(wnd) || !s.Form->HandleAllocated()) continue;
                EXPECT_TRUE(wnd == s.Form->Handle() || !(GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) ||
                            !(GetWindowLongW(wnd, GWL_STYLE) & WS_POPUP))
                    << "no popup of ours still shows";
            }
            if (change.MovesFocus) EXPECT_EQ(GetFocus(), s.Other->Handle()) << "the focus is where the program put it";
            const HWND focus = GetFocus();
            if (focus) EXPECT_TRUE(TakesKeys(focus)) << "the focus is on a window that takes keys";
            if (focus && change.StopsInput) PostedChars("7");
            if (!freed) {
                EXPECT_EQ(kind.Value(s.Control), held) << "a key typed next changed nothing hidden";
                EXPECT_FALSE(kind.IsOpen(s.Control));
            }
            EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? String() : Errors.front());
            delete s.Owner;
            Application->ProcessMessages();
        }
    }
}
