// DBGridGxFindDlgs.cpp - the find dialog: preparing it for a grid, stepping through the cells, matching.
#include "dbgrid/tools/DBGridGxFindDlgs.h"

#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tools/DbGridConsts.h"
#include "dbgrid/tools/FinallyGx.h"
#include "platform/data/Fields.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

HX_COMPONENT_IMPL(TDBGridGxFindDlg)

namespace {

TDBGridGxFindDlg* gDialog = nullptr;

enum TMatchTypeGx { mtAnyPartGx, mtWholeGx, mtBeginningGx };
enum TFindDirectionGx { fdUpGx, fdDownGx, fdAllGx };

}  // namespace

void TDBGridGxFindDlg::Describe(TClassInfoBuilder& b) {
    b.Field("Label1", &TDBGridGxFindDlg::Label1);
    b.Field("Label2", &TDBGridGxFindDlg::Label2);
    b.Field("Label3", &TDBGridGxFindDlg::Label3);
    b.Field("Label4", &TDBGridGxFindDlg::Label4);
    b.Field("cbText", &TDBGridGxFindDlg::cbText);
    b.Field("cbFindIn", &TDBGridGxFindDlg::cbFindIn);
    b.Field("cbMatchinType", &TDBGridGxFindDlg::cbMatchinType);
    b.Field("cbFindDirection", &TDBGridGxFindDlg::cbFindDirection);
    b.Field("cbCharCase", &TDBGridGxFindDlg::cbCharCase);
    b.Field("cbUseFormat", &TDBGridGxFindDlg::cbUseFormat);
    b.Field("bFind", &TDBGridGxFindDlg::bFind);
    b.Field("bCancel", &TDBGridGxFindDlg::bCancel);
    b.Method<&TDBGridGxFindDlg::bFindClick>("bFindClick");
    b.Method<&TDBGridGxFindDlg::bCancelClick>("bCancelClick");
    b.Method<&TDBGridGxFindDlg::cbFindInChange>("cbFindInChange");
    b.Method<&TDBGridGxFindDlg::cbTextChange>("cbTextChange");
    b.Method<&TDBGridGxFindDlg::FormKeyDown>("FormKeyDown");
}

TDBGridGxFindDlg::TDBGridGxFindDlg(TComponent* owner) : TForm(owner) {}

TDBGridGxFindDlg::~TDBGridGxFindDlg() {
    if (gDialog == this) gDialog = nullptr;
}

void TDBGridGxFindDlg::Prepare(TCustomDBGridGx* grid, const String& text) {
    FColumnIndex = -1;
    cbText->SetText(text);
    FGrid = grid;
    const TNotifyEvent kept = cbFindIn->OnChange;
    cbFindIn->OnChange = {};
    TStrings* items = cbFindIn->Items();
    items->BeginUpdate();
    items->Clear();
    for (Integer i = 0; i < grid->VisibleColumns()->Count(); ++i) {
        TColumnGx* column = grid->VisibleColumns()->ColumnAt(i);
        items->AddObject(column->Title()->Caption(), reinterpret_cast<TObject*>(column));
    }
    items->AddObject(LoadResString(SAllColumnsGx), nullptr);
    items->EndUpdate();
    cbFindIn->KeyItems()->Assign(items);
    TColumnGx* current = grid->CurrentColumn();
    cbFindIn->SetItemIndex(current ? items->IndexOf(current->Title()->Caption()) : -1);
    cbFindIn->OnChange = kept;
    FFirstTry = true;
    Hide();
    SetActiveControl(cbText);
    cbFindInChange(nullptr);
}

void TDBGridGxFindDlg::cbFindInChange(TObject*) {
    if (cbFindIn->ItemIndex() < 0) cbFindIn->SetItemIndex(cbFindIn->Items()->Count() - 1);
    FSearchColumns.Clear();
    const Integer index = cbFindIn->ItemIndex();
    TObject* chosen = index >= 0 ? cbFindIn->Items()->Objects(index) : nullptr;
    if (chosen) {
        FSearchColumns.Add(reinterpret_cast<TColumnGx*>(chosen));
    } else {
        for (Integer i = 0; i < cbFindIn->Items()->Count(); ++i)
            if (TObject* column = cbFindIn->Items()->Objects(i)) FSearchColumns.Add(reinterpret_cast<TColumnGx*>(column));
    }
    cbTextChange(nullptr);
}

void TDBGridGxFindDlg::cbTextChange(TObject*) {
    FFirstTry = true;
    FColumnIndex = cbFindDirection->ItemIndex() == fdUpGx ? FSearchColumns.Count() - 1 : 0;
}

