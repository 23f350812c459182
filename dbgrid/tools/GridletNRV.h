// GridletNRV.h - the few calls of the data-aware grid library into the data-set layer and the
// run-time that it makes through named routines, and TMemoryStreamGx, the memory stream with a
// settable growth step that the clipboard and RTF code write into. Portable; the drawing calls the
// library makes go straight to the Win32 API.
#pragma once

#include "platform/data/DataSet.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"

// Negative, 0 or positive by the data set's own record order.
Integer CompareDataSetBookmarks(const TDataSet* dataSet, TBookmark a, TBookmark b);

// The data set of the data source a class property of object holds; null for any other value and
// for a failed read.
TDataSet* DataSourceOfProperty(const TObject* object, const TPropInfo* prop);

// Case mapping and comparison by the user's locale.
String UpperCaseText(const String& text);
String LowerCaseText(const String& text);
Integer CompareTextExact(const String& a, const String& b);
Integer CompareTextIgnoringCase(const String& a, const String& b);

// A memory stream whose capacity grows in steps of twice HalfMemoryDelta (a power of two; 4096 by
// default, a step of 8192).
class TMemoryStreamGx : public TMemoryStream {
    HX_CLASS(TMemoryStreamGx, TMemoryStream)
public:
    TMemoryStreamGx() = default;
    Integer HalfMemoryDelta() const { return FHalfMemoryDelta; }
    void SetHalfMemoryDelta(Integer value) { FHalfMemoryDelta = value; }

protected:
    void* Realloc(Int64& newCapacity) override;

private:
    Integer FHalfMemoryDelta = 4096;
};
