// RecordWindowsFixtures.cpp - the fixtures' reach into the query window's editor controls, compiled apart
// from the grid's header.
#include "app/tests/RecordWindowsFixtures.h"

#include "editors/controls/kvComboBox.h"
#include "editors/controls/kvCurrencyEdit.h"

void QueryFormTest::Select(TkvComboBox* box, const String& item) {
    box->SetLookupItemIndex(box->Properties()->Items()->IndexOf(item));
}

void QueryFormTest::SetPageBox(const Variant& value) { Query->edtPage->WriteEditValue(value); }

String QueryFormTest::PageBoxText() const { return Query->edtPage->Text(); }

void QueryFormTest::StartPageEditing() {
    bool canEdit = true;
    Query->edtPage->OnEditing(Query->edtPage, canEdit);
}
