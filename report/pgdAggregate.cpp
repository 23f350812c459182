// pgdAggregate.cpp - collecting aggregate calls from memo texts, accumulating and reading them.
#include "report/pgdAggregate.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarArrays.h"
#include "platform/rtl/VarOps.h"
#include "report/pgdBands.h"
#include "report/pgdMemoView.h"
#include "report/pgdPages.h"
#include "report/pgdReport.h"
#include "report/pgdUtils.h"

HX_CLASS_IMPL(TpgdAggregateItem)
HX_CLASS_IMPL(TpgdAggregateList)

namespace {

// A report variable may hold an expression naming another variable; a circle of them must end.
constexpr Integer kMaxScanDepth = 32;

bool InSkipSet(char c) {
    const Byte b = Byte(c);
    if (b >= 128) return false;
    if (b >= 1 && b <= 31) return true;
    if (c >= '0' && c <= '9') return true;
    return String(" !#$%&*+,-./=[]^|").find(c) != String::npos;
}

bool InStopSet(char c) {
    const Byte b = Byte(c);
    if (b >= 128) return false;
    if (b >= 1 && b <= 31) return true;
    return String(" !#$%&(*+,-./=[]^|").find(c) != String::npos;
}

// The index of the character that closes the pair opened at text[open]; text.size() when none does.
size_t MatchingClose(const String& text, size_t open, char opening, char closing) {
    Integer depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == opening) ++depth;
        if (text[i] == closing && --depth == 0) return i;
    }
    return text.size();
}

// Splits the arguments of a call whose "(" is at text[open]; end receives the index of the closing
// parenthesis (text.size() when the text ends first).
std::vector<String> SplitArguments(const String& text, size_t open, size_t& end) {
    std::vector<String> arguments(1);
    Integer depth = 0;
    bool quoted = false;
    end = text.size();
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'') {
            quoted = !quoted;
        } else if (!quoted && c == '(') {
            if (++depth == 1) continue;
        } else if (!quoted && c == ')') {
            if (--depth == 0) {
                end = i;
                break;
            }
        } else if (!quoted && c == ',' && depth == 1) {
            arguments.emplace_back();
            continue;
        }
        arguments.back() += c;
    }
    for (String& argument : arguments) argument = Trim(argument);
    return arguments;
}

bool IsAggregateName(const String& upper) {
    return upper == "SUM" || upper == "MIN" || upper == "MAX" || upper == "AVG" || upper == "COUNT";
}

// The band and its chain of child bands.
template <class F>
void ForBandChain(TpgdBand* band, F&& visit) {
    for (TpgdBand* b = band; b; b = b->Child()) visit(b);
}

}  // namespace

TpgdAggregateKind AggregateKindOf(const String& functionName) {
    const String upper = UpperCase(Trim(functionName));
    if (upper == "SUM") return agSum;
    if (upper == "AVG") return agAvg;
    if (upper == "MIN") return agMin;
    if (upper == "MAX") return agMax;
    return agCount;
}

// --- TpgdAggregateItem ---

void TpgdAggregateItem::Reset(bool keepRunningTotal) {
    if (keepRunningTotal && RunningTotal && Count != 0) return;
    Count = 0;
    Value = Null;
    ColumnValues = Null;
    ColumnCounts = Null;
}

void TpgdAggregateItem::Combine(Variant& accumulated, const Variant& v) const {
    if (VarIsNull(accumulated) || VarIsEmpty(accumulated)) {
        accumulated = v;
        return;
    }
    if (VarIsNull(v)) return;
    switch (Kind) {
        case agSum:
        case agAvg: accumulated = accumulated + v; break;
        case agMin:
            if (v < accumulated) accumulated = v;
            break;
        case agMax:
            if (v > accumulated) accumulated = v;
            break;
        case agCount: break;
    }
}

