// The common-control tests' form and fixture.
#include "platform/ui/tests/ComCtrlsForm.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/ui/Edit.h"

HX_COMPONENT_IMPL(TComCtrlsForm)
HX_COMPONENT_IMPL(TLogPopupMenu)

void TLogPopupMenu::Popup(Integer x, Integer y) {
    Where = POINT{x, y};
    if (auto* form = dynamic_cast<TComCtrlsForm*>(Owner())) form->Add(this, "Popup(" + PopupComponent()->Name() + ")");
}

void TComCtrlsForm::Describe(TClassInfoBuilder& b) {
    b.Field("ProgressBar1", &TComCtrlsForm::ProgressBar1);
    b.Field("TrackBar1", &TComCtrlsForm::TrackBar1);
    b.Field("UpDown1", &TComCtrlsForm::UpDown1);
    b.Field("Edit1", &TComCtrlsForm::Edit1);
    b.Field("StatusBar1", &TComCtrlsForm::StatusBar1);
    b.Field("ImageList1", &TComCtrlsForm::ImageList1);
    b.Field("Action1", &TComCtrlsForm::Action1);
    b.Field("PopupMenu1", &TComCtrlsForm::PopupMenu1);
    b.Field("ToolBar1", &TComCtrlsForm::ToolBar1);
    b.Field("ToolButton1", &TComCtrlsForm::ToolButton1);
    b.Field("ToolButton2", &TComCtrlsForm::ToolButton2);
    b.Field("ToolButton3", &TComCtrlsForm::ToolButton3);
    b.Field("ToolButton4", &TComCtrlsForm::ToolButton4);
    b.Field("ToolButton5", &TComCtrlsForm::ToolButton5);
    b.Field("ToolButton6", &TComCtrlsForm::ToolButton6);
    b.Field("DateTimePicker1", &TComCtrlsForm::DateTimePicker1);
    b.Field("MonthCalendar1", &TComCtrlsForm::MonthCalendar1);
    b.Field("TreeView1", &TComCtrlsForm::TreeView1);
    b.Method<&TComCtrlsForm::DateTimeChange>("DateTimeChange");
    b.Method<&TComCtrlsForm::DateTimeUserInput>("DateTimeUserInput");
    b.Method<&TComCtrlsForm::DateTimeDropDown>("DateTimeDropDown");
    b.Method<&TComCtrlsForm::DateTimeCloseUp>("DateTimeCloseUp");
    b.Method<&TComCtrlsForm::TreeChange>("TreeChange");
    b.Method<&TComCtrlsForm::TreeChanging>("TreeChanging");
    b.Method<&TComCtrlsForm::TreeClick>("TreeClick");
    b.Field("RichEdit1", &TComCtrlsForm::RichEdit1);
    b.Method<&TComCtrlsForm::RichSelectionChange>("RichSelectionChange");
    b.Method<&TComCtrlsForm::RichResizeRequest>("RichResizeRequest");
    b.Method<&TComCtrlsForm::ToolButtonClick>("ToolButtonClick");
    b.Method<&TComCtrlsForm::ActionExecute>("ActionExecute");
    b.Method<&TComCtrlsForm::ToolBarCustomDrawButton>("ToolBarCustomDrawButton");
    b.Method<&TComCtrlsForm::TrackBarChange>("TrackBarChange");
    b.Method<&TComCtrlsForm::UpDownChanging>("UpDownChanging");
    b.Method<&TComCtrlsForm::UpDownClick>("UpDownClick");
    b.Method<&TComCtrlsForm::StatusBarDrawPanel>("StatusBarDrawPanel");
}

void TComCtrlsForm::Add(const TObject* sender, const String& event) {
    const auto* component = dynamic_cast<const TComponent*>(sender);
    Log += (component ? component->Name() : String("nil")) + "." + event + ";";
}

void TComCtrlsForm::TrackBarChange(TObject* sender) {
    Add(sender, "OnChange(" + std::to_string(TrackBar1->Position()) + ")");
}

void TComCtrlsForm::UpDownChanging(TObject* sender, bool& allowChange) {
    Add(sender, "OnChanging");
    allowChange = !RefuseUpDown;
}

