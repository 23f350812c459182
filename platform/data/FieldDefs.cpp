// FieldDefs.cpp - field type names and storage classes, and the definition list.
#include "platform/data/FieldDefs.h"

#include "platform/data/DbConsts.h"
#include "platform/rtl/SysUtils.h"

namespace {

const char* const kTypeNames[] = {
    "ftUnknown",     "ftString",    "ftSmallint",  "ftInteger",    "ftWord",     "ftBoolean",    "ftFloat",
    "ftCurrency",    "ftBCD",       "ftDate",      "ftTime",       "ftDateTime", "ftBytes",      "ftVarBytes",
    "ftAutoInc",     "ftBlob",      "ftMemo",      "ftGraphic",    "ftFmtMemo",  "ftParadoxOle", "ftDBaseOle",
    "ftTypedBinary", "ftCursor",    "ftFixedChar", "ftWideString", "ftLargeint", "ftADT",        "ftArray",
    "ftReference",   "ftDataSet",   "ftOraBlob",   "ftOraClob",    "ftVariant",  "ftInterface",  "ftIDispatch",
    "ftGuid",        "ftTimeStamp", "ftFMTBcd"};

}  // namespace

String FieldTypeName(TFieldType type) {
    const auto index = size_t(type);
    return index < std::size(kTypeNames) ? kTypeNames[index] : kTypeNames[0];
}

TFieldStorage StorageOf(TFieldType type) {
    switch (type) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint:
        case ftBoolean:
            return fsInteger;
        case ftFloat:
        case Db::ftCurrency:
        case ftBCD:
        case ftFMTBcd:
        case Db::ftDate:
        case Db::ftTime:
        case Db::ftDateTime:
        case ftTimeStamp:
            return fsFloat;
        case ftString:
        case ftFixedChar:
        case ftWideString:
        case ftMemo:
        case ftFmtMemo:
        case ftOraClob:
        case ftGuid:
            return fsText;
        case ftBytes:
        case ftVarBytes:
        case ftBlob:
        case ftGraphic:
        case ftParadoxOle:
        case ftDBaseOle:
        case ftTypedBinary:
        case ftOraBlob:
            return fsBytes;
        default:
            return fsNone;
    }
}

TFieldDef& TFieldDefs::Add(const String& name, TFieldType dataType, Integer size, bool required) {
    if (IndexOf(name) >= 0) DatabaseError(SDuplicateFieldName, {name});
    return FItems.emplace_back(TFieldDef{name, dataType, size, required});
}

Integer TFieldDefs::IndexOf(const String& name) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (AnsiSameText(FItems[i].Name, name)) return Integer(i);
    return -1;
}

const TFieldDef* TFieldDefs::Find(const String& name) const {
    const Integer index = IndexOf(name);
    return index < 0 ? nullptr : &FItems[size_t(index)];
}