void TpgdAggregateItem::AddValue() {
    if (!DataBand || !(DataBand->Visible() || CountInvisible)) return;
    Report->CurrentObjectName = MemoName;
    Variant v = Null;
    if (Kind != agCount) Report->EvaluateExpression(Expression, nullptr, v);
    if (VarType(v) == varBoolean && v.AsBoolean()) v = Integer(1);
    const bool counts = Kind != agAvg || !VarIsNull(v);
    if (VColumn >= 1) {
        if (VarIsNull(ColumnValues)) {
            ColumnValues = VarArrayCreate({0, kMaxVColumn}, varVariant);
            ColumnCounts = VarArrayCreate({0, kMaxVColumn}, varVariant);
            for (Integer i = 0; i <= kMaxVColumn; ++i) {
                VarArrayPut(ColumnValues, Null, {i});
                VarArrayPut(ColumnCounts, Integer(0), {i});
            }
        }
        // Columns beyond the arrays are not counted rather than failing the build.
        if (VColumn > kMaxVColumn) return;
        if (counts) VarArrayPut(ColumnCounts, VarArrayGet(ColumnCounts, {VColumn}).AsInteger() + 1, {VColumn});
        Variant column = VarArrayGet(ColumnValues, {VColumn});
        Combine(column, v);
        VarArrayPut(ColumnValues, column, {VColumn});
    } else if (Keeping) {
        if (counts) ++KeepCount;
        Combine(KeepValue, v);
    } else {
        SavedCount = Count;
        SavedValue = Value;
        if (counts) ++Count;
        Combine(Value, v);
    }
}

Variant TpgdAggregateItem::Result() const {
    Variant value = Value;
    Integer count = Count;
    if (!VarIsNull(ColumnValues)) {
        if (VColumn < 0 || VColumn > kMaxVColumn) return Null;
        value = VarArrayGet(ColumnValues, {VColumn});
        count = VarArrayGet(ColumnCounts, {VColumn}).AsInteger();
    }
    switch (Kind) {
        case agAvg:
            if (VarIsNull(value) || count == 0) return Null;
            return Variant(value.AsDouble() / double(count));
        case agCount: return count;
        default: return value;
    }
}

void TpgdAggregateItem::StartKeep() {
    if (!InPageFooter || Keeping) return;
    Keeping = true;
    KeepCount = 0;
    KeepValue = Null;
}

void TpgdAggregateItem::EndKeep() {
    if (!InPageFooter || !Keeping) return;
    Keeping = false;
    Count += KeepCount;
    if (VarIsNull(KeepValue)) return;
    // A kept value meeting no value yet is taken over, as the first addition would be.
    if (VarIsNull(Value) || VarIsEmpty(Value)) {
        Value = KeepValue;
        return;
    }
    switch (Kind) {
        case agMin:
            if (KeepValue < Value) Value = KeepValue;
            break;
        case agMax:
            if (KeepValue > Value) Value = KeepValue;
            break;
        default: Value = Value + KeepValue; break;
    }
}

// --- TpgdAggregateList ---

TpgdAggregateList::TpgdAggregateList(TpgdReport* report) : FReport(report), FItems(new TList) {}

TpgdAggregateList::~TpgdAggregateList() {
    Clear();
    delete FItems;
}

void TpgdAggregateList::Clear() {
    for (Integer i = 0; i < Count(); ++i) delete Items(i);
    FItems->Clear();
}

void TpgdAggregateList::AddItems(TpgdReportPage* page) {
    for (TList* list : {page->HorizontalDataBands(), page->VerticalDataBands()})
        for (Integer i = 0; i < list->Count(); ++i) ScanDataBand(static_cast<TpgdBand*>(list->Items(i)));
    if (page->HorizontalDataBands()->Count() == 0) return;
    auto* first = static_cast<TpgdBand*>(page->HorizontalDataBands()->Items(0));
    for (TClass cls : {TpgdPageFooter::StaticClass(), TpgdColumnFooter::StaticClass(), TpgdReportSummary::StaticClass()})
        ScanBandChain(dynamic_cast<TpgdBand*>(page->FindBand(cls)), first);
}

