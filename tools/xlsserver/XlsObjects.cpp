// XlsObjects.cpp - the automation objects. Workbooks are shared by the application's collection and the
// clients holding them; the collection is the application's, and a workbook reaches it weakly so that a
// client's last release of the application frees everything.
#include "tools/xlsserver/XlsObjects.h"

#include <algorithm>
#include <cwctype>
#include <memory>
#include <utility>

#include "platform/rtl/ScopeExit.h"
#include "tools/xlsserver/BiffWriter.h"
#include "tools/xlsserver/DispatchObject.h"
#include "tools/xlsserver/XlsBook.h"

namespace {

class TWorkbook;

struct TServerState {
    std::vector<TComPtr<TWorkbook>> Books;  // in order of opening; the last is the active one
    bool DisplayAlerts = true;
    bool Visible = false;
};

[[noreturn]] void Fail(const std::wstring& description) { throw EDispatchFault{DISP_E_EXCEPTION, description}; }

VARIANT TextVariant(const std::u16string& text) {
    VARIANT value;
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), UINT(text.size()));
    return value;
}

void SetResult(VARIANT* result, VARIANT value) {
    if (result)
        *result = value;
    else
        VariantClear(&value);
}

VARIANT BoolVariant(bool on) {
    VARIANT value;
    value.vt = VT_BOOL;
    value.boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
    return value;
}

// Alignment values clients pass: the named constants and the old 1-based codes in file order.
struct TAlignName {
    long Value;
    TXlsAlign Align;
};
constexpr TAlignName kAlignNames[] = {
    {1, TXlsAlign::General}, {-4131, TXlsAlign::Left},    {-4108, TXlsAlign::Center},   {-4152, TXlsAlign::Right},
    {5, TXlsAlign::Fill},    {-4130, TXlsAlign::Justify}, {7, TXlsAlign::CenterAcross}, {-4117, TXlsAlign::Distributed},
};

TXlsAlign AlignOf(long value) {
    if (value >= 1 && value <= 7) return TXlsAlign(value - 1);
    for (const TAlignName& name : kAlignNames)
        if (name.Value == value) return name.Align;
    Fail(L"Unknown horizontal alignment " + std::to_wstring(value));
}

long AlignValue(TXlsAlign align) {
    for (const TAlignName& name : kAlignNames)
        if (name.Align == align) return name.Value;
    return 1;
}

class TWorkbook : public TDispatchObject {
public:
    explicit TWorkbook(std::weak_ptr<TServerState> state) : FState(std::move(state)) {}

    std::vector<TXlsSheet> Sheets{TXlsSheet(u"Sheet1")};

protected:
    const std::vector<const wchar_t*>& Members() const override {
        static const std::vector<const wchar_t*> names{L"SaveAs", L"Save", L"Close"};
        return names;
    }
    enum : DISPID { kSaveAs = 1, kSave, kClose };

    void Call(DISPID id, const TDispatchCall& call, VARIANT*) override {
        if (call.IsPut()) NotSupported();
        switch (id) {
            case kSaveAs:
                FFileName = call.Text(0);
                return Save();
            case kSave:
                return Save();
            case kClose:
                return Close(call);
        }
    }

private:
    // Written beside the target first, so a failed write never leaves a half file in its place.
    void Save() {
        if (FFileName.empty()) Fail(L"The workbook has no file name yet; use SaveAs");
        const std::vector<uint8_t> bytes = XlsFileOf(Sheets);
        const std::wstring temporary = FFileName + L".saving";
        HANDLE file =
            CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) Fail(L"Cannot write " + FFileName);
        DWORD written = 0;
        const bool wrote =
            WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
        CloseHandle(file);
        if (wrote && MoveFileExW(temporary.c_str(), FFileName.c_str(), MOVEFILE_REPLACE_EXISTING)) return;
        DeleteFileW(temporary.c_str());
        Fail(L"Cannot write " + FFileName);
    }

    void Close(const TDispatchCall& call) {
        if (call.Has(1)) FFileName = call.Text(1);
        if (call.Has(0) && call.Bool(0)) Save();
        auto state = FState.lock();
        if (!state) return;
        TComPtr<TWorkbook> self(this);  // keeps this object alive while the collection lets it go
        std::erase(state->Books, self);
    }

    std::weak_ptr<TServerState> FState;
    std::wstring FFileName;
};

