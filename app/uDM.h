// uDM.h - the data module: the one connection to the tester's database, the data set every query shares
// and its provider, which turns a result into a data packet for the table objects' client data sets.
// Showing the connection failure is the start-up's business: it installs the message hook below.
#pragma once

#include "platform/data/AdoDb.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

// The SQLite file data\HX3720.db under the current directory (not the program's folder), no password.
extern const char* const kDataBaseConnection;

// Closes the connection, sets kDataBaseConnection and opens it. On any failure the error text is
// "连接数据库失败！请检查数据库设置。" and the result false; nothing is raised.
bool ConnectDataBase(TADOConnection* connection, String& errorText);

class TDM : public TComponent {
    HX_CLASS(TDM, TComponent)
public:
    // Creates the components and runs DataModuleCreate, which connects.
    explicit TDM(TComponent* owner);

    TADOConnection* conDM;
    TADODataSet* dsData;
    TDataSetProvider* dpData;

    // Connects; a failure is shown with the message hook and creation goes on.
    void DataModuleCreate(TObject* sender);

    // Runs a statement that returns no rows. Engine errors propagate.
    void ExecSQL(const WideString& statement, Integer& rowsAffected);
    // Reopens the shared data set on the statement and answers the data packet of all its rows.
    void OpenData(const WideString& statement, Variant& packet);
    // Reopens the shared data set on the statement and answers it; the next query closes it again.
    TDataSet* OpenQuery(const WideString& statement);

    // How DataModuleCreate shows its failure: a message box with an OK button, no icon and the caption.
    // Without a hook nothing is shown.
    using TMessageHook = void (*)(const String& text, const String& caption);
    static void SetMessageHook(TMessageHook hook);

private:
    void Reopen(const WideString& statement);
};

// The process's data module, created and freed by the program block; every table object reaches it here.
extern TDM* DM;
// DM, or EInvalidOperation when the program block has not created it.
TDM& DataModule();
