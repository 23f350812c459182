// RecordAnchors.cpp - the record windows' anchors: SQLite straight, a bare window of DrawText cells, and the
// export's workbook in the fewest automation calls.
#include "app/bench/RecordAnchors.h"

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <variant>
#include <vector>

#include <sqlite3.h>

#include "app/uRecordTexts.h"
#include "platform/data/JetSqlTranslator.h"
#include "platform/data/SqliteBackEnd.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ComObj.h"
#include "tools/benchkit/BenchFigures.h"
#include "tools/benchkit/BenchWindows.h"

namespace {

// --- rows as the engine holds them

using TValue = std::variant<std::monostate, sqlite3_int64, double, std::string>;
using TRow = std::vector<TValue>;

// The rows held as the program holds its result: packed one after another in one buffer, each value a kind
// byte and its bytes, rather than an object per value.
class TRows {
public:
    explicit TRows(std::vector<std::string> columns) : FColumns(std::move(columns)) {}

    const std::vector<std::string>& Columns() const { return FColumns; }
    size_t Count() const { return FStarts.size(); }

    void Add(sqlite3_stmt* statement) {
        FStarts.push_back(FBytes.size());
        for (int i = 0; i < int(FColumns.size()); ++i) {
            const int kind = sqlite3_column_type(statement, i);
            FBytes.push_back(char(kind));
            if (kind == SQLITE_INTEGER) Append(sqlite3_column_int64(statement, i));
            if (kind == SQLITE_FLOAT) Append(sqlite3_column_double(statement, i));
            if (kind == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                const int length = sqlite3_column_bytes(statement, i);
                Append(length);
                FBytes.append(text, size_t(length));
            }
        }
    }

