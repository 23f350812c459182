// LxGridSearch.cpp - the cell search (FindCell and the test of one cell) and the search footer's handlers:
// typing search, Find next and previous, highlighting, closing and applying the footer's settings.
#include "celltext/LsgHTMLText.h"
#include "celltext/LxFilter.h"
#include "grid/dropdown/GridButton.h"
#include "grid/dropdown/GridCheckBox.h"
#include "grid/edit/RetEdit.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Menus.h"

namespace {

constexpr TPoint kNoCell{-1, -1};

bool IsNoCell(TPoint cell) { return cell.x == -1 && cell.y == -1; }

// One axis of the search: the running coordinate and its bounds.
struct TFindAxis {
    Integer Pos = 0, First = 0, Last = 0;
    bool Inside() const { return Pos >= First && Pos <= Last; }
    // A restriction pins the axis to one line. The coordinate moves there only when the search did not
    // already stand on that line: otherwise the step just taken past it must hold, or a restricted
    // search along the other axis would find its previous match again and again.
    void Restrict(Integer value, bool startedOnIt) {
        First = Last = value;
        if (!startedOnIt) Pos = value;
    }
};

}  // namespace

// --- the search

TPoint TLxStringGrid::FindCell(TPoint start, const String& text, TCellFindOptions options) {
    const auto has = [options](TCellFindOption option) { return (options & Bit(option)) != 0; };
    FFindOptions = options;
    FFindText = has(cfCaseSensitive) ? text : AnsiUpperCase(text);
    const Integer fixedCols = TBaseGrid::FixedCols(), fixedRows = TBaseGrid::FixedRows();
    if (ColCount() == fixedCols || ColCount() == 0 || RowCount() == fixedRows || RowCount() == 0) return kNoCell;

    TFindAxis x, y;
    if (has(cfFixedCells)) {
        x.Last = ColCount() - 1;
        y.Last = RowCount() - 1;
    } else {
        x.First = fixedCols;
        x.Last = ColCount() - 1 - FFixedRightCols;
        y.First = fixedRows;
        y.Last = RowCount() - 1 - FFixedFooters;
    }
    if (has(cfInSelection)) {
        const TGridRect sel = Selection();
        x.First = sel.Left, x.Last = sel.Right;
        y.First = sel.Top, y.Last = sel.Bottom;
    }
    if (has(cfHiddenColumns)) x.Last += HiddenColCount();
    if (has(cfHiddenRows) && HasNodes()) y.Last += HiddenRowCount();

    const bool backward = has(cfBackward), rowByRow = has(cfRowByRow);
    const Integer step = backward ? -1 : 1;
    const bool fromStart = IsNoCell(start);
    if (fromStart) {
        x.Pos = backward ? x.Last : x.First;
        y.Pos = backward ? y.Last : y.First;
    } else {
        // One step past the start cell, which is not tested again.
        x.Pos = start.x;
        y.Pos = start.y;
        TFindAxis& inner = rowByRow ? x : y;
        TFindAxis& outer = rowByRow ? y : x;
        const bool innerCanStep = backward ? inner.Pos >= inner.First : inner.Pos <= inner.Last;
        const bool outerCanStep = backward ? outer.Pos >= outer.First : outer.Pos <= outer.Last;
        if (innerCanStep)
            inner.Pos += step;
        else if (outerCanStep)
            outer.Pos += step;
        else {
            x.Pos = backward ? x.Last : x.First;
            y.Pos = backward ? y.Last : y.First;
        }
    }
    if (has(cfCurrentRow)) y.Restrict(Row(), !fromStart && start.y == Row());
    if (has(cfGivenRow)) y.Restrict(FSearchRow, !fromStart && start.y == FSearchRow);
    if (has(cfCurrentColumn)) x.Restrict(Col(), !fromStart && start.x == Col());
    if (has(cfGivenColumn)) x.Restrict(FSearchCol, !fromStart && start.x == FSearchCol);

    TFindAxis& inner = rowByRow ? x : y;
    TFindAxis& outer = rowByRow ? y : x;
    while (outer.Inside()) {
        while (inner.Inside()) {
            SearchProgress(1, y.Pos);
            const bool ignored = rowByRow && FIgnoredColumns->HasValue(x.Pos);
            if (!ignored && MatchCellForFind(x.Pos, y.Pos)) {
                FSearchPos = {x.Pos, y.Pos};
                if (has(cfGoToMatch)) GoToFoundCell(x.Pos, y.Pos);
                return FSearchPos;
            }
            inner.Pos += step;
        }
        inner.Pos = backward ? inner.Last : inner.First;
        outer.Pos += step;
    }
    return kNoCell;
}