void TpgdAggregateList::ScanDataBand(TpgdBand* dataBand) {
    ScanBandChain(dataBand->Footer, dataBand);
    if (dataBand->Group)
        for (Integer i = 0; i < dataBand->Group->SubBands()->Count(); ++i)
            ScanBandChain(static_cast<TpgdBand*>(dataBand->Group->SubBands()->Items(i))->Footer, dataBand);
    for (Integer i = 0; i < dataBand->SubBands()->Count(); ++i)
        ScanDataBand(static_cast<TpgdBand*>(dataBand->SubBands()->Items(i)));
    if (dataBand->Vertical()) ScanBandChain(dataBand, dataBand);
}

void TpgdAggregateList::ScanBandChain(TpgdBand* band, TpgdBand* dataBand) {
    ForBandChain(band, [&](TpgdBand* b) {
        for (Integer i = 0; i < b->ObjectCount(); ++i)
            if (auto* memo = dynamic_cast<TpgdCustomMemoView*>(b->ObjectAt(i))) ScanMemo(memo, dataBand);
    });
}

void TpgdAggregateList::ScanMemo(TpgdCustomMemoView* memo, TpgdBand* dataBand) {
    if (!memo->AllowExpressions()) return;
    const String text = WideToAnsi(memo->GetMemoText());
    const String& delimiters = memo->ExpressionDelimiters();
    const size_t comma = delimiters.find(',');
    const String open = delimiters.substr(0, comma);
    const String close = comma == String::npos ? String() : delimiters.substr(comma + 1);
    if (open.empty() || close.empty()) return;
    Integer position = 1;
    while (true) {
        const size_t found = text.find(open, size_t(position - 1));
        if (found == String::npos) return;
        const Integer at = Integer(found) + 1;
        Integer start = at, endPos = 0;
        String expression;
        ExtractBracketedText(text, open, close, start, endPos, expression);
        if (endPos < at) return;
        ScanExpression(expression, memo, dataBand, 0);
        position = endPos + 1;
    }
}

bool TpgdAggregateList::ScanVariable(const String& name, TpgdCustomMemoView* memo, TpgdBand* dataBand, Integer depth) {
    const Integer index = FReport->Variables()->IndexOfVariable(name);
    if (index < 0) return false;
    const Variant& value = FReport->Variables()->GetVariableItem(index)->Value();
    if (depth < kMaxScanDepth) ScanExpression(VarIsNull(value) ? String() : VarToStr(value), memo, dataBand, depth + 1);
    return true;
}

void TpgdAggregateList::ScanExpression(const String& text, TpgdCustomMemoView* memo, TpgdBand* dataBand, Integer depth) {
    if (ScanVariable(text, memo, dataBand, depth)) return;
    TpgdDataSet* dataSet;
    String field;
    FReport->ParseDataField(text, dataSet, field);
    if (dataSet && !field.empty()) return;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && InSkipSet(text[i])) ++i;
        if (i >= text.size()) return;
        const char c = text[i];
        if (c == '\'' || c == '"') {
            const size_t close = text.find(c, i + 1);
            i = close == String::npos ? text.size() : close + 1;
        } else if (c == '(' || c == '<') {
            const size_t close = MatchingClose(text, i, c, c == '(' ? ')' : '>');
            if (depth < kMaxScanDepth) ScanExpression(text.substr(i + 1, close - i - 1), memo, dataBand, depth + 1);
            i = close + 1;
        } else {
            const size_t start = i;
            do ++i;
            while (i < text.size() && !InStopSet(text[i]));
            const String token = text.substr(start, i - start);
            if (!IsAggregateName(UpperCase(token))) {
                ScanVariable(token, memo, dataBand, depth);
            } else if (i < text.size() && text[i] == '(') {
                size_t end;
                SplitArguments(text, i, end);
                const size_t last = end < text.size() ? end + 1 : text.size();
                AddItem(text.substr(start, last - start), memo, dataBand);
                i = last;
            }
        }
    }
}