    TRow Row(size_t index) const {
        TRow row;
        const char* at = FBytes.data() + FStarts[index];
        for (size_t i = 0; i < FColumns.size(); ++i) {
            const int kind = *at++;
            if (kind == SQLITE_INTEGER)
                row.emplace_back(Take<sqlite3_int64>(at));
            else if (kind == SQLITE_FLOAT)
                row.emplace_back(Take<double>(at));
            else if (kind == SQLITE_TEXT) {
                const int length = Take<int>(at);
                row.emplace_back(std::string(at, size_t(length)));
                at += length;
            } else
                row.emplace_back();
        }
        return row;
    }

private:
    template <typename T>
    void Append(T value) {
        FBytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    template <typename T>
    static T Take(const char*& at) {
        T value;
        std::memcpy(&value, at, sizeof value);
        at += sizeof value;
        return value;
    }

    std::vector<std::string> FColumns;
    std::string FBytes;
    std::vector<size_t> FStarts;
};

class TDatabase {
public:
    explicit TDatabase(const std::string& file) {
        if (sqlite3_open_v2(file.c_str(), &FDb, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file);
        MapDatabaseFile(FDb);
    }
    ~TDatabase() { sqlite3_close(FDb); }
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    TRows Read(const std::string& sql) const {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(FDb, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(FDb));
        const TScopeExit finalize([statement] { sqlite3_finalize(statement); });
        std::vector<std::string> columns;
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            columns.emplace_back(sqlite3_column_name(statement, i));
        TRows result(std::move(columns));
        while (sqlite3_step(statement) == SQLITE_ROW)
            result.Add(statement);
        return result;
    }

private:
    sqlite3* FDb = nullptr;
};

std::string AllRecordsSql() { return TranslateJetSql(LandingTestQueryAllSql(kBenchFilter)); }

// --- rows as records and record texts

Integer IntegerOf(const TValue& value) {
    if (const auto* number = std::get_if<sqlite3_int64>(&value)) return Integer(*number);
    return 0;
}

Single SingleOf(const TValue& value) {
    if (const auto* number = std::get_if<double>(&value)) return Single(*number);
    if (const auto* number = std::get_if<sqlite3_int64>(&value)) return Single(*number);
    return std::numeric_limits<Single>::quiet_NaN();
}

String TextOf(const TValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? Utf8ToAnsi(*text) : String();
}

using R = TLandingTestInfoRecord;
template <String R::*Field>
void SetText(R& record, const TValue& value) {
    record.*Field = TextOf(value);
}
template <Integer R::*Field>
void SetInteger(R& record, const TValue& value) {
    record.*Field = IntegerOf(value);
}
template <Single R::*Field>
void SetSingle(R& record, const TValue& value) {
    record.*Field = SingleOf(value);
}

struct TRecordField {
    const char* Name;
    void (*Set)(R&, const TValue&);
};
const TRecordField kRecordFields[] = {
    {"LT_Time", SetText<&R::LT_Time>},
    {"DeviceNO", SetText<&R::DeviceNO>},
    {"TestAdd", SetText<&R::TestAdd>},
    {"TestPerson", SetText<&R::TestPerson>},
    {"Shift", SetInteger<&R::Shift>},
    {"LoadTime", SetInteger<&R::LoadTime>},
    {"LineArea", SetInteger<&R::LineArea>},
    {"TestLine", SetInteger<&R::TestLine>},
    {"ResistivityA", SetSingle<&R::ResistivityA>},
    {"ResistivityB", SetSingle<&R::ResistivityB>},
    {"ResistivityC", SetSingle<&R::ResistivityC>},
    {"ResistivityD", SetSingle<&R::ResistivityD>},
    {"LenA", SetSingle<&R::LenA>},
    {"LenB", SetSingle<&R::LenB>},
    {"LenC", SetSingle<&R::LenC>},
    {"LenD", SetSingle<&R::LenD>},
};

// The record of each row from first, for count rows.
std::vector<R> RecordsOf(const TRows& rows, size_t first, size_t count) {
    std::vector<std::pair<size_t, const TRecordField*>> fields;
    for (const TRecordField& field : kRecordFields)
        for (size_t column = 0; column < rows.Columns().size(); ++column)
            if (CompareText(rows.Columns()[column], field.Name) == 0) fields.emplace_back(column, &field);
    std::vector<R> records(std::min(count, rows.Count() - std::min(first, rows.Count())));
    for (size_t i = 0; i < records.size(); ++i) {
        const TRow row = rows.Row(first + i);
        for (const auto& [column, field] : fields)
            field->Set(records[i], row[column]);
    }
    return records;
}

// The texts a record's row shows: its number, and the plain texts (the cross-section with its "2").
TRecordTexts RowTexts(const R& record, Int64 number) {
    TRecordTexts texts = RecordPlainTexts(record);
    texts[0] = IntToStr(number);
    texts[7] += "2";
    return texts;
}

// --- the bare window: a header row and the records' rows of plain texts in the record grid's columns

constexpr int kRowHeight = 23;  // the record grid's rows and their line

class TBareGrid {
public:
    TBareGrid() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &WindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = L"BareGrid";
        RegisterClassW(&windowClass);
        int width = 0;
        for (Integer columnWidth : kRecordWidths)
            width += columnWidth + 1;
        FWindow = CreateWindowExW(0, L"BareGrid", L"Bare grid", WS_POPUP | WS_VISIBLE, 0, 0, width, 21 * kRowHeight,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
        SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        FFont = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"宋体");
        for (Integer column = 0; column < kRecordColumns; ++column)
            FHeader[size_t(column)] = ToWide(kRecordHeaders[size_t(column)]);
        WaitPainted();
    }
    ~TBareGrid() {
        DestroyWindow(FWindow);
        DeleteObject(FFont);
    }
    TBareGrid(const TBareGrid&) = delete;
    TBareGrid& operator=(const TBareGrid&) = delete;

    HWND Handle() const { return FWindow; }
    // The rows to show from now on; the window paints them when it next handles its messages.
    void Show(const std::vector<TRecordTexts>& rows) {
        FRows.clear();
        for (const TRecordTexts& texts : rows) {
            std::array<std::wstring, kRecordColumns>& wide = FRows.emplace_back();
            for (size_t column = 0; column < texts.size(); ++column)
                wide[column] = ToWide(texts[column]);
        }
        InvalidateRect(FWindow, nullptr, TRUE);
    }

