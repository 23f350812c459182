// uDM.cpp - the connection and the three statement operations. The connection opens when the module is
// created and stays open for the life of the process; the shared data set is reopened by every query.
#include "app/uDM.h"

#include "platform/rtl/Exceptions.h"

HX_CLASS_IMPL(TDM)

TDM* DM = nullptr;

const char* const kDataBaseConnection =
    "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=.\\data\\HX3720.db;Persist Security Info=False";

namespace {

TDM::TMessageHook gMessageHook = nullptr;

}  // namespace

TDM& DataModule() {
    if (!DM) throw EInvalidOperation("The data module has not been created");
    return *DM;
}

bool ConnectDataBase(TADOConnection* connection, String& errorText) {
    try {
        connection->SetConnected(false);
        connection->SetConnectionString(kDataBaseConnection);
        connection->SetConnected(true);
        return true;
    } catch (const Exception&) {
        errorText = "连接数据库失败！请检查数据库设置。";
        return false;
    }
}

TDM::TDM(TComponent* owner)
    : TComponent(owner),
      conDM(new TADOConnection(this)),
      dsData(new TADODataSet(this)),
      dpData(new TDataSetProvider(this)) {
    SetName("DM");
    conDM->SetName("conDM");
    conDM->SetLoginPrompt(false);
    conDM->SetMode(cmShareDenyNone);
    dsData->SetName("dsData");
    dsData->SetConnection(conDM);
    dpData->SetName("dpData");
    dpData->SetDataSet(dsData);
    DataModuleCreate(this);
}

void TDM::DataModuleCreate(TObject*) {
    String errorText;
    if (ConnectDataBase(conDM, errorText)) return;
    if (gMessageHook) gMessageHook(errorText + "\r数据库连接不正确，请联系系统开发方！", "接地成组测试仪1.0");
}

void TDM::ExecSQL(const WideString& statement, Integer& rowsAffected) {
    conDM->Execute(statement, rowsAffected, ExecuteNoRecords);
}

void TDM::OpenData(const WideString& statement, Variant& packet) {
    Reopen(statement);
    packet = dpData->Data();
}

TDataSet* TDM::OpenQuery(const WideString& statement) {
    Reopen(statement);
    return dsData;
}

void TDM::SetMessageHook(TMessageHook hook) { gMessageHook = hook; }

void TDM::Reopen(const WideString& statement) {
    if (dsData->Active()) dsData->Close();
    dsData->SetCommandText(statement);
    dsData->Open();
}
