// The form the common-control tests read from its description: one of each control, with handlers that
// write what happens into one event log.
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/DateTimeControls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Forms.h"
#include "platform/ui/RangeControls.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/TreeView.h"

// Logs where it would pop up instead of running a menu loop.
class TLogPopupMenu : public TPopupMenu {
    HX_CLASS(TLogPopupMenu, TPopupMenu)
public:
    explicit TLogPopupMenu(TComponent* owner) : TPopupMenu(owner) {}
    static void Describe(TClassInfoBuilder&) {}
    void Popup(Integer x, Integer y) override;
    POINT Where{};
};

class TComCtrlsForm : public TForm {
    HX_CLASS(TComCtrlsForm, TForm)
public:
    explicit TComCtrlsForm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder& builder);

    TProgressBar* ProgressBar1 = nullptr;
    TTrackBar* TrackBar1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TEdit* Edit1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TImageList* ImageList1 = nullptr;
    TAction* Action1 = nullptr;
    TLogPopupMenu* PopupMenu1 = nullptr;
    TToolBar* ToolBar1 = nullptr;
    TToolButton* ToolButton1 = nullptr;
    TToolButton* ToolButton2 = nullptr;
    TToolButton* ToolButton3 = nullptr;
    TToolButton* ToolButton4 = nullptr;
    TToolButton* ToolButton5 = nullptr;
    TToolButton* ToolButton6 = nullptr;
    TDateTimePicker* DateTimePicker1 = nullptr;
    TMonthCalendar* MonthCalendar1 = nullptr;
    TTreeView* TreeView1 = nullptr;
    TRichEdit* RichEdit1 = nullptr;

    // "TrackBar1.OnChange(4);" - what the handlers saw, in order.
    String Log;
    void Add(const TObject* sender, const String& event);

    void TrackBarChange(TObject* sender);
    void UpDownChanging(TObject* sender, bool& allowChange);
    void UpDownClick(TObject* sender, TUDBtnType button);
    void StatusBarDrawPanel(TStatusBar* statusBar, TStatusPanel* panel, const RECT& rect);
    void DateTimeChange(TObject* sender);
    void DateTimeUserInput(TObject* sender, const String& userString, TDateTime& dateAndTime, bool& allowChange);
    void DateTimeDropDown(TObject* sender) { Add(sender, "OnDropDown"); }
    void DateTimeCloseUp(TObject* sender) { Add(sender, "OnCloseUp"); }
    void TreeChange(TObject* sender, TTreeNode* node);
    void TreeChanging(TObject* sender, TTreeNode* node, bool& allowChange);
    void TreeClick(TObject* sender);
    void RichSelectionChange(TObject* sender);
    void RichResizeRequest(TObject* sender, const RECT& rect);
    void ToolButtonClick(TObject* sender);
    void ActionExecute(TObject* sender);
    void ToolBarCustomDrawButton(TToolBar* sender, TToolButton* button, TCustomDrawState state, bool& defaultDraw);

    bool RefuseUpDown = false;
    bool LogCustomDraw = false;
    bool RefuseTreeChange = false;
    Integer RequestedHeight = 0;
};

// A fresh form per test, shown, freed afterwards.
class ComCtrlsTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Pump() { Application->ProcessMessages(); }
    // A message as the system delivers it: through the queue and the application's pre-processing.
    void Post(TWinControl* control, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // A left click at a client point of control, as the mouse makes it.
    void ClickAt(TWinControl* control, POINT point);

    TComCtrlsForm* Form = nullptr;
};
