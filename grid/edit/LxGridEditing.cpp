// LxGridEditing.cpp - the editing engine: whether the class library may show its editor (CanEditShow),
// which editor a cell gets (DefaultEditor through OnGetEditorType), the text the default editor loads and
// hands back, and the showing and hiding of the special editors of the other editor types through their
// TGridCellEditor. The default editor itself is LxInplaceEdit.cpp's; validation is LxGridValidation.cpp's.
//
//   idle --CanEditShow, default type--> default editor loaded (EditActive; the session opens on its cell)
//   idle --CanEditShow, special type--> ShowInplaceEdit (EditActive, EditorShown, DonePending; session opens)
//   open --CommitEdit--> HideInplaceEdit (the value handed to the session, validated, written) --> PostEditDone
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
    if (FSession.Validating() || FEdit.EditorShown) return false;
    bool result = TBaseGrid::CanEditShow();
    if (Designing()) return result;
    const TGridCoord base = BaseCell(RealColIndex(Col()), Row());
    if (result && !FEdit.EditActive) {
        if (IsControlCellType(GetCellType(base.X, base.Y))) return false;
        FEdit.ChangeEventsOff = true;
        const String text = GetRawCell(base.X, base.Y);
        FSession.SetType(GetEditorType(base.X, base.Y, FDefaultEditor));
        if (FSession.Type() == edNone || (FSession.Type() == edCustom && !FEditLink)) return false;
        FEdit.ShowsPart = false;
        if (UsesDefaultEditor(FSession.Type()) && !ShowsWhole(text)) EditWideOrReadOnly(text);
        FEdit.EditActive = true;
        if (!UsesDefaultEditor(FSession.Type())) {
            ShowInplaceEdit(DisplColIndex(base.X), base.Y);
            FEdit.EditorOpened = true;
            if (FFocusHelper->Enabled) ShowCellFrameWindow(MergedCellRect(Col(), Row()));
            return false;
        }
    }
    if (result) {
        FEdit.EditorOpened = true;
        // The default editor still over the cell of an accepted value takes input again.
        if (FSession.Col() == base.X && FSession.Row() == base.Y) FSession.Resume();
        if (FFocusHelper->Enabled) ShowCellFrameWindow(MergedCellRect(Col(), Row()));
    }
    return result;
}

// A cell the default editor cannot show whole: encoded wide text opens in the wide editor (the memo for
// several lines), anything else read-only.
void TLxStringGrid::EditWideOrReadOnly(const String& text) {
    const bool wide = text.rfind(kWideTextMarker, 0) == 0;
    if (wide && CellEditorOf(edUniEdit) && CellEditorOf(edUniMemo)) {
        FSession.SetType(DecodeWideCellText(text).find_first_of(u"\r\n") == WideString::npos ? edUniEdit : edUniMemo);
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

// The class library hands the default editor's text back as it hides it: the edit session validates it for
// its cell when the editor is the session's (a special editor's session takes nothing from it).
void TLxStringGrid::SetEditText(Integer col, Integer row, const String& value) {
    const TGridCoord base = BaseCell(RealColIndex(col), row);
    if (!FSession.Validatable() || !UsesDefaultEditor(FSession.Type()) || !FSession.On(base.X, base.Y)) return;
    FSession.Hand(value);
    ValidateHandedValue();
}

void TLxStringGrid::CancelEdit() {
    FSession.Cancel();
    CommitEdit();
}

void TLxStringGrid::GetEditorProp(Integer col, Integer row, TObject* editLink) {
    if (OnGetEditorProp) OnGetEditorProp(this, col, row, editLink);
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
    FEdit.EditorShown = FEdit.DonePending = true;
    RECT cell = MergedCellRect(col, row);
    if (UseRightToLeftAlignment()) ++cell.left;
    const Integer real = RealColIndex(col);
    FSession.Open(real, row, FSession.Type());
    TCellDrawColors colors;
    TGridDrawState state = 0;
    GetCellDrawColor(col, row, Canvas()->Font(), Canvas()->Brush(), colors, true, false, false, state);
    SetGridState(gsNormal);
    FEdit.ActiveEditorControl = nullptr;
    const TEditorType type = FSession.Type();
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
    // The editor stood over the session's cell, wherever the current cell is now.
    const Integer real = FSession.Col() >= 0 ? FSession.Col() : RealColIndex(col);
    if (FSession.Row() >= 0) row = FSession.Row();
    FPendingKey = 0;
    const TEditorType type = FSession.Type();
    if (TGridCellEditor* editor = CellEditorOf(type); editor && !IsDefaultEditorType(type)) editor->Hide(this, type, real, row);
    FEdit.EditActive = false;
    if (type != edNormal && FEdit.DonePending) PostEditDone(real, row);
}