    std::function<void()> OnPosted;  // the posted WM_APP: the Query click's stand-in
    std::function<void()> OnEnter;

private:
    static std::wstring ToWide(const String& text) {
        const WideString wide = AnsiToWide(text);
        return std::wstring(wide.begin(), wide.end());
    }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* grid = reinterpret_cast<TBareGrid*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (grid && message == WM_PAINT) return grid->Paint(), 0;
        if (grid && message == WM_APP && grid->OnPosted) return grid->OnPosted(), 0;
        if (grid && message == WM_KEYDOWN && wParam == VK_RETURN && grid->OnEnter) return grid->OnEnter(), 0;
        return DefWindowProcW(window, message, wParam, lParam);
    }

    void Paint() {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(FWindow, &paint);
        HGDIOBJ oldFont = SelectObject(dc, FFont);
        SetBkMode(dc, TRANSPARENT);
        RECT header;
        GetClientRect(FWindow, &header);
        header.bottom = kRowHeight - 1;
        FillRect(dc, &header, GetSysColorBrush(COLOR_BTNFACE));
        PaintRow(dc, FHeader, 0);
        for (size_t i = 0; i < FRows.size(); ++i)
            PaintRow(dc, FRows[i], int(i + 1) * kRowHeight);
        SelectObject(dc, oldFont);
        EndPaint(FWindow, &paint);
    }

    // The row's cells and their lines below and to the right.
    static void PaintRow(HDC dc, const std::array<std::wstring, kRecordColumns>& texts, int top) {
        RECT cell{0, top, 0, top + kRowHeight - 1};
        for (size_t column = 0; column < texts.size(); ++column) {
            cell.right = cell.left + kRecordWidths[column];
            DrawTextW(dc, texts[column].c_str(), int(texts[column].size()), &cell,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            const POINT line[3] = {{cell.left, cell.bottom}, {cell.right, cell.bottom}, {cell.right, top - 1}};
            Polyline(dc, line, 3);
            cell.left = cell.right + 1;
        }
    }

    HWND FWindow = nullptr;
    HFONT FFont = nullptr;
    std::array<std::wstring, kRecordColumns> FHeader;
    std::vector<std::array<std::wstring, kRecordColumns>> FRows;
};

std::vector<TRecordTexts> PageTexts(const TRows& rows, size_t first, size_t count, Int64 firstNumber) {
    std::vector<TRecordTexts> texts;
    Int64 number = firstNumber;
    for (const R& record : RecordsOf(rows, first, count))
        texts.push_back(RowTexts(record, number++));
    return texts;
}

// --- late-bound calls with the members' ids looked up once

class TOleArg {
public:
    explicit TOleArg(long number) { FValue.vt = VT_I4, FValue.lVal = number; }
    explicit TOleArg(bool on) { FValue.vt = VT_BOOL, FValue.boolVal = on ? VARIANT_TRUE : VARIANT_FALSE; }
    explicit TOleArg(const std::wstring& text) {
        FValue.vt = VT_BSTR, FValue.bstrVal = SysAllocStringLen(text.data(), UINT(text.size()));
    }
    static TOleArg Currency(double value) {
        TOleArg arg(0L);
        arg.FValue.vt = VT_CY, arg.FValue.cyVal.int64 = LONGLONG(std::llround(value * 10000));
        return arg;
    }
    static TOleArg Array(SAFEARRAY* values) {
        TOleArg arg(0L);
        arg.FValue.vt = VT_ARRAY | VT_VARIANT, arg.FValue.parray = values;
        return arg;
    }
    ~TOleArg() { VariantClear(&FValue); }
    TOleArg(TOleArg&& other) noexcept : FValue(other.FValue) { other.FValue.vt = VT_EMPTY; }
    TOleArg(const TOleArg&) = delete;
    TOleArg& operator=(const TOleArg&) = delete;