TPoint TLxStringGrid::FindCellNotify(TPoint start, const String& text, TCellFindOptions options) {
    SearchProgress(0, -1);
    const TPoint found = FindCell(start, text, options);
    SearchProgress(IsNoCell(found) ? 2 : 4, -1);
    return found;
}

// A match in a row hidden under collapsed nodes opens them first; the row then counts as a display row.
void TLxStringGrid::GoToFoundCell(Integer col, Integer row) {
    Integer target = row;
    if ((FFindOptions & Bit(cfHiddenRows)) && HiddenRowCount() > 0) {
        while (IsHiddenRow(row) && HasNodes()) {
            Integer node = -1;
            for (Integer r = TBaseGrid::FixedRows(); r < RowCount() && RealRowIndex(r) < row; ++r)
                if (IsNodeRow(r) && IsNodeContracted(r)) node = r;
            if (node < 0) break;
            ExpandNode(RealRowIndex(node));
        }
        target = DisplRowIndex(row);
    }
    if (FMouseActions->DisjunctRowSelect()) {
        ClearRowSelection();
        SetRowSelected(target, true);
        GotoRow(target);
        return;
    }
    GotoRow(target);
    GotoCol(col);
}

bool TLxStringGrid::MatchCellForFind(Integer col, Integer row) {
    const auto has = [this](TCellFindOption option) { return (FFindOptions & Bit(option)) != 0; };
    if (!has(cfHiddenColumns)) col = RealColIndex(col);
    String text = has(cfHiddenRows) ? GetRealRowCell(col, row) : GetCells(col, row);
    if (has(cfPlainText)) text = HTMLToPlainText(text);
    if (!has(cfCaseSensitive)) text = AnsiUpperCase(text);
    // Two double quotes search for an empty cell.
    if (FFindText == "\"\"") return text.empty();
    if (has(cfConditionSyntax)) return MatchFilterCondition(FFindText, text, has(cfCaseSensitive));
    const size_t at = text.find(FFindText);
    const bool found = has(cfAtStart) ? at == 0 : at != String::npos;
    return found && (!has(cfWholeCell) || text == FFindText);
}

// --- the footer's handlers

TLxStringGrid::TCellFindOptions TLxStringGrid::FooterFindOptions(bool typing, bool backward) {
    TCellFindOptions options = Bit(cfGoToMatch);
    const auto add = [&options](bool condition, TCellFindOption option) {
        if (condition) options |= Bit(option);
    };
    add(backward, cfBackward);
    add(FSearchPanel->HighlightButton()->Down(), cfPlainText);
    add(FSearchPanel->MatchCase()->Checked(), cfCaseSensitive);
    add(FSearchFooter->SearchActiveColumnOnly(), cfCurrentColumn);
    add(FSearchFooter->SearchMatchStart(), cfAtStart);
    add(typing && FSearchFooter->SearchFixedCells(), cfFixedCells);
    add(typing && FSearchFooter->SearchHiddenRows(), cfHiddenRows);
    // Find previous always goes up the column.
    add(!backward && FSearchFooter->SearchDirection() == sdLeftRight, cfRowByRow);
    const Integer column = FSearchFooter->SearchColumn();
    if (column >= 0 && column < ColCount()) {
        FSearchCol = column;
        options |= Bit(cfGivenColumn);
    }
    return options;
}

// The found cell in display rows, where a search through hidden rows reports real ones.
void TLxStringGrid::ScrollFoundCellInView() {
    const bool realRows = (FFindOptions & Bit(cfHiddenRows)) && HiddenRowCount() > 0;
    ScrollInView(FSearchPos.x, realRows ? DisplRowIndex(FSearchPos.y) : FSearchPos.y);
}

