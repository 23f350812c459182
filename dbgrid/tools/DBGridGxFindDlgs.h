// DBGridGxFindDlgs.h - the grid's find dialog: a text, the column to search (or all), how the text must
// match, the direction, and whether case and display format count; "&Find next" steps from match to
// match. One dialog serves the process; the unit start installs its show routine in the grid's hook.
#pragma once

#include <memory>

#include "dbgrid/columns/GridGxTypes.h"
#include "dbgrid/editors/DBCheckBoxGx.h"
#include "dbgrid/editors/DBComboBoxGx.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"

class TCustomDBGridGx;

class TDBGridGxFindDlg : public TForm {
    HX_CLASS(TDBGridGxFindDlg, TForm)
public:
    explicit TDBGridGxFindDlg(TComponent* owner);
    ~TDBGridGxFindDlg() override;
    static void Describe(TClassInfoBuilder& builder);

    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TDBComboBoxGx* cbText = nullptr;
    TDBComboBoxGx* cbFindIn = nullptr;
    TDBComboBoxGx* cbMatchinType = nullptr;
    TDBComboBoxGx* cbFindDirection = nullptr;
    TDBCheckBoxGx* cbCharCase = nullptr;
    TDBCheckBoxGx* cbUseFormat = nullptr;
    TButton* bFind = nullptr;
    TButton* bCancel = nullptr;

    void bFindClick(TObject* sender);
    void bCancelClick(TObject* sender);
    void cbFindInChange(TObject* sender);
    void cbTextChange(TObject* sender);
    void FormKeyDown(TObject* sender, Word& key, TShiftState shift);

    // Loads the grid's columns and the text; the search starts afresh at the grid's record.
    void Prepare(TCustomDBGridGx* grid, const String& text);
    TCustomDBGridGx* Grid() const { return FGrid; }
    // Runs one "&Find next"; true when a match was found (and made current), else the not-found box.
    bool FindNext(bool reverse);

private:
    bool Matches(TColumnGx* column) const;
    // Forward: next search column, past the last the next record; backward the other way.
    void Step(bool forward);

    TCustomDBGridGx* FGrid = nullptr;  // not owned
    TColumnsGxList FSearchColumns;
    Integer FColumnIndex = -1;
    bool FFirstTry = true;
};

// The routine the grid's hook calls (grid, initial text, modal).
void ShowFindDialog(TCustomDBGridGx* grid, const String& text, bool modal);
// The process's dialog (null before the first show).
TDBGridGxFindDlg* FindDialogInstance();
void StartFindDialogUnit();