    const VARIANT& Value() const { return FValue; }

private:
    VARIANT FValue{};
};

DISPID IdOf(IDispatch* object, const wchar_t* name) {
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
        throw std::runtime_error("no member " + WideToUtf8(reinterpret_cast<const char16_t*>(name)));
    return id;
}

// Calls the member with the arguments, first to last; answers the object a read or method gives back.
TComPtr<IDispatch> Call(IDispatch* object, DISPID member, WORD kind, std::initializer_list<const TOleArg*> args = {}) {
    std::vector<VARIANT> reversed;
    for (auto arg = std::rbegin(args); arg != std::rend(args); ++arg)
        reversed.push_back((*arg)->Value());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), kind == DISPATCH_PROPERTYPUT ? &put : nullptr, UINT(reversed.size()),
                      kind == DISPATCH_PROPERTYPUT ? 1U : 0U};
    VARIANT result;
    VariantInit(&result);
    const HRESULT called = object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &params,
                                          kind == DISPATCH_PROPERTYPUT ? nullptr : &result, nullptr, nullptr);
    if (FAILED(called)) throw std::runtime_error("automation call of member " + std::to_string(member) + " failed");
    if (result.vt == VT_DISPATCH) return TComPtr<IDispatch>::Attach(result.pdispVal);
    VariantClear(&result);
    return {};
}

void Put(IDispatch* object, DISPID member, const TOleArg& value) {
    Call(object, member, DISPATCH_PROPERTYPUT, {&value});
}
TComPtr<IDispatch> Get(IDispatch* object, DISPID member, std::initializer_list<const TOleArg*> args = {}) {
    return Call(object, member, DISPATCH_PROPERTYGET, args);
}

// Every record's texts as the export writes them, under the header row: an unmeasured channel's cell empty.
SAFEARRAY* SheetValues(const std::vector<R>& records) {
    SAFEARRAYBOUND bounds[2] = {{ULONG(records.size() + 1), 1}, {ULONG(kRecordColumns), 1}};
    SAFEARRAY* values = SafeArrayCreate(VT_VARIANT, 2, bounds);
    auto put = [values](LONG row, LONG column, const String& text) {
        LONG index[2] = {row, column};
        const WideString wide = AnsiToWide(text);
        const TOleArg arg(std::wstring(wide.begin(), wide.end()));
        SafeArrayPutElement(values, index, const_cast<VARIANT*>(&arg.Value()));
    };
    for (Integer column = 0; column < kRecordColumns; ++column)
        put(1, column + 1, kRecordHeaders[size_t(column)]);
    for (size_t n = 1; n <= records.size(); ++n) {
        const TRecordTexts texts = RowTexts(records[n - 1], Int64(n));
        for (Integer column = 0; column < kRecordColumns; ++column) {
            const bool resistivity = column >= 8 && column <= 11;
            if (!(resistivity && texts[size_t(column)].empty())) put(LONG(n + 1), column + 1, texts[size_t(column)]);
        }
    }
    return values;
}