class TFont : public TDispatchObject {
public:
    TFont(TComPtr<TWorkbook> book, int row, int column, size_t start, size_t length)
        : FBook(std::move(book)), FRow(row), FColumn(column), FStart(start), FLength(length) {}

protected:
    const std::vector<const wchar_t*>& Members() const override {
        static const std::vector<const wchar_t*> names{L"Superscript"};
        return names;
    }

    // Reading answers whether every character of the run is raised.
    void Call(DISPID, const TDispatchCall& call, VARIANT* result) override {
        TXlsSheet& sheet = FBook->Sheets[0];
        if (call.IsPut())
            return sheet.SetSuperscript(FRow, FColumn, FStart, FLength,
                                        TDispatchCall::Converted(call.NewValue(), VT_BOOL).boolVal != VARIANT_FALSE);
        const TXlsCell* cell = sheet.CellAt(FRow, FColumn);
        bool raised = cell && FStart < cell->Superscript.size();
        for (size_t i = FStart; raised && i < cell->Superscript.size() && i - FStart < FLength; ++i)
            raised = cell->Superscript[i];
        SetResult(result, BoolVariant(raised));
    }

private:
    TComPtr<TWorkbook> FBook;
    int FRow, FColumn;
    size_t FStart, FLength;
};

class TCharacters : public TDispatchObject {
public:
    TCharacters(TComPtr<TWorkbook> book, int row, int column, size_t start, size_t length)
        : FBook(std::move(book)), FRow(row), FColumn(column), FStart(start), FLength(length) {}

protected:
    const std::vector<const wchar_t*>& Members() const override {
        static const std::vector<const wchar_t*> names{L"Font"};
        return names;
    }

    void Call(DISPID, const TDispatchCall& call, VARIANT* result) override {
        if (call.IsPut()) NotSupported();
        ReturnObject(result, TComPtr<IDispatch>(new TFont(FBook, FRow, FColumn, FStart, FLength)));
    }

private:
    TComPtr<TWorkbook> FBook;
    int FRow, FColumn;
    size_t FStart, FLength;
};

// A cell, a column, the whole sheet, or a block of cells (from the area's cell, rows by columns) that takes
// only a block of values.
class TRange : public TDispatchObject {
public:
    TRange(TComPtr<TWorkbook> book, TXlsArea area, int rows = 1, int columns = 1)
        : FBook(std::move(book)), FArea(area), FRows(rows), FColumns(columns) {}

protected:
    const std::vector<const wchar_t*>& Members() const override {
        static const std::vector<const wchar_t*> names{L"Value", L"ColumnWidth", L"HorizontalAlignment",
                                                       L"NumberFormat", L"Characters"};
        return names;
    }
    enum : DISPID { kValue = 1, kColumnWidth, kHorizontalAlignment, kNumberFormat, kCharacters };

    void Call(DISPID id, const TDispatchCall& call, VARIANT* result) override {
        if (IsBlock() && !(id == kValue && call.IsPut())) Fail(L"A block of cells takes only values");
        switch (id) {
            case kValue:
                if (IsBlock()) return PutBlock(call.NewValue());
                return call.IsPut() ? PutValue(call.NewValue()) : SetResult(result, GetValue());
            case kColumnWidth:
                return call.IsPut() ? Sheet().SetWidth(FArea, TDispatchCall::Converted(call.NewValue(), VT_R8).dblVal)
                                    : SetResult(result, WidthVariant());
            case kHorizontalAlignment:
                if (!call.IsPut()) return SetResult(result, LongVariant(AlignValue(Sheet().StyleOf(FArea).Align)));
                return ChangeStyle([align = AlignOf(TDispatchCall::Converted(call.NewValue(), VT_I4).lVal)](
                                       TXlsStyle& style) { style.Align = align; });
            case kNumberFormat:
                if (!call.IsPut()) return SetResult(result, TextVariant(Sheet().StyleOf(FArea).NumberFormat));
                return ChangeStyle([format = NewText(call)](TXlsStyle& style) { style.NumberFormat = format; });
            case kCharacters:
                return Characters(call, result);
        }
    }

private:
    TXlsSheet& Sheet() { return FBook->Sheets[0]; }

