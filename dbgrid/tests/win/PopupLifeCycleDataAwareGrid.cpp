// The data-aware grid's cell editor and the lists it drops down, for the popup life-cycle test: the user shows
// the editor with F2 over the first record (being edited), drops the column's list down and moves in it to
// another entry; the grid's own changes (its editor, data set and column) join the changes every control meets.
#include <memory>

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/TestDataSets.h"
#include "dbgrid/tests/win/PopupLifeCycle.h"
#include "dbgrid/tools/DropDownWindowsGx.h"
#include "platform/data/Fields.h"
#include "platform/rtl/DateTime.h"
#include "tools/testing/PostedInput.h"

namespace popuplifecycle {

namespace {

// What the user sees of the cell the list was opened over, and every value written into its field that is not
// the one it held.
class TCellWitness : public TObject {
public:
    void Watch(TCustomDBGridGx* grid, TField* field) {
        FGrid = grid;
        FField = field;
        FStored = field->AsString();
        FSeen = field->EditText();
        FWrites.clear();
        Browsed = false;
        field->OnChange = TFieldNotifyEvent::Of<&TCellWitness::FieldChanged>(this);
    }
    // While the editor shows the cell it is read; once it shows another, the text it last showed there stands.
    String Value() {
        TDataSet* data = FGrid->DataSource()->DataSet();
        TDBGridInplaceEdit* editor = FGrid->GridEditor();
        const bool overCell = editor && data->Active() && data->RecNo() == 1 && FGrid->CurrentColumnField() == FField;
        if (overCell) FSeen = editor->Text();
        return FWrites + "|" + FSeen;
    }
    bool Browsed = false;  // the user has moved to another entry of the open list

private:
    void FieldChanged(TField* field) {
        if (field->AsString() != FStored) FWrites += field->AsString() + ";";
    }
    TCustomDBGridGx* FGrid = nullptr;
    TField* FField = nullptr;
    String FStored, FSeen, FWrites;
};

TCustomDBGridGx* GridOf(TStage& s) { return As<TCustomDBGridGx>(s.Control); }
TDataSet* DataOf(TStage& s) { return GridOf(s)->DataSource()->DataSet(); }
TColumnGx* ListColumnOf(TStage& s) { return GridOf(s)->Columns()->ColumnAt(0); }

// Records (ID, Name, CodeText looked up by ID in the codes, Day, Amount, Note), the first being edited; the grid
// shows the column of the list and the ID column.
TCustomDBGridGx* MakeGrid(TStage& s, const char* listField) {
    auto* codes = new TMemDataSet(s.Owner);
    MakeCodeList(*codes);
    auto* data = new TMemDataSet(s.Owner);
    const auto add = [data](TField* field, const char* name) {
        field->SetFieldName(name);
        if (field->DataType() == ftString) field->SetSize(10);
        field->SetDataSet(data);
    };
    add(new TIntegerField(data), "ID");
    add(new TStringField(data), "Name");
    auto* lookup = new TStringField(data);
    lookup->SetFieldKind(fkLookup);
    lookup->SetLookupDataSet(codes);
    lookup->SetKeyFields("ID");
    lookup->SetLookupKeyFields("Code");
    lookup->SetLookupResultField("Text");
    add(lookup, "CodeText");
    add(new TDateField(data), "Day");
    add(new TFloatField(data), "Amount");
    add(new TStringField(data), "Note");
    data->CreateDataSet();
    for (Integer i = 1; i <= 2; ++i) {
        data->Append();
        data->FieldByName("ID")->SetAsInteger(i);
        data->FieldByName("Name")->SetAsString(i == 1 ? "Apple" : "Banana");
        data->FieldByName("Day")->SetAsDateTime(EncodeDate(2026, 12, i));
        data->FieldByName("Amount")->SetAsFloat(2.5 * i);
        data->Post();
    }
    data->First();
    data->Edit();
    auto* source = new TDataSource(s.Owner);
    source->SetDataSet(data);
    auto* grid = Placed<TCustomDBGridGx>(s, 224);
    grid->SetHeight(52);
    grid->SetDataSource(source);
    grid->SetOptions(grid->Options() | Bit(gxEditing));
    grid->Columns()->Add()->SetFieldName(listField);
    grid->Columns()->Add()->SetFieldName("ID");
    return grid;
}

const std::vector<TChange>& GridChanges() {
    static const std::vector<TChange> changes = {
        {"its cell editor freed", [](TStage& s) { delete GridOf(s)->GridEditor(); }},
        {"its cell editor hidden", [](TStage& s) { GridOf(s)->SetEditorMode(false); }},
        {"its data set closed", [](TStage& s) { DataOf(s)->Close(); }},
        {"its record cancelled", [](TStage& s) { DataOf(s)->Cancel(); }},
        {"its record posted", [](TStage& s) { DataOf(s)->Post(); }},
        {"its data set scrolled", [](TStage& s) { DataOf(s)->Next(); }},
        {"its column removed", [](TStage& s) { GridOf(s)->Columns()->Delete(0); }},
        {"its column hidden", [](TStage& s) { ListColumnOf(s)->SetVisible(false); }},
        {"its column made read-only", [](TStage& s) { ListColumnOf(s)->SetReadOnly(true); }},
    };
    return changes;
}

struct TListSetup {
    const char* Name;
    const char* Field;
    std::function<void(TColumnGx*)> Prepare;
    std::function<void(TDBGridInplaceEdit*)> Drop;    // the editor shown and focused
    std::function<void(TDBGridInplaceEdit*)> Browse;  // to another entry than the cell's
};

TPopupKind CellEditorKind(const TListSetup& setup) {
    auto witness = std::make_shared<TCellWitness>();
    return {setup.Name,
            [witness, setup](TStage& s) -> TWinControl* {
                TCustomDBGridGx* grid = MakeGrid(s, setup.Field);
                if (setup.Prepare) setup.Prepare(grid->Columns()->ColumnAt(0));
                witness->Watch(grid, grid->DataSource()->DataSet()->FieldByName(setup.Field));
                return grid;
            },
            [witness, setup](TWinControl*) {
                PostedKey(VK_F2);
                auto* editor = dynamic_cast<TDBGridInplaceEdit*>(FindControl(GetFocus()));
                if (!editor) return;
                setup.Drop(editor);
                if (!editor->ListVisible() && !editor->MRUListOpen()) return;
                setup.Browse(editor);
                witness->Browsed = true;
            },
            [witness](TWinControl* c) {
                TDBGridInplaceEdit* editor = As<TCustomDBGridGx>(c)->GridEditor();
                return witness->Browsed && editor && (editor->ListVisible() || editor->MRUListOpen());
            },
            [witness](TWinControl*) { return witness->Value(); },
            [](TWinControl* c) { As<TCustomDBGridGx>(c)->SetReadOnly(true); },
            GridChanges()};
}

void DropByAltDown(TDBGridInplaceEdit*) { PressAltDown(nullptr); }
void NextEntry(TDBGridInplaceEdit*) { PostedKey(VK_DOWN); }

}  // namespace

std::vector<TPopupKind> DataAwareGridKinds() {
    const TListSetup setups[] = {
        {"grid cell's pick list", "Name",
         [](TColumnGx* c) { c->PickList()->SetText("Apple\r\nApricot\r\nBanana\r\n"); }, DropByAltDown, NextEntry},
        {"grid cell's lookup list", "CodeText", nullptr, DropByAltDown, NextEntry},
        // The calendar control of the test system takes no keys: the wheel over it moves the day.
        {"grid cell's calendar", "Day", nullptr, DropByAltDown,
         [](TDBGridInplaceEdit* e) {
             const RECT client = e->Calendar()->ClientRect();
             const POINT at = e->Calendar()->ClientToScreen(POINT{client.right / 2, client.bottom / 2});
             PostMessageW(e->Calendar()->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(at.x, at.y));
             Application->ProcessMessages();
         }},
        {"grid cell's calculator", "Amount", [](TColumnGx* c) { c->SetButtonStyle(cbsDropDown); }, DropByAltDown,
         [](TDBGridInplaceEdit*) { PostedChars("9"); }},
        // Backspace in an empty cell offers every text used before.
        {"grid cell's MRU list", "Note",
         [](TColumnGx* c) {
             c->MRUList()->SetActive(true);
             c->MRUList()->Items()->SetText("north\r\nsouth\r\n");
         },
         [](TDBGridInplaceEdit*) { PostedKey(VK_BACK); }, NextEntry},
    };
    std::vector<TPopupKind> kinds;
    for (const TListSetup& setup : setups)
        kinds.push_back(CellEditorKind(setup));
    return kinds;
}

}  // namespace popuplifecycle
