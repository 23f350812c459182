// A control freed while it has the focus, or while a popup of it is open, never stays its form's active
// control: its window may take the focus on the way out, and the form would keep a freed control.
#include <gtest/gtest.h>

#include <functional>

#include "app/tests/AppWindowsTest.h"
#include "editors/controls/kvComboBox.h"
#include "platform/ui/Application.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExtCtrls.h"

namespace {

// Handles messages until the condition holds; the deadline guards against a hang only.
bool PumpFor(const std::function<bool()>& condition) {
    const ULONGLONG patience = GetTickCount64() + 30000;
    while (!condition() && GetTickCount64() < patience) {
        Application->ProcessMessages();
        Sleep(10);
    }
    return condition();
}

TEST_F(MainFormTest, AControlFreedWithTheFocusNeverStaysTheActiveControl) {
    struct TCase {
        const char* Name;
        bool PopupOpen;   // the focused control is a combo box whose list is open
        bool FreeParent;  // the panel holding it is freed, not the control
    } cases[] = {
        {"an edit freed", false, false},
        {"the panel of an edit freed", false, true},
        {"a combo box freed with its list open", true, false},
        {"the panel of a combo box freed with its list open", true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TForm> form(CreateNew<TForm>(Form));
        form->SetBounds(100, 100, 400, 300);
        auto* panel = new TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(0, 0, 300, 200);
        auto* other = new TEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 250, 100, 21);
        TWinControl* focused = nullptr;
        if (c.PopupOpen) {
            auto* combo = new TkvComboBox(form.get());
            for (const char* item : {"alpha", "beta"})
                combo->Properties()->Items()->Add(item);
            focused = combo;
        } else {
            focused = new TEdit(form.get());
        }
        focused->SetParent(panel);
        focused->SetBounds(10, 10, 150, 21);
        form->Show();
        focused->SetFocus();
        ASSERT_TRUE(PumpFor([&] { return IsChild(focused->Handle(), GetFocus()) || GetFocus() == focused->Handle(); }));
        if (c.PopupOpen) {
            auto* combo = static_cast<TkvComboBox*>(focused);
            PressKeys({VK_MENU, VK_DOWN});
            ASSERT_TRUE(PumpFor([combo] { return combo->IsPopupOpen(); }));
        }
        const TWinControl* freed = c.FreeParent ? static_cast<TWinControl*>(panel) : focused;
        delete freed;
        if (c.FreeParent) delete focused;  // the panel's children are the form's to free
        Application->ProcessMessages();
        EXPECT_NE(form->ActiveControl(), freed);
        EXPECT_NE(form->ActiveControl(), focused);
        other->SetFocus();
        EXPECT_EQ(form->ActiveControl(), other);
    }
}

}  // namespace