void TLxStringGrid::KeepCurrentRowAboveSearchPanel(Integer floatingRows, Integer step) {
    if (TopRow() + VisibleRowCount() - 2 - floatingRows < Row() &&
        VisibleRowCount() + TBaseGrid::FixedRows() + floatingRows < RowCount())
        SetTopRowChecked(TopRow() + step);
}

// The edit repaints in its new colour only after a change of size.
void TLxStringGrid::ShowSearchEditColor(TColor color) {
    TRetEdit* edit = FSearchPanel->FindEdit();
    edit->SetColor(color);
    edit->SetWidth(edit->Width() + 1);
    edit->SetWidth(edit->Width() - 1);
}

void TLxStringGrid::SearchFooterEditChange(TObject*) {
    const String text = FSearchPanel->FindEdit()->Text();
    bool defaultSearch = true;
    if (OnSearchEditChange) OnSearchEditChange(this, text, defaultSearch);
    if (!defaultSearch || !FSearchFooter->AutoSearch()) return;
    const TCellFindOptions options = FooterFindOptions(true, false);
    if (text.empty()) {
        ShowSearchEditColor(clWindow);
        UnHighlightAll(false);
    } else {
        UnHighlightAll(false);
        FSearchPos = FindCellNotify(kNoCell, text, options);
        SearchFooterAction(text, FSearchPos.x, FSearchPos.y, saFindFirst);
        if (IsNoCell(FSearchPos)) {
            ShowSearchEditColor(clRed);
        } else {
            ShowSearchEditColor(clWindow);
            ScrollFoundCellInView();
            if (FSearchPanel->HighlightButton()->Down() || FSearchFooter->AlwaysHighLight())
                HighlightText(false, FSearchPanel->MatchCase()->Checked(), text);
        }
    }
    const Integer floating = FFloatingFooter->Visible() ? 2 : 0;
    KeepCurrentRowAboveSearchPanel(floating, 1 + floating);
}

void TLxStringGrid::ButtonSearch(bool backward) {
    const String text = FSearchPanel->FindEdit()->Text();
    if (!FSearchFooter->AutoSearch()) {
        if (text != FSearchFooter->LastSearch) FSearchPos = kNoCell;
        FSearchFooter->LastSearch = text;
    }
    FSearchPos = FindCellNotify(FSearchPos, text, FooterFindOptions(false, backward));
    const bool found = !IsNoCell(FSearchPos);
    const Integer floating = FFloatingFooter->Visible() ? 1 : 0;
    if (!backward && found) ScrollFoundCellInView();
    KeepCurrentRowAboveSearchPanel(floating, 2);
    if (backward && found) ScrollFoundCellInView();
    SearchFooterAction(text, FSearchPos.x, FSearchPos.y, backward ? saFindPrevious : saFindNext);
    FSearchPanel->Invalidate();
}

void TLxStringGrid::SearchFooterForward(TObject*) { ButtonSearch(false); }

void TLxStringGrid::SearchFooterBackward(TObject*) { ButtonSearch(true); }

void TLxStringGrid::SearchFooterHighlight(TObject*) {
    if (FSearchPanel->HighlightButton()->Down())
        HighlightText(false, FSearchPanel->MatchCase()->Checked(), FSearchPanel->FindEdit()->Text());
    else
        UnHighlightAll(false);
}

void TLxStringGrid::SearchFooterClose(TObject*) {
    if (OnSearchFooterClose) OnSearchFooterClose(this);
    FSearchFooter->SetVisible(false);
}

void TLxStringGrid::FocusSearchEdit() {
    if (FSearchPanel && FSearchPanel->FindEdit()->CanFocus()) FSearchPanel->FindEdit()->SetFocus();
}

// --- the panel