bool TDBGridGxFindDlg::Matches(TColumnGx* column) const {
    TField* field = column->BoundField();
    String cell = cbUseFormat->Checked() ? column->CellDisplayText() : field ? field->Text() : String();
    String text = cbText->Text();
    if (!cbCharCase->Checked()) {
        cell = AnsiUpperCase(cell);
        text = AnsiUpperCase(text);
    }
    switch (cbMatchinType->ItemIndex()) {
        case mtWholeGx:
            return cell == text;
        case mtBeginningGx:
            return cell.compare(0, text.size(), text) == 0;
        default:
            return cell.find(text) != String::npos;
    }
}

void TDBGridGxFindDlg::Step(bool forward) {
    TDataSet* dataSet = FGrid->DataLink()->DataSet();
    if (forward) {
        if (++FColumnIndex < FSearchColumns.Count()) return;
        dataSet->Next();
        FColumnIndex = 0;
    } else {
        if (--FColumnIndex >= 0) return;
        dataSet->Prior();
        FColumnIndex = FSearchColumns.Count() - 1;
    }
}

bool TDBGridGxFindDlg::FindNext(bool reverse) {
    const Integer direction = cbFindDirection->ItemIndex();
    const bool forward = (direction != fdUpGx) != reverse;
    const String text = cbText->Text();
    if (cbText->Items()->IndexOf(text) < 0) cbText->Items()->Add(text);
    bool found = false;
    TDataSet* dataSet = FGrid && FGrid->DataLink()->Active() ? FGrid->DataLink()->DataSet() : nullptr;
    if (dataSet && FSearchColumns.Count() > 0) {
        SettleRecordGx(dataSet);
        TControlsDisabledGx disabled(dataSet);
        FGrid->RememberRecordPosition();
        if (FFirstTry && direction == fdAllGx) dataSet->First();
        if (FColumnIndex < 0 || FColumnIndex >= FSearchColumns.Count())
            FColumnIndex = forward ? 0 : FSearchColumns.Count() - 1;
        if (!FFirstTry) Step(forward);
        while (forward ? !dataSet->Eof() : !dataSet->Bof()) {
            TColumnGx* column = FSearchColumns.ColumnAt(FColumnIndex);
            if (Matches(column)) {
                found = true;
                FGrid->GoToDataColumn(column->Index());
                FFirstTry = false;
                break;
            }
            Step(forward);
        }
        // The first record is searched too when stepping backwards reaches the beginning.
        if (!found && !forward && dataSet->Bof()) {
            for (; FColumnIndex >= 0 && !found; --FColumnIndex) {
                TColumnGx* column = FSearchColumns.ColumnAt(FColumnIndex);
                if (!Matches(column)) continue;
                found = true;
                FGrid->GoToDataColumn(column->Index());
                FFirstTry = false;
                ++FColumnIndex;
            }
        }
        if (!found) FGrid->RecallRecordPosition();
    }
    if (!found) ShowMessage(Format(LoadResString(STextNotFoundGx), {text}));
    return found;
}

void TDBGridGxFindDlg::bFindClick(TObject*) { FindNext(GetKeyState(VK_CONTROL) < 0); }

void TDBGridGxFindDlg::bCancelClick(TObject*) { Close(); }

void TDBGridGxFindDlg::FormKeyDown(TObject*, Word& key, TShiftState) {
    if (key == VK_RETURN || key == VK_ESCAPE) {
        TWinControl* active = ActiveControl();
        if (active && active->Perform(CM_WANTSPECIALKEY, key, 0) != 0) return;
        if (key == VK_ESCAPE && !Modal())
            Close();
        else if (key == VK_RETURN)
            bFindClick(nullptr);
    }
    cbText->SetModified(false);
}

TDBGridGxFindDlg* FindDialogInstance() { return gDialog; }

void ShowFindDialog(TCustomDBGridGx* grid, const String& text, bool modal) {
    if (!gDialog) gDialog = New<TDBGridGxFindDlg>(Application);
    gDialog->Prepare(grid, text);
    if (modal) {
        gDialog->SetFormStyle(fsNormal);
        gDialog->ShowModal();
    } else {
        gDialog->SetFormStyle(fsStayOnTop);
        gDialog->Show();
        if (gDialog->CanFocus()) gDialog->SetFocus();
    }
}

void StartFindDialogUnit() { ShowFindDialogHookGx = &ShowFindDialog; }
