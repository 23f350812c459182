// uDsClass.cpp - the table-object base and the key generator. The key is read and then written without a
// transaction: one instance of the program runs at a time and all of it on the UI thread.
#include "app/uDsClass.h"

#include <limits>

#include "app/uDM.h"
#include "app/uTableSql.h"
#include "platform/rtl/CodePage.h"

HX_CLASS_IMPL(TdsClass)

TdsClass::TdsClass(NativeInt owner) : Owner(owner), DataSet(std::make_unique<TClientDataSet>(nullptr)) {}

TdsClass::~TdsClass() = default;

bool TdsClass::Delete(const String&, String&) { return false; }

bool TdsClass::Insert(const TLandingTestInfoRecord&, String&) { return false; }

void TdsClass::Refresh() { DataSet->First(); }

Integer TdsClass::GetNewID() {
    try {
        TDataSet* last = DataModule().OpenQuery(AnsiToWide(IDSelectSql(TableName, KeyField)));
        Integer key = 1;
        String statement = IDInsertSql(TableName, KeyField);
        if (!last->IsEmpty()) {
            const Integer lastKey = last->FieldByName("ID_LastID")->AsInteger();
            // A damaged or foreign key table may hold the largest key: there is no next one to draw.
            if (lastKey == std::numeric_limits<Integer>::max()) throw Exception("编号已达到最大值。");
            key = lastKey + 1;
            statement = IDUpdateSql(TableName, KeyField, key);
        }
        Integer rowsAffected = 0;
        DataModule().ExecSQL(AnsiToWide(statement), rowsAffected);
        return key;
    } catch (const Exception& e) {
        throw Exception("获取编号过程中出现错误.\r\n" + e.Message());
    }
}