void TLxStringGrid::CreateSearchPanel() {
    FSearchPanel = new TSearchPanel(this);
    FSearchPanel->SetParent(this);
    FSearchPanel->SetAlign(alBottom);
    FSearchPanel->SetVisible(false);
    FSearchPanel->OnForwardClick = TNotifyEvent::Of<&TLxStringGrid::SearchFooterForward>(this);
    FSearchPanel->OnBackwardClick = TNotifyEvent::Of<&TLxStringGrid::SearchFooterBackward>(this);
    FSearchPanel->OnEditChange = TNotifyEvent::Of<&TLxStringGrid::SearchFooterEditChange>(this);
    FSearchPanel->OnHighlightClick = TNotifyEvent::Of<&TLxStringGrid::SearchFooterHighlight>(this);
    FSearchPanel->OnExitClick = TNotifyEvent::Of<&TLxStringGrid::SearchFooterClose>(this);
    FSearchPanel->OnCreated = TNotifyEvent::Of<&TLxStringGrid::SearchPanelCreated>(this);
    FSearchFooter->OnChange = TNotifyEvent::Of<&TLxStringGrid::UpdateSearchFooter>(this);
}

void TLxStringGrid::SearchPanelCreated(TObject*) {
    FSearchPanel->SetHeight(FSearchFooter->Visible() ? kSearchPanelHeight : 0);
    if (OnCreatedSearchFooter) OnCreatedSearchFooter(this);
}

void TLxStringGrid::AlignSearchPanel() {
    if (FSearchPanel && FSearchFooter->Visible()) Realign();
}

void TLxStringGrid::ApplySearchButtonLook() {
    TLxGridButton* const buttons[] = {FSearchPanel->PrevButton(), FSearchPanel->NextButton(),
                                      FSearchPanel->HighlightButton()};
    const TCellControlStyle style = FControlLook->ControlStyle();
    for (TLxGridButton* button : buttons) {
        if (style == csFlat) button->SetFlat(true);
        if (style == csClassic || ((style == csWinXP || style == csTheme) && !FAutoThemeAdapt)) button->SetFlat(false);
        if (FAutoThemeAdapt) {
            button->SetAutoThemeAdapt(true);
            button->SetFlat(true);
        }
    }
}

void TLxStringGrid::UpdateSearchFooter(TObject*) {
    if (Loading() || !FSearchPanel) return;
    TSearchFooter* footer = FSearchFooter;
    TSearchPanel* panel = FSearchPanel;
    // Hiding the footer, or a footer that always highlights, takes the highlights of its last search away.
    if ((panel->HighlightButton()->Down() && panel->Visible() && !footer->Visible()) || footer->AlwaysHighLight())
        UnHighlightAll(false);
    panel->SetColor(footer->Color());
    panel->SetColorTo(footer->ColorTo());
    panel->SetVisible(footer->Visible());
    panel->SetTexts(footer);
    panel->Font()->Assign(footer->Font());
    ApplySearchButtonLook();
    panel->HighlightButton()->SetVisible(footer->ShowHighLight());
    panel->CloseButton()->SetVisible(footer->ShowClose());
    panel->MatchCase()->SetVisible(footer->ShowMatchCase());
    panel->MatchCase()->SetTransparent(true);
    panel->PrevButton()->SetVisible(footer->ShowFindPrev());
    panel->NextButton()->SetVisible(footer->ShowFindNext());
    panel->Arrange();
    panel->SetHeight(footer->Visible() ? kSearchPanelHeight : 0);
    if (footer->Visible()) ScrollAboveSearchPanel();
}

// Alt with the marked letter of a visible, enabled search button runs that button's search.
void TLxStringGrid::CMDialogChar(TMessage& message) {
    message.Result = 0;
    if (!FSearchPanel || !FSearchFooter->Visible()) return;
    const Word key = MsgCharCode(message);
    const std::pair<TLxGridButton*, void (TLxStringGrid::*)(TObject*)> actions[] = {
        {FSearchPanel->NextButton(), &TLxStringGrid::SearchFooterForward},
        {FSearchPanel->PrevButton(), &TLxStringGrid::SearchFooterBackward},
        {FSearchPanel->HighlightButton(), &TLxStringGrid::SearchFooterHighlight}};
    for (const auto& [button, action] : actions) {
        if (!IsAccel(key, button->Caption())) continue;
        if (!button->Visible() || !button->Enabled()) return;
        // A click toggles the Highlight button before its handler; the accelerator does the same.
        if (button == FSearchPanel->HighlightButton()) button->SetDown(!button->Down());
        (this->*action)(this);
        message.Result = 1;
        return;
    }
}
