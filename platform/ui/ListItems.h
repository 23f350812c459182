// ListItems.h - TListControlItems, the Items of a list box or a combo box: a TStrings over the system
// window's list (through its LB_* or CB_* messages), kept in a string list of its own while the control
// has no window, and moved into the window when it is made and back when it goes.
#pragma once

#include <memory>

#include "platform/rtl/StringList.h"
#include "platform/ui/WinControl.h"

// The messages of one list kind.
struct TListMessages {
    UINT Count, TextLen, GetText, GetData, SetData, Add, Insert, Delete, Reset, GetCurSel, SetCurSel;
};
extern const TListMessages kListBoxMessages;
extern const TListMessages kComboBoxMessages;

class TListControlItems : public TStrings {
    HX_CLASS(TListControlItems, TStrings)
public:
    TListControlItems(TWinControl* control, const TListMessages& messages);
    ~TListControlItems() override;

    Integer Count() const override;
    String Get(Integer index) const override;
    // Keeps the item's object and the selection.
    void Put(Integer index, const String& text) override;
    TObject* GetObject(Integer index) const override;
    void PutObject(Integer index, TObject* object) override;
    Integer Add(const String& text) override;
    void Insert(Integer index, const String& text) override;
    void Delete(Integer index) override;
    void Clear() override;

    // The kept list sorts as the window would.
    void SetSorted(bool sorted) { FSaved->SetSorted(sorted); }
    // Called by the control right after its window is made, and right before it is destroyed.
    void MoveToWindow();
    void SaveFromWindow();
    // While kept apart the items stay in the own list although the control has a window (a window that
    // shows other items, as a virtual list box's does).
    void SetKeptApart(bool value) { FKeptApart = value; }
    bool KeptApart() const { return FKeptApart; }

protected:
    void SetUpdateState(bool updating) override;

private:
    bool InWindow() const { return !FKeptApart && FControl->HandleAllocated(); }
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // Answers the index the window gave, raising when it had no room.
    Integer Checked(LRESULT index) const;

    TWinControl* FControl;
    const TListMessages& FMessages;
    std::unique_ptr<TStringList> FSaved;  // the items while there is no window
    bool FKeptApart = false;
};
