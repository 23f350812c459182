// VirtualListBox.h - the virtual mode of the list box (styles lbVirtual and lbVirtualOwnerDraw): the window
// holds no items (LBS_NODATA) but a count (Count, LB_SETCOUNT), and every item is asked from the program
// when it is needed - its text through OnData, its object through OnDataObject, its index for a text
// through OnDataFind - so a list of any length costs only the rows on screen. TVirtualListItems is what
// Items is in that mode: it reads through those events and refuses to store anything; the list box's own
// items stay apart and come back when the style returns to a standard one.
#pragma once

#include "platform/rtl/StringList.h"
#include "platform/ui/WinControl.h"

class TCustomListBox;

using TLBGetDataEvent = TDelegate<void(TWinControl* Control, Integer Index, String& Data)>;
using TLBGetDataObjectEvent = TDelegate<void(TWinControl* Control, Integer Index, TObject*& DataObject)>;
using TLBFindDataEvent = TDelegate<Integer(TWinControl* Control, const String& FindString)>;

class TVirtualListItems : public TStrings {
    HX_CLASS(TVirtualListItems, TStrings)
public:
    explicit TVirtualListItems(TCustomListBox* listBox) : FListBox(listBox) {}

    // The count the program gave (Count of the list box); the window follows it.
    Integer Count() const override { return FCount; }
    void SetCount(Integer count);
    String Get(Integer index) const override;
    TObject* GetObject(Integer index) const override;
    // The program's answer (OnDataFind); -1 without one.
    Integer IndexOf(const String& text) const override;
    // A virtual list stores nothing: these raise EListError.
    void Put(Integer index, const String& text) override;
    void PutObject(Integer index, TObject* object) override;
    void Insert(Integer index, const String& text) override;
    void Delete(Integer index) override;
    // No items: the count becomes 0.
    void Clear() override { SetCount(0); }

    // Called by the list box right after its virtual window is made.
    void MoveToWindow();

private:
    [[noreturn]] static void Refuse();

    TCustomListBox* FListBox;
    Integer FCount = 0;
};