void TComCtrlsForm::UpDownClick(TObject* sender, TUDBtnType button) {
    Add(sender, String("OnClick(") + (button == btNext ? "next" : "prev") + ")");
}

void TComCtrlsForm::StatusBarDrawPanel(TStatusBar* statusBar, TStatusPanel* panel, const RECT&) {
    Add(statusBar, "OnDrawPanel(" + panel->Text() + ")");
}

void TComCtrlsForm::DateTimeChange(TObject* sender) {
    Add(sender, "OnChange(" + FormatDateTime("yyyy-mm-dd hh:nn", DateTimePicker1->DateTime()) + ")");
}

// "明天" is the day after the picker's date; anything else is refused.
void TComCtrlsForm::DateTimeUserInput(TObject* sender,
                                      const String& userString,
                                      TDateTime& dateAndTime,
                                      bool& allowChange) {
    Add(sender, "OnUserInput(" + userString + ")");
    allowChange = userString == "明天";
    if (allowChange) dateAndTime = DateTimePicker1->Date() + 1;
}

void TComCtrlsForm::TreeChange(TObject* sender, TTreeNode* node) {
    Add(sender, "OnChange(" + (node ? node->Text() : String("nil")) + ")");
}

void TComCtrlsForm::TreeChanging(TObject* sender, TTreeNode* node, bool& allowChange) {
    Add(sender, "OnChanging(" + (node ? node->Text() : String("nil")) + ")");
    allowChange = !RefuseTreeChange;
}

void TComCtrlsForm::TreeClick(TObject* sender) { Add(sender, "OnClick"); }

void TComCtrlsForm::RichSelectionChange(TObject* sender) {
    Add(sender, "OnSelectionChange(" + std::to_string(RichEdit1->SelStart()) + ")");
}

// Logged only when the height changes: the library may ask again for the same size.
void TComCtrlsForm::RichResizeRequest(TObject* sender, const RECT& rect) {
    if (rect.bottom - rect.top == RequestedHeight) return;
    RequestedHeight = rect.bottom - rect.top;
    Add(sender, "OnResizeRequest");
}

void TComCtrlsForm::ToolButtonClick(TObject* sender) {
    Add(sender, String("OnClick(") + (static_cast<TToolButton*>(sender)->Down() ? "down" : "up") + ")");
}

void TComCtrlsForm::ActionExecute(TObject* sender) {
    const TComponent* by = Action1->ActionComponent();
    Add(sender, "OnExecute(" + (by ? by->Name() : String("nil")) + ")");
}

void TComCtrlsForm::ToolBarCustomDrawButton(TToolBar* sender,
                                            TToolButton* button,
                                            TCustomDrawState,
                                            bool& defaultDraw) {
    if (LogCustomDraw) Add(sender, "OnCustomDrawButton(" + button->Name() + ")");
    defaultDraw = button != ToolButton1;
}

void ComCtrlsTest::SetUp() {
    RegisterClasses({TComCtrlsForm::StaticClass(), TProgressBar::StaticClass(), TTrackBar::StaticClass(),
                     TUpDown::StaticClass(), TStatusBar::StaticClass(), TImageList::StaticClass(),
                     TAction::StaticClass(), TLogPopupMenu::StaticClass(), TToolBar::StaticClass(),
                     TToolButton::StaticClass(), TDateTimePicker::StaticClass(), TMonthCalendar::StaticClass(),
                     TTreeView::StaticClass(), TRichEdit::StaticClass(), TEdit::StaticClass()});
    Form = New<TComCtrlsForm>(nullptr);
    Form->Show();
    Pump();
    Form->Log.clear();
}

void ComCtrlsTest::TearDown() {
    FreeAndNil(Form);
    Pump();
}

void ComCtrlsTest::Post(TWinControl* control, UINT msg, WPARAM wParam, LPARAM lParam) {
    PostMessageW(control->Handle(), msg, wParam, lParam);
    Pump();
}

// Both before the pump: some system controls wait for the release inside their press handling.
void ComCtrlsTest::ClickAt(TWinControl* control, POINT point) {
    PostMessageW(control->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    PostMessageW(control->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    Pump();
}
