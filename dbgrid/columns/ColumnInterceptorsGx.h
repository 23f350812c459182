// ColumnInterceptorsGx.h - the property interceptors of the grid's columns (a stored Width becomes the
// auto-fit base of a grid that fits its columns) and of its column collection (ColumnsIndex: the columns'
// field names in order, which a reader uses to put the columns back in that order), and the unit start
// and end that register them with the form's interceptor.
#pragma once

#include "dbgrid/tools/PropFilerGx.h"

class TColumnGxPropertyInterceptor : public TStoragePropertyInterceptor {
    HX_CLASS(TColumnGxPropertyInterceptor, TStoragePropertyInterceptor)
public:
    using TStoragePropertyInterceptor::TStoragePropertyInterceptor;
    static void Describe(TClassInfoBuilder& builder);
    // The column's initial width when its grid fits its columns, else its width.
    void SetWidth(Integer value);

private:
    Integer WrittenOnly() const { return 0; }
};

class TColumnsGxPropertyInterceptor : public TStoragePropertyInterceptor {
    HX_CLASS(TColumnsGxPropertyInterceptor, TStoragePropertyInterceptor)
public:
    using TStoragePropertyInterceptor::TStoragePropertyInterceptor;
    static void Describe(TClassInfoBuilder& builder);
    // "\"Name\",\"Other\"": every column's field name in quotes, comma-separated.
    String ColumnsIndex() const;
    // Each name in turn moves the first column of that field name (ignoring case) to its position.
    void SetColumnsIndex(const String& value);

private:
    String FColumnsIndex;
};

// Unit start: the form, column and column-collection interceptors; unit end: the registry emptied.
void StartGridInterceptors();
void FinishGridInterceptors();
