// Filter.cpp - filter conditions and the joining of their results.
#include "grid/data/Filter.h"

#include "celltext/LxFilter.h"
#include "celltext/LxUtil.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"

HX_CLASS_IMPL_DESCRIBED(TFilterData)
HX_CLASS_IMPL(TFilter)

namespace {

// Whether part occurs in text from the start of a whole character: a trail byte of code page 936 starts
// none, so a letter never matches the second half of a Chinese character.
bool ContainsLiteral(const String& text, const String& part, bool caseSensitive) {
    const String haystack = caseSensitive ? text : AnsiUpperCase(text);
    const String needle = caseSensitive ? part : AnsiUpperCase(part);
    for (size_t at = 0; at + needle.size() <= haystack.size();
         at += IsLeadByte(Byte(haystack[at])) && at + 1 < haystack.size() ? 2 : 1)
        if (haystack.compare(at, needle.size(), needle) == 0) return true;
    return false;
}

}  // namespace

void TFilterData::Describe(TClassInfoBuilder& b) {
    using F = TFilterData;
    b.Property("Column", &F::Column, &F::Column).Default(0);
    b.Property("Condition", &F::Condition, &F::Condition);
    b.Property("CaseSensitive", &F::CaseSensitive, &F::CaseSensitive).Default(true);
    b.Property("Data", &F::Data, &F::Data).Default(fcVirtual);
    b.Property("Prefix", &F::Prefix, &F::Prefix);
    b.Property("Suffix", &F::Suffix, &F::Suffix);
    b.Property("Operation", &F::Operation, &F::Operation).Default(foSHORT);
}

void TFilterData::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TFilterData*>(source);
    if (!from) return inherited::Assign(source);
    Column = from->Column;
    Condition = from->Condition;
    CaseSensitive = from->CaseSensitive;
    Data = from->Data;
    Prefix = from->Prefix;
    Suffix = from->Suffix;
    Operation = from->Operation;
    FContainsText = from->FContainsText;
    FContainsPattern = from->FContainsPattern;
}

void TFilterData::SetContainsText(const String& text) {
    const String pattern = "*" + text + "*";
    Condition = FContainsPattern = pattern.find(' ') != String::npos ? "\"" + pattern + "\"" : pattern;
    FContainsText = text;
}

bool TFilterData::Matches(const String& text) const {
    if (Data == fcRow) return ContainsLiteral(text, Condition, false);
    String value = text;
    if (!Prefix.empty() && value.rfind(Prefix, 0) == 0) value.erase(0, Prefix.size());
    const size_t suffixAt = Suffix.empty() ? String::npos : value.find(Suffix);
    if (suffixAt != String::npos && suffixAt + Suffix.size() == value.size()) value.resize(suffixAt);
    if (Condition.empty()) return true;
    if (!FContainsPattern.empty() && Condition == FContainsPattern)
        return ContainsLiteral(value, FContainsText, CaseSensitive);
    try {
        return MatchFilterCondition(Condition, value, CaseSensitive);
    } catch (const Exception&) {
        return false;
    }
}

TFilterData* TFilter::ColumnFilter(Integer col) {
    for (Integer i = 0; i < Count(); ++i)
        if (GetItem(i)->Column == col) return GetItem(i);
    TFilterData* item = Add();
    item->Column = col;
    return item;
}

void TFilter::RemoveColumnFilter(Integer col) {
    for (Integer i = Count() - 1; i >= 0; --i)
        if (GetItem(i)->Column == col) Delete(i);
    if (OnColumnFilterRemoved) OnColumnFilterRemoved(this, col);
}

bool TFilter::HasColumnFilter(Integer col) const {
    for (Integer i = 0; i < Count(); ++i)
        if (GetItem(i)->Column == col) return true;
    return false;
}

bool TFilter::MatchRow(const std::function<String(const TFilterData&)>& textOf) const {
    bool result = true;
    for (Integer i = 0; i < Count(); ++i) {
        const TFilterData& item = *GetItem(i);
        const bool match = item.Matches(textOf(item));
        switch (item.Operation) {
            case foSHORT:
                if (!match) return false;
                result = true;
                break;
            case foNONE:
                result = match;
                break;
            case foAND:
                result = result && match;
                break;
            case foXOR:
                result = result != match;
                break;
            case foOR:
                result = result || match;
                break;
        }
    }
    return result;
}

String FilterText(const String& cellText) {
    const String text = Trim(cellText);
    if (text.rfind("|\\", 0) != 0) return text;
    return Trim(WideToAnsi(DecodeWideCellText(text)));
}
