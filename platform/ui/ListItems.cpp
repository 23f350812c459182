// ListItems.cpp - TListControlItems over the list messages; text crosses as UTF-16.
#include "platform/ui/ListItems.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL(TListControlItems)

const TListMessages kListBoxMessages{LB_GETCOUNT,     LB_GETTEXTLEN, LB_GETTEXT,      LB_GETITEMDATA,
                                     LB_SETITEMDATA,  LB_ADDSTRING,  LB_INSERTSTRING, LB_DELETESTRING,
                                     LB_RESETCONTENT, LB_GETCURSEL,  LB_SETCURSEL};
const TListMessages kComboBoxMessages{CB_GETCOUNT,     CB_GETLBTEXTLEN, CB_GETLBTEXT,    CB_GETITEMDATA,
                                      CB_SETITEMDATA,  CB_ADDSTRING,    CB_INSERTSTRING, CB_DELETESTRING,
                                      CB_RESETCONTENT, CB_GETCURSEL,    CB_SETCURSEL};

TListControlItems::TListControlItems(TWinControl* control, const TListMessages& messages)
    : FControl(control), FMessages(messages), FSaved(std::make_unique<TStringList>()) {
    // A list shows equal items as often as they were added, sorted or not.
    FSaved->SetDuplicates(dupAccept);
}

TListControlItems::~TListControlItems() = default;

LRESULT TListControlItems::Send(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return SendMessageW(FControl->Handle(), msg, wParam, lParam);
}

Integer TListControlItems::Checked(LRESULT index) const {
    if (index < 0) throw EOutOfResources("Not enough storage is available to add the item");
    return static_cast<Integer>(index);
}

Integer TListControlItems::Count() const {
    return InWindow() ? static_cast<Integer>(Send(FMessages.Count)) : FSaved->Count();
}

String TListControlItems::Get(Integer index) const {
    if (!InWindow()) return FSaved->Get(index);
    CheckIndex(index, Count());
    const auto length = Send(FMessages.TextLen, static_cast<WPARAM>(index));
    std::wstring wide(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    const auto copied = Send(FMessages.GetText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide.data()));
    return FromWin(wide.data(), static_cast<size_t>(std::max<LRESULT>(copied, 0)));
}

void TListControlItems::Put(Integer index, const String& text) {
    if (!InWindow()) {
        FSaved->Put(index, text);
        return;
    }
    const LRESULT selected = Send(FMessages.GetCurSel);
    TObject* object = GetObject(index);
    Delete(index);
    InsertObject(index, text, object);
    Send(FMessages.SetCurSel, static_cast<WPARAM>(selected));
}

TObject* TListControlItems::GetObject(Integer index) const {
    if (!InWindow()) return FSaved->GetObject(index);
    CheckIndex(index, Count());
    return reinterpret_cast<TObject*>(Send(FMessages.GetData, static_cast<WPARAM>(index)));
}

void TListControlItems::PutObject(Integer index, TObject* object) {
    if (!InWindow()) {
        FSaved->PutObject(index, object);
        return;
    }
    CheckIndex(index, Count());
    Send(FMessages.SetData, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(object));
}

Integer TListControlItems::Add(const String& text) {
    if (!InWindow()) return FSaved->Add(text);
    return Checked(Send(FMessages.Add, 0, reinterpret_cast<LPARAM>(ToWin(text).c_str())));
}

void TListControlItems::Insert(Integer index, const String& text) {
    if (!InWindow()) {
        FSaved->Insert(index, text);
        return;
    }
    CheckIndex(index, Count() + 1);
    Checked(Send(FMessages.Insert, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(ToWin(text).c_str())));
}

void TListControlItems::Delete(Integer index) {
    if (!InWindow()) {
        FSaved->Delete(index);
        return;
    }
    CheckIndex(index, Count());
    Send(FMessages.Delete, static_cast<WPARAM>(index));
}

void TListControlItems::Clear() {
    if (!InWindow()) {
        FSaved->Clear();
        return;
    }
    Send(FMessages.Reset);
}

void TListControlItems::MoveToWindow() {
    for (Integer i = 0; i < FSaved->Count(); ++i) {
        const Integer index = Checked(Send(FMessages.Add, 0, reinterpret_cast<LPARAM>(ToWin(FSaved->Get(i)).c_str())));
        Send(FMessages.SetData, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(FSaved->GetObject(i)));
    }
    FSaved->Clear();
}

void TListControlItems::SaveFromWindow() {
    FSaved->Clear();
    const Integer count = Count();
    for (Integer i = 0; i < count; ++i)
        FSaved->AddObject(Get(i), GetObject(i));
}

void TListControlItems::SetUpdateState(bool updating) {
    if (!InWindow()) return;
    Send(WM_SETREDRAW, !updating);
    if (!updating) FControl->Invalidate();
}
