// uDM.h - the data module: the one connection to the tester's database, the data set every query shares
// and its provider, which turns a result into a data packet for the table objects' client data sets.
// Showing the connection failure is the start-up's business: it installs the message hook below.
#pragma once

#include "platform/data/AdoDb.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

// Where the tester's records live: the SQLite file data\HX3720.db in the program's folder, whatever the
// current directory (a start from a shortcut or from another folder finds the same records).
String DataBaseFileName(const String& programFolder);
// The connection string that opens a database file, no password.
String DataBaseConnection(const String& fileName);

// Closes the connection, sets the connection to DataBaseFileName(TDM::ProgramFolder()) and opens it. On any
// failure the result is false and the error text "连接数据库失败！请检查数据库设置。", followed on a second line
// by the database file and whether it is missing; nothing is raised. A missing file is never made.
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
    // The program's folder the database is found in: the program block sets the class library's answer
    // (which tests replace); until then the folder of the program file. Ends with a delimiter.
    static void SetProgramFolder(const String& folder);
    static String ProgramFolder();

private:
    void Reopen(const WideString& statement);
};

// The process's data module, created and freed by the program block; every table object reaches it here.
extern TDM* DM;
// DM, or EInvalidOperation when the program block has not created it.
TDM& DataModule();