void TpgdAggregateList::AddItem(const String& callText, TpgdCustomMemoView* memo, TpgdBand* dataBand) {
    auto item = std::make_unique<TpgdAggregateItem>();
    const size_t paren = callText.find('(');
    item->Kind = AggregateKindOf(callText.substr(0, paren));
    size_t end;
    std::vector<String> arguments = SplitArguments(callText, paren, end);
    arguments.resize(3);
    const bool count = item->Kind == agCount;
    const String& bandName = count ? arguments[0] : arguments[1];
    const String& flagsText = count ? arguments[1] : arguments[2];
    if (!count) item->Expression = arguments[0];
    if (!bandName.empty()) item->DataBand = dynamic_cast<TpgdBand*>(FReport->FindObject(bandName));
    const Integer flags = flagsText.empty() ? 0 : StrToInt(flagsText);
    item->CountInvisible = (flags & kAggregateCountInvisible) != 0;
    item->RunningTotal = (flags & kAggregateRunningTotal) != 0;
    if (!item->DataBand) item->DataBand = dataBand;
    item->Report = FReport;
    item->ParentBand = dynamic_cast<TpgdBand*>(memo->Parent());
    auto* home = dynamic_cast<TpgdBand*>(memo->HomeBand);
    if (item->ParentBand && item->ParentBand->Vertical() && home &&
        (home->Is<TpgdReportSummary>() || home->Is<TpgdPageFooter>() || home->Is<TpgdFooter>() ||
         home->Is<TpgdGroupFooter>()))
        item->ParentBand = home;
    item->InPageFooter = item->ParentBand && item->ParentBand->Is<TpgdPageFooter>();
    item->CallText = Trim(callText);
    item->MemoName = memo->Name();
    item->Reset();
    FItems->Add(item.release());
}

void TpgdAggregateList::AddAggregateValue(TpgdBand* dataBand, Integer vColumn) {
    for (Integer i = 0; i < Count(); ++i) {
        TpgdAggregateItem* item = Items(i);
        if (item->DataBand != dataBand) continue;
        item->VColumn = vColumn;
        item->AddValue();
    }
}

void TpgdAggregateList::DeleteValue(TpgdBand* dataBand) {
    for (Integer i = 0; i < Count(); ++i)
        if (Items(i)->DataBand == dataBand) Items(i)->DeleteValue();
}

void TpgdAggregateList::GetValue(TpgdBand* aggregateBand, Integer vColumn, const String& functionName,
                                 const String& expression, TpgdBand* dataBand, Integer flags, Variant& result) {
    result = Null;
    const TpgdAggregateKind kind = AggregateKindOf(functionName);
    const String trimmed = Trim(expression);
    for (Integer i = 0; i < Count(); ++i) {
        TpgdAggregateItem* item = Items(i);
        if (item->ParentBand != aggregateBand || item->Kind != kind || !AnsiSameText(item->Expression, trimmed)) continue;
        if (dataBand && item->DataBand != dataBand) continue;
        if (item->CountInvisible != ((flags & kAggregateCountInvisible) != 0)) continue;
        if (item->RunningTotal != ((flags & kAggregateRunningTotal) != 0)) continue;
        item->VColumn = vColumn;
        result = item->Result();
        if (VarIsNull(result)) result = Integer(0);
        return;
    }
}

void TpgdAggregateList::ResetAggregates(TpgdBand* band) {
    for (Integer i = 0; i < Count(); ++i)
        if (Items(i)->ParentBand == band) Items(i)->Reset();
}

void TpgdAggregateList::StartKeep() {
    for (Integer i = 0; i < Count(); ++i) Items(i)->StartKeep();
}

void TpgdAggregateList::EndKeep() {
    for (Integer i = 0; i < Count(); ++i) Items(i)->EndKeep();
}

void TpgdAggregateList::ClearValues() {
    for (Integer i = 0; i < Count(); ++i) Items(i)->Reset(false);
}
