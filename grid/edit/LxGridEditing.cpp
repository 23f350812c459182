// LxGridEditing.cpp - the editing engine: whether the class library may show its editor (CanEditShow),
// which editor a cell gets (DefaultEditor through OnGetEditorType), the text the default editor loads and
// hands back, and the showing and hiding of the special editors of the other editor types through their
// TGridCellEditor. The default editor itself is LxInplaceEdit.cpp's; validation is LxGridValidation.cpp's.
//
//   idle --CanEditShow, default type--> default editor open (EditActive, Editing, EditorTracking)
//   idle --CanEditShow, special type--> ShowInplaceEdit (EditActive, Editing, EditorShown, DonePending)
//   open --CommitEdit--> HideInplaceEdit (value written back) --> PostEditDone --> idle
#include "celltext/LsgHTMLText.h"
#include "celltext/LxUtil.h"
#include "celltext/editors/lsgcheck.h"
#include "grid/edit/EditLink.h"
#include "grid/edit/GridCellEditor.h"
#include "grid/edit/LxInplaceEdit.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Streams.h"

TInplaceEdit* TLxStringGrid::CreateEditor() { return new TLxInplaceEdit(this); }

TGridCellEditor* TLxStringGrid::CellEditorOf(TEditorType type) const {
    const auto found = FCellEditors.find(type);
    return found == FCellEditors.end() ? nullptr : found->second;
}

void TLxStringGrid::SetCellEditor(TEditorType type, TGridCellEditor* editor) {
    if (editor)
        FCellEditors[type] = editor;
    else
        FCellEditors.erase(type);
}

// The default editor serves its own types and every type whose special editor is not there.
bool TLxStringGrid::UsesDefaultEditor(TEditorType type) const { return IsDefaultEditorType(type) || !CellEditorOf(type); }

namespace {

// Whether an edit control shows the text whole: no NUL, and every byte part of a character of the code page.
bool ShowsWhole(const String& text) { return text.find('\0') == String::npos && WideToAnsi(AnsiToWide(text)) == text; }

}  // namespace

bool TLxStringGrid::CanEditShow() {
    // Never the default editor over a special one that is shown (a refused value keeps it open).
    if (FEdit.Validating || FEdit.EditorShown) return false;
    bool result = TBaseGrid::CanEditShow();
    if (Designing()) return result;
    const TGridCoord base = BaseCell(RealColIndex(Col()), Row());
    if (result && !FEdit.EditActive) {
        if (IsControlCellType(GetCellType(base.X, base.Y))) return false;
        FEdit.ChangeEventsOff = true;
        FEdit.EditStartText = GetRawCell(base.X, base.Y);
        FEdit.CurrentEditorType = GetEditorType(base.X, base.Y, FDefaultEditor);
        if (FEdit.CurrentEditorType == edNone || (FEdit.CurrentEditorType == edCustom && !FEditLink)) return false;
        FEdit.ShowsPart = false;
        if (UsesDefaultEditor(FEdit.CurrentEditorType) && !ShowsWhole(FEdit.EditStartText)) EditWideOrReadOnly();
        FEdit.EditActive = true;
        if (UsesDefaultEditor(FEdit.CurrentEditorType)) {
            FEdit.EditorTracking = true;
        } else {
            ShowInplaceEdit(DisplColIndex(base.X), base.Y);
            FEdit.EditorOpened = true;
            if (FFocusHelper->Enabled) ShowCellFrameWindow(MergedCellRect(Col(), Row()));
            return false;
        }
    }
    if (result) {
        FEdit.EditorOpened = true;
        FEdit.Editing = true;
        if (FFocusHelper->Enabled) ShowCellFrameWindow(MergedCellRect(Col(), Row()));
    }
    return result;
}

// A cell the default editor cannot show whole: encoded wide text opens in the wide editor (the memo for
// several lines), anything else read-only.
void TLxStringGrid::EditWideOrReadOnly() {
    const bool wide = FEdit.EditStartText.rfind(kWideTextMarker, 0) == 0;
    if (wide && CellEditorOf(edUniEdit) && CellEditorOf(edUniMemo)) {
        const WideString text = DecodeWideCellText(FEdit.EditStartText);
        FEdit.CurrentEditorType = text.find_first_of(u"\r\n") == WideString::npos ? edUniEdit : edUniMemo;
        return;
    }
    FEdit.ShowsPart = true;
}

// Plain text unless EditWithTags; a text that is no mini-HTML keeps its "<" characters.
String TLxStringGrid::GetEditText(Integer col, Integer row) {
    const TGridCoord base = BaseCell(RealColIndex(col), row);
    if (auto* editor = dynamic_cast<TLxInplaceEdit*>(InplaceEditor()))
        editor->SetVAlign(CellHAlignment(base.X, base.Y) == taRightJustify);
    String text = TBaseGrid::GetEditText(base.X, base.Y);
    if (!FEditWithTags && CellTextKind(text, FEnableHTML) == ctkHTML) text = HTMLToPlainText(text);
    return text;
}

