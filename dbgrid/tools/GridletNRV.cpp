// GridletNRV.cpp - bookmark comparison, the data source behind a property, locale text routines and
// the stepped memory stream.
#include "dbgrid/tools/GridletNRV.h"

#include <cstdlib>

#include "platform/data/DataSource.h"
#include "platform/rtl/RtlClassesConsts.h"
#include "platform/rtl/SysUtils.h"

HX_CLASS_IMPL(TMemoryStreamGx)

Integer CompareDataSetBookmarks(const TDataSet* dataSet, TBookmark a, TBookmark b) {
    return dataSet->CompareBookmarks(a, b);
}

TDataSet* DataSourceOfProperty(const TObject* object, const TPropInfo* prop) {
    if (!object || !prop || prop->Kind != tkClass || !prop->GetObj) return nullptr;
    try {
        TObject* value = prop->GetObj(object);
        if (!value || !value->Is<TDataSource>()) return nullptr;
        return static_cast<TDataSource*>(value)->DataSet();
    } catch (const Exception&) {
        return nullptr;
    }
}

String UpperCaseText(const String& text) { return AnsiUpperCase(text); }
String LowerCaseText(const String& text) { return AnsiLowerCase(text); }
Integer CompareTextExact(const String& a, const String& b) { return AnsiCompareStr(a, b); }
Integer CompareTextIgnoringCase(const String& a, const String& b) { return AnsiCompareText(a, b); }

// A request equal to the size is granted exactly, so a stream trimmed to its data wastes nothing.
void* TMemoryStreamGx::Realloc(Int64& newCapacity) {
    const Int64 step = Int64{FHalfMemoryDelta} * 2;
    if (newCapacity > 0 && newCapacity != Size()) newCapacity = (newCapacity + step - 1) & ~(step - 1);
    if (newCapacity == Capacity()) return Memory();
    if (newCapacity == 0) {
        std::free(Memory());
        return nullptr;
    }
    void* memory = std::realloc(Memory(), static_cast<size_t>(newCapacity));
    if (!memory) throw EStreamError(LoadResString(SMemoryStreamError));
    return memory;
}
