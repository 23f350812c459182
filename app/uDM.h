// uDM.h - the data module: the one connection to the tester's database, the data set every query shares
// and its provider, which turns a result into a data packet for the table objects' client data sets.
// Showing the connection failure is the start-up's business: it installs the message hook below.
#pragma once

#include "platform/data/AdoDb.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

// The folder the program keeps what it writes in, whatever the current directory (a start from a shortcut
// or from another folder finds the same records): its records in data\, its settings in config\. A copy
// with a data folder beside it (unpacked from the zip, the build tree) keeps them in its own folder; the
// installed program, which has none, in HX3720\ of the user's data folder, which an upgrade and the
// uninstaller leave in place; without a user's data folder, the program's own folder. Both folders and
// the result end with a delimiter.
String WorkFolder(const String& programFolder, const String& userDataFolder);
// The records: the SQLite file data\HX3720.db in the work folder.
String DataBaseFileName(const String& programFolder, const String& userDataFolder);
// The connection string that opens a database file, no password.
String DataBaseConnection(const String& fileName);

// Closes the connection, sets the connection to DataBaseFileName(TDM::ProgramFolder(), TDM::UserDataFolder())
// and opens it; a missing or empty file is first made with its tables, its folder and the work folder's config
// folder (so that an installed program's first start also keeps its settings). On any failure the result is
// false and the error text "连接数据库失败！请检查数据库设置。", followed on a second line by the database file
// and whether it could not be made; nothing is raised.
bool ConnectDataBase(TADOConnection* connection, String& errorText);
// Whether the database file holds every table and column the program uses. If not, errorText names what it
// lacks and the file, and says the program ends; a file that cannot be read gives the connection failure's
// text. The file is only read.
bool DataBaseComplete(String& errorText);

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
    // Runs the statement on the shared data set and answers the data packet of all its rows; the set is left
    // closed, holding no copy of them.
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
    // The user's data folder an installed program keeps its records in: the program block sets it; empty
    // until then.
    static void SetUserDataFolder(const String& folder);
    static String UserDataFolder();

private:
    // Closes the shared data set and gives it the statement.
    void SetStatement(const WideString& statement);
};

// The process's data module, created and freed by the program block; every table object reaches it here.
extern TDM* DM;
// DM, or EInvalidOperation when the program block has not created it.
TDM& DataModule();