void TLxStringGrid::SetEditText(Integer col, Integer row, const String& value) {
    const Integer real = RealColIndex(col);
    const TGridCoord base = BaseCell(real, row);
    TBaseGrid::SetEditText(base.X, base.Y, value);
}

void TLxStringGrid::WriteEditText(Integer col, Integer row, const String& text) {
    SetEditText(DisplColIndex(col), row, text);
    SetCells(col, row, text);
}

void TLxStringGrid::SetCurrentCellEditText(const String& value) { SetEditText(Col(), Row(), value); }

void TLxStringGrid::GetEditorProp(Integer col, Integer row, TObject* editLink) {
    if (OnGetEditorProp) OnGetEditorProp(this, col, row, editLink);
}

void TLxStringGrid::RestoreCellText() {
    SetCells(RealColIndex(Col()), Row(), FEdit.EditStartText);
    SetCells(RealColIndex(Col()), Row(), GetCells(RealColIndex(Col()), Row()));
}

void TLxStringGrid::CellChanged(Integer col) { RecalcFooter(col); }

void TLxStringGrid::CellsLoaded() { RecalcFooter(-1); }

void TLxStringGrid::SetEditLink(TEditLink* value) {
    if (value == FEditLink) return;
    if (FEditLink) FEditLink->RemoveFreeNotification(this);
    FEditLink = value;
    if (FEditLink) FEditLink->FreeNotification(this);
}

void TLxStringGrid::SetCellChecker(TLxStringGridCheck* value) {
    if (value == FCellChecker) return;
    if (FCellChecker) FCellChecker->RemoveFreeNotification(this);
    FCellChecker = value;
    if (FCellChecker) FCellChecker->FreeNotification(this);
}

// --- wide texts

WideString TLxStringGrid::GetCellWideText(Integer col, Integer row) { return DecodeWideCellText(GetCells(col, row)); }

void TLxStringGrid::SetCellWideText(Integer col, Integer row, const WideString& text) {
    SetCells(col, row, EncodeWideCellText(text));
}

// --- rich text

void TLxStringGrid::CellToRichEdit(Integer col, Integer row, TRichEdit* richEdit) {
    TextToRichEdit(GetCells(col, row), richEdit);
}

void TLxStringGrid::TextToRichEdit(const String& text, TRichEdit* richEdit) {
    // Text that is no rich text is taken as it stands: the rich-text reader would refuse it.
    if (text.rfind("{\\rtf", 0) != 0) {
        richEdit->SetText(text);
        return;
    }
    TStringStream stream(text);
    richEdit->Lines()->LoadFromStream(&stream);
}

String TLxStringGrid::RichEditToText(TRichEdit* richEdit) {
    TStringStream stream("");
    richEdit->Lines()->SaveToStream(&stream);
    return stream.DataString();
}

// --- the special editors

void TLxStringGrid::ShowInplaceEdit(Integer col, Integer row) {
    FEdit.Editing = FEdit.EditorShown = FEdit.DonePending = true;
    FEdit.PendingCarry = nullptr;
    RECT cell = MergedCellRect(col, row);
    if (UseRightToLeftAlignment()) ++cell.left;
    const Integer real = RealColIndex(col);
    TCellDrawColors colors;
    TGridDrawState state = 0;
    GetCellDrawColor(col, row, Canvas()->Font(), Canvas()->Brush(), colors, true, false, false, state);
    SetGridState(gsNormal);
    FEdit.ActiveEditorControl = nullptr;
    const TEditorType type = FEdit.CurrentEditorType;
    if (type != edCustom) FEdit.EntryValid = true;
    if (TGridCellEditor* editor = CellEditorOf(type)) {
        const TQuietEditorChange loading(this);
        FEdit.ActiveEditorControl = editor->Show(this, type, real, row, cell, Canvas()->Brush()->Color(), Canvas()->Font());
        ShowWaitingRefusedValue();
        auto* window = dynamic_cast<TWinControl*>(FEdit.ActiveEditorControl);
        if (FPendingKey != 0 && editor->TakesPendingKey(type) && window && window->HandleAllocated())
            PostMessageW(window->Handle(), WM_CHAR, static_cast<Byte>(FPendingKey), 0);
    }
    FPendingKey = 0;
}

void TLxStringGrid::HideInplaceEdit(Integer col, Integer row) {
    FEdit.EditorShown = false;
    FHidingEditor = true;
    struct TEndHiding {
        TLxStringGrid* Grid;
        ~TEndHiding() {
            Grid->FHidingEditor = false;
            Grid->FEdit.DonePending = false;
        }
    } endHiding{this};
    const Integer real = RealColIndex(col);
    FPendingKey = 0;
    const TEditorType type = FEdit.CurrentEditorType;
    if (TGridCellEditor* editor = CellEditorOf(type); editor && !IsDefaultEditorType(type)) editor->Hide(this, type, real, row);
    FEdit.EditActive = false;
    if (type != edNormal && FEdit.DonePending) PostEditDone(real, row);
}