void WriteWorkbook(const std::wstring& file, const std::vector<R>& records) {
    const TComPtr<IDispatch> app = CreateOleObject("Excel.Application");
    Put(app.Get(), IdOf(app.Get(), L"DisplayAlerts"), TOleArg(false));
    Put(app.Get(), IdOf(app.Get(), L"Visible"), TOleArg(false));
    const TComPtr<IDispatch> books = Get(app.Get(), IdOf(app.Get(), L"Workbooks"));
    const TOleArg one(1L);
    Call(books.Get(), IdOf(books.Get(), L"Add"), DISPATCH_METHOD, {&one});
    const TComPtr<IDispatch> book = Get(app.Get(), IdOf(app.Get(), L"ActiveWorkbook"));
    const TOleArg name(file);
    Call(book.Get(), IdOf(book.Get(), L"SaveAs"), DISPATCH_METHOD, {&name});
    const TComPtr<IDispatch> sheet = Get(app.Get(), IdOf(app.Get(), L"ActiveSheet"));
    const DISPID cellsId = IdOf(sheet.Get(), L"Cells");
    const TComPtr<IDispatch> all = Get(sheet.Get(), cellsId);
    const DISPID widthId = IdOf(all.Get(), L"ColumnWidth");
    Put(all.Get(), widthId, TOleArg(12L));
    Put(all.Get(), IdOf(all.Get(), L"HorizontalAlignment"), TOleArg(3L));
    const TOleArg two(2L);
    Put(Get(sheet.Get(), IdOf(sheet.Get(), L"Columns"), {&two}).Get(), widthId, TOleArg::Currency(17.5));
    Put(all.Get(), IdOf(all.Get(), L"NumberFormat"), TOleArg(std::wstring(L"@")));
    const TOleArg address(L"A1:P" + std::to_wstring(records.size() + 1));
    const TComPtr<IDispatch> block = Get(sheet.Get(), IdOf(sheet.Get(), L"Range"), {&address});
    Put(block.Get(), IdOf(block.Get(), L"Value"), TOleArg::Array(SheetValues(records)));
    // The cross-section's last "2" raised, a cell at a time: each text has its own length.
    DISPID charactersId = 0, fontId = 0, superscriptId = 0;
    const TOleArg areaColumn(8L), first(1L), raised(true);
    for (size_t n = 1; n <= records.size(); ++n) {
        const TOleArg row(long(n + 1)), start(long(RowTexts(records[n - 1], 0)[7].size()));
        const TComPtr<IDispatch> cell = Get(sheet.Get(), cellsId, {&row, &areaColumn});
        if (n == 1) charactersId = IdOf(cell.Get(), L"Characters");
        const TComPtr<IDispatch> characters = Get(cell.Get(), charactersId, {&start, &first});
        if (n == 1) fontId = IdOf(characters.Get(), L"Font");
        const TComPtr<IDispatch> font = Get(characters.Get(), fontId);
        if (n == 1) superscriptId = IdOf(font.Get(), L"Superscript");
        Put(font.Get(), superscriptId, raised);
    }
    Call(book.Get(), IdOf(book.Get(), L"Save"), DISPATCH_METHOD);
    const TOleArg discard(false);
    Call(book.Get(), IdOf(book.Get(), L"Close"), DISPATCH_METHOD, {&discard});
    Call(app.Get(), IdOf(app.Get(), L"Quit"), DISPATCH_METHOD);
}

}  // namespace

double RecordBytes(const std::string& databaseFile) {
    double bytes = 0;
    const TRows rows = TDatabase(databaseFile).Read(AllRecordsSql());
    for (size_t i = 0; i < rows.Count(); ++i)
        for (const TValue& value : rows.Row(i)) {
            if (const auto* text = std::get_if<std::string>(&value))
                bytes += double(Utf8ToAnsi(*text).size());
            else if (!std::holds_alternative<std::monostate>(value))
                bytes += 8;
        }
    return bytes;
}

int RunQueryAnchor(const std::string& databaseFile, int page, int pageSize) {
    const TDatabase database(databaseFile);
    TBareGrid grid;
    TRows held({});
    grid.OnPosted = [&] {
        held = database.Read(AllRecordsSql());
        grid.Show(PageTexts(held, 0, size_t(pageSize), 1));
    };
    const double result = SecondsOf([&] {
        PostMessageW(grid.Handle(), WM_APP, 0, 0);
        WaitPainted();
    });
    const Int64 first = Int64(page - 1) * pageSize;
    grid.OnEnter = [&] {
        const TRows rows =
            database.Read(AllRecordsSql() + " limit " + std::to_string(pageSize) + " offset " + std::to_string(first));
        grid.Show(PageTexts(rows, 0, rows.Count(), first + 1));
    };
    const double pageTime = SecondsOf([&] {
        PostMessageW(grid.Handle(), WM_KEYDOWN, VK_RETURN, 1);
        WaitPainted();
    });
    if (held.Count() < size_t(first + pageSize)) return 1;
    TellParent(result);
    TellParent(pageTime);
    return 0;
}

int RunExportAnchor(const std::string& databaseFile, const std::wstring& file) {
    const TRows rows = TDatabase(databaseFile).Read(AllRecordsSql());
    const std::vector<R> records = RecordsOf(rows, 0, rows.Count());
    if (FAILED(OleInitialize(nullptr))) return 1;
    const TScopeExit uninitialize([] { OleUninitialize(); });
    try {
        TellParent(SecondsOf([&] { WriteWorkbook(file, records); }));
    } catch (const std::exception& e) {
        std::printf("export anchor: %s\n", e.what());
        return 1;
    }
    return 0;
}
