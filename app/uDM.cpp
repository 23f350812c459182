// uDM.cpp - the connection and the three statement operations. The connection opens when the module is
// created and stays open for the life of the process; the shared data set is reopened by every query.
#include "app/uDM.h"

#include <filesystem>
#include <vector>

#include "app/uPublic.h"
#include "app/uTesterDatabase.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FilePath.h"
#include "platform/rtl/FileUtils.h"

HX_CLASS_IMPL(TDM)

TDM* DM = nullptr;

namespace {

TDM::TMessageHook gMessageHook = nullptr;
String gProgramFolder;   // empty until the program block sets it
String gUserDataFolder;  // likewise

// The second line of a connection failure: which file, and whether it could not even be made.
String DataBaseFileLine(const String& fileName) {
    return (FileExists(fileName) ? "数据库文件：" : "无法创建数据库文件：") + fileName;
}

// No file, or an empty one (a copy that failed, a file made by hand): nothing of the records can be lost.
bool NoDataBase(const String& fileName) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(PathOf(fileName), error);
    return error ? !FileExists(fileName) : size == 0;
}

// A first start: the records' file with its tables, and the settings' folder beside the records' one. Only
// an empty file is replaced.
void MakeDataBase(const String& fileName) {
    CreateTesterDatabase(fileName, FileExists(fileName));
    ForceDirectories(WorkFolder(TDM::ProgramFolder(), TDM::UserDataFolder()) + "config");
}

// "表 LandingTestInfo" or "表 LandingTestInfo 的列 LenC、LenD", joined by "；".
String MissingText(const std::vector<TMissingTable>& missing) {
    String text;
    for (const TMissingTable& table : missing) {
        if (!text.empty()) text += "；";
        text += "表 " + table.Table;
        for (size_t i = 0; i < table.Columns.size(); ++i)
            text += (i == 0 ? " 的列 " : "、") + table.Columns[i];
    }
    return text;
}

}  // namespace

String WorkFolder(const String& programFolder, const String& userDataFolder) {
    if (userDataFolder.empty() || DirectoryExists(programFolder + "data")) return programFolder;
    return userDataFolder + "HX3720" + PathDelim;
}

String DataBaseFileName(const String& programFolder, const String& userDataFolder) {
    return WorkFolder(programFolder, userDataFolder) + "data" + PathDelim + "HX3720.db";
}

// The file name is quoted: a folder name may hold ";".
String DataBaseConnection(const String& fileName) {
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"" + fileName + "\";Persist Security Info=False";
}

TDM& DataModule() {
    if (!DM) throw EInvalidOperation("The data module has not been created");
    return *DM;
}

bool ConnectDataBase(TADOConnection* connection, String& errorText) {
    const String fileName = DataBaseFileName(TDM::ProgramFolder(), TDM::UserDataFolder());
    try {
        connection->SetConnected(false);
        if (NoDataBase(fileName)) MakeDataBase(fileName);
        connection->SetConnectionString(DataBaseConnection(fileName));
        connection->SetConnected(true);
        return true;
    } catch (const std::exception&) {
        errorText = "连接数据库失败！请检查数据库设置。\r" + DataBaseFileLine(fileName);
        return false;
    }
}

bool DataBaseComplete(String& errorText) {
    const String fileName = DataBaseFileName(TDM::ProgramFolder(), TDM::UserDataFolder());
    try {
        const std::vector<TMissingTable> missing = MissingTesterSchema(fileName);
        if (missing.empty()) return true;
        errorText = "数据库不完整，缺少" + MissingText(missing) + "。\r" + DataBaseFileLine(fileName) +
                    "\r程序将退出，该文件未作改动。";
    } catch (const std::exception&) {
        errorText = "连接数据库失败！请检查数据库设置。\r" + DataBaseFileLine(fileName);
    }
    return false;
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
    if (gMessageHook) gMessageHook(errorText + "\r数据库连接不正确，请联系系统开发方！", kAppCaption);
}

void TDM::ExecSQL(const WideString& statement, Integer& rowsAffected) {
    conDM->Execute(statement, rowsAffected, ExecuteNoRecords);
}

// The provider opens the closed set for the reading and closes it again, so the rows live on only in the packet.
void TDM::OpenData(const WideString& statement, Variant& packet) {
    SetStatement(statement);
    packet = dpData->Data();
}

TDataSet* TDM::OpenQuery(const WideString& statement) {
    SetStatement(statement);
    dsData->Open();
    return dsData;
}

void TDM::SetMessageHook(TMessageHook hook) { gMessageHook = hook; }

void TDM::SetProgramFolder(const String& folder) { gProgramFolder = folder; }

String TDM::ProgramFolder() { return gProgramFolder.empty() ? ExtractFilePath(ProgramFileName()) : gProgramFolder; }

void TDM::SetUserDataFolder(const String& folder) { gUserDataFolder = folder; }

String TDM::UserDataFolder() { return gUserDataFolder; }

void TDM::SetStatement(const WideString& statement) {
    if (dsData->Active()) dsData->Close();
    dsData->SetCommandText(statement);
}
