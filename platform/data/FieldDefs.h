// FieldDefs.h - the field types and the field definitions a data set makes its fields from (name, type,
// size, required), in column order. The field objects themselves are in Fields.h.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/System.h"

// The field types are in namespace Db because the float kinds of the type information already use the
// names ftCurrency, ftDate, ftTime and ftDateTime; those four are written Db::ftCurrency and so on,
// every other name is also declared at global scope.
namespace Db {
enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd
};
}  // namespace Db

using Db::ftUnknown, Db::ftString, Db::ftSmallint, Db::ftInteger, Db::ftWord, Db::ftBoolean, Db::ftFloat, Db::ftBCD,
    Db::ftBytes, Db::ftVarBytes, Db::ftAutoInc, Db::ftBlob, Db::ftMemo, Db::ftGraphic, Db::ftFmtMemo, Db::ftParadoxOle,
    Db::ftDBaseOle, Db::ftTypedBinary, Db::ftCursor, Db::ftFixedChar, Db::ftWideString, Db::ftLargeint, Db::ftADT,
    Db::ftArray, Db::ftReference, Db::ftDataSet, Db::ftOraBlob, Db::ftOraClob, Db::ftVariant, Db::ftInterface,
    Db::ftIDispatch, Db::ftGuid, Db::ftTimeStamp, Db::ftFMTBcd;
using Db::TFieldType;

// The name of a field type ("ftString"); "ftUnknown" for a value out of range.
String FieldTypeName(TFieldType type);

// How a type's values are kept in a record.
enum TFieldStorage { fsNone, fsInteger, fsFloat, fsText, fsBytes };
TFieldStorage StorageOf(TFieldType type);

struct TFieldDef {
    String Name;
    TFieldType DataType = ftUnknown;
    Integer Size = 0;
    bool Required = false;
};

class TFieldDefs {
public:
    // Raises EDatabaseError "Duplicate field name" for a name already present (compared without case).
    TFieldDef& Add(const String& name, TFieldType dataType, Integer size = 0, bool required = false);
    void Clear() { FItems.clear(); }
    Integer Count() const { return Integer(FItems.size()); }
    const TFieldDef& Items(Integer index) const { return FItems.at(size_t(index)); }
    // -1 when absent.
    Integer IndexOf(const String& name) const;
    const TFieldDef* Find(const String& name) const;

private:
    std::vector<TFieldDef> FItems;
};