    bool IsBlock() const { return FRows > 1 || FColumns > 1; }

    void NeedCell() const {
        if (FArea.Kind != TXlsArea::TKind::Cell || IsBlock()) Fail(L"This member takes a single cell");
    }

    static std::u16string NewText(const TDispatchCall& call) {
        VARIANT text = TDispatchCall::Converted(call.NewValue(), VT_BSTR);
        std::u16string result(reinterpret_cast<const char16_t*>(text.bstrVal), SysStringLen(text.bstrVal));
        VariantClear(&text);
        return result;
    }

    static VARIANT LongVariant(long number) {
        VARIANT value;
        value.vt = VT_I4;
        value.lVal = number;
        return value;
    }

    VARIANT WidthVariant() {
        VARIANT value;
        value.vt = VT_R8;
        value.dblVal = Sheet().WidthOf(FArea.Column);
        return value;
    }

    void ChangeStyle(const std::function<void(TXlsStyle&)>& change) { Sheet().ChangeStyle(FArea, change); }

    void PutValue(const VARIANT& value) {
        NeedCell();
        PutCell(FArea.Row, FArea.Column, value);
    }

    void PutCell(int row, int column, const VARIANT& value) {
        VARIANT plain;
        VariantInit(&plain);
        VariantCopyInd(&plain, const_cast<VARIANT*>(&value));
        switch (plain.vt) {
            case VT_EMPTY:
            case VT_NULL:
                return Sheet().Clear(row, column);
            case VT_BSTR: {
                std::u16string text(reinterpret_cast<const char16_t*>(plain.bstrVal), SysStringLen(plain.bstrVal));
                VariantClear(&plain);
                return Sheet().SetText(row, column, std::move(text));
            }
            case VT_BOOL:
            case VT_DISPATCH:
            case VT_UNKNOWN:
            case VT_ERROR:
                VariantClear(&plain);
                throw EDispatchFault{DISP_E_TYPEMISMATCH, {}};
        }
        const double number = TDispatchCall::Converted(plain, VT_R8).dblVal;
        VariantClear(&plain);
        Sheet().SetNumber(row, column, number);
    }

    // A two-dimensional array of variants of the block's size, rows first; each element as one cell's value.
    void PutBlock(const VARIANT& value) {
        const VARIANT& array = value.vt == (VT_BYREF | VT_VARIANT) ? *value.pvarVal : value;
        SAFEARRAY* values = array.vt == (VT_ARRAY | VT_VARIANT)              ? array.parray
                            : array.vt == (VT_ARRAY | VT_VARIANT | VT_BYREF) ? *array.pparray
                                                                             : nullptr;
        if (!values) throw EDispatchFault{DISP_E_TYPEMISMATCH, {}};
        LONG rowLow = 0, rowHigh = -1, columnLow = 0, columnHigh = -1;
        if (SafeArrayGetDim(values) != 2 || FAILED(SafeArrayGetLBound(values, 1, &rowLow)) ||
            FAILED(SafeArrayGetUBound(values, 1, &rowHigh)) || FAILED(SafeArrayGetLBound(values, 2, &columnLow)) ||
            FAILED(SafeArrayGetUBound(values, 2, &columnHigh)) || rowHigh - rowLow + 1 != FRows ||
            columnHigh - columnLow + 1 != FColumns)
            Fail(L"The values are not an array of the range's rows and columns");
        for (int row = 0; row < FRows; ++row)
            for (int column = 0; column < FColumns; ++column) {
                LONG index[2] = {rowLow + row, columnLow + column};
                VARIANT element;
                VariantInit(&element);
                if (FAILED(SafeArrayGetElement(values, index, &element))) throw EDispatchFault{DISP_E_BADINDEX, {}};
                const TScopeExit clear([&element] { VariantClear(&element); });
                PutCell(FArea.Row + row, FArea.Column + column, element);
            }
    }

    VARIANT GetValue() {
        NeedCell();
        VARIANT value;
        VariantInit(&value);
        const TXlsCell* cell = Sheet().CellAt(FArea.Row, FArea.Column);
        if (cell && cell->Kind == TXlsCell::TKind::Text) return TextVariant(cell->Text);
        if (cell && cell->Kind == TXlsCell::TKind::Number) {
            value.vt = VT_R8;
            value.dblVal = cell->Number;
        }
        return value;
    }

    // Characters are counted from 1; a missing length runs to the end of the text.
    void Characters(const TDispatchCall& call, VARIANT* result) {
        NeedCell();
        if (call.IsPut()) NotSupported();
        const long start = call.Has(0) ? call.Long(0) : 1;
        const long length = call.Has(1) ? call.Long(1) : kXlsMaxText;
        if (start < 1 || length < 0) Fail(L"Characters start at 1 and have a length of 0 or more");
        ReturnObject(result, TComPtr<IDispatch>(
                                 new TCharacters(FBook, FArea.Row, FArea.Column, size_t(start - 1), size_t(length))));
    }

    TComPtr<TWorkbook> FBook;
    TXlsArea FArea;
    int FRows, FColumns;
};

class TWorksheet : public TDispatchObject {
public:
    explicit TWorksheet(TComPtr<TWorkbook> book) : FBook(std::move(book)) {}

protected:
    const std::vector<const wchar_t*>& Members() const override {
        static const std::vector<const wchar_t*> names{L"Cells", L"Columns", L"Range"};
        return names;
    }
    enum : DISPID { kCells = 1, kColumns, kRange };

    // Rows and columns are counted from 1; no index means the whole sheet.
    void Call(DISPID id, const TDispatchCall& call, VARIANT* result) override {
        if (call.IsPut()) NotSupported();
        if (id == kRange) return ReturnObject(result, RangeOf(call.Text(0)));
        TXlsArea area = TXlsArea::Sheet();
        if (id == kCells && call.Has(0))
            area = TXlsArea::OfCell(Index(call.Long(0), kXlsRows), Index(call.Long(1), kXlsColumns));
        if (id == kColumns && call.Has(0)) area = TXlsArea::OfColumn(Index(call.Long(0), kXlsColumns));
        ReturnObject(result, TComPtr<IDispatch>(new TRange(FBook, area)));
    }

private:
    static int Index(long oneBased, int count) {
        if (oneBased < 1 || oneBased > count) throw EDispatchFault{DISP_E_BADINDEX, {}};
        return int(oneBased - 1);
    }

    // "B3" or "A1:P20": a cell, or the block between two corner cells.
    TComPtr<IDispatch> RangeOf(const std::wstring& address) {
        const size_t colon = address.find(L':');
        const auto [row, column] = CellOf(address.substr(0, colon), address);
        const auto [lastRow, lastColumn] =
            colon == std::wstring::npos ? std::pair{row, column} : CellOf(address.substr(colon + 1), address);
        const int top = std::min(row, lastRow), left = std::min(column, lastColumn);
        return TComPtr<IDispatch>(new TRange(FBook, TXlsArea::OfCell(top, left), std::max(row, lastRow) - top + 1,
                                             std::max(column, lastColumn) - left + 1));
    }

    // A cell's 0-based row and column from its letters and digits.
    static std::pair<int, int> CellOf(const std::wstring& cell, const std::wstring& address) {
        size_t i = 0;
        long column = 0, row = 0;
        for (; i < cell.size() && std::iswalpha(cell[i]) && column <= kXlsColumns; ++i)
            column = column * 26 + (std::towupper(cell[i]) - L'A' + 1);
        const size_t digits = i;
        for (; i < cell.size() && std::iswdigit(cell[i]) && row <= kXlsRows; ++i)
            row = row * 10 + (cell[i] - L'0');
        if (digits == 0 || i == digits || i != cell.size() || column > kXlsColumns || row < 1 || row > kXlsRows)
            Fail(L"Not a range address: " + address);
        return {int(row - 1), int(column - 1)};
    }

    TComPtr<TWorkbook> FBook;
};

class TWorkbooks : public TDispatchObject {
public:
    explicit TWorkbooks(std::shared_ptr<TServerState> state) : FState(std::move(state)) {}

protected:
    const std::vector<const wchar_t*>& Members() const override {
        static const std::vector<const wchar_t*> names{L"Add", L"Count", L"Item"};
        return names;
    }
    enum : DISPID { kAdd = 1, kCount, kItem };

    // Add's template argument is accepted and ignored: every new workbook has one empty sheet.
    void Call(DISPID id, const TDispatchCall& call, VARIANT* result) override {
        if (call.IsPut()) NotSupported();
        switch (id) {
            case kAdd:
                FState->Books.push_back(TComPtr<TWorkbook>(new TWorkbook(FState)));
                return ReturnObject(result, TComPtr<IDispatch>(FState->Books.back().Get()));
            case kCount:
                return SetResult(result, CountVariant());
            case kItem: {
                const long index = call.Long(0);
                if (index < 1 || size_t(index) > FState->Books.size()) throw EDispatchFault{DISP_E_BADINDEX, {}};
                return ReturnObject(result, TComPtr<IDispatch>(FState->Books[size_t(index - 1)].Get()));
            }
        }
    }

private:
    VARIANT CountVariant() const {
        VARIANT value;
        value.vt = VT_I4;
        value.lVal = long(FState->Books.size());
        return value;
    }

    std::shared_ptr<TServerState> FState;
};

class TApplication : public TDispatchObject {
public:
    ~TApplication() override { FState->Books.clear(); }

protected:
    const std::vector<const wchar_t*>& Members() const override {
        static const std::vector<const wchar_t*> names{L"DisplayAlerts",  L"Visible",     L"Workbooks",
                                                       L"ActiveWorkbook", L"ActiveSheet", L"Quit"};
        return names;
    }
    enum : DISPID { kDisplayAlerts = 1, kVisible, kWorkbooks, kActiveWorkbook, kActiveSheet, kQuit };

    void Call(DISPID id, const TDispatchCall& call, VARIANT* result) override {
        if (call.IsPut() && id > kVisible) NotSupported();
        switch (id) {
            case kDisplayAlerts:
                return Flag(FState->DisplayAlerts, call, result);
            case kVisible:
                return Flag(FState->Visible, call, result);
            case kWorkbooks:
                return ReturnObject(result, TComPtr<IDispatch>(new TWorkbooks(FState)));
            case kActiveWorkbook:
                return ReturnObject(result, TComPtr<IDispatch>(ActiveBook().Get()));
            case kActiveSheet:
                return ReturnObject(result, TComPtr<IDispatch>(new TWorksheet(ActiveBook())));
            case kQuit:  // leaves without saving, as with alerts off
                FState->Books.clear();
                return;
        }
    }

private:
    static void Flag(bool& flag, const TDispatchCall& call, VARIANT* result) {
        if (call.IsPut())
            flag = TDispatchCall::Converted(call.NewValue(), VT_BOOL).boolVal != VARIANT_FALSE;
        else
            SetResult(result, BoolVariant(flag));
    }

    TComPtr<TWorkbook> ActiveBook() const {
        if (FState->Books.empty()) Fail(L"No workbook is open");
        return FState->Books.back();
    }

    std::shared_ptr<TServerState> FState = std::make_shared<TServerState>();
};

}  // namespace

TComPtr<IDispatch> NewXlsApplication() { return TComPtr<IDispatch>(new TApplication); }
