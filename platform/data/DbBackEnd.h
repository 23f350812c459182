// DbBackEnd.h - the interface the ADO connection and data set stand on: open by connection string,
// execute a statement for its rows affected, or query it into a row set of typed values. Texts at this
// side are code page 936; statements come as wide text. The data-set classes are built elsewhere.
#pragma once

#include <functional>
#include <variant>
#include <vector>

#include "platform/rtl/System.h"

struct TDbNull {
    bool operator==(const TDbNull&) const = default;
};
// Raw bytes of a blob column (kept apart from text, which is converted).
struct TDbBlob {
    std::string Bytes;
    bool operator==(const TDbBlob&) const = default;
};
using TDbValue = std::variant<TDbNull, Int64, Double, String, TDbBlob>;

struct TDbColumn {
    String Name;
    String DeclaredType;  // as the table declares it; empty for a computed column
};

struct TDbRowSet {
    std::vector<TDbColumn> Columns;
    std::vector<std::vector<TDbValue>> Rows;
};

// Takes one row's values; the vector is refilled for the next row.
using TDbRowHandler = std::function<void(std::vector<TDbValue>& row)>;

class TDbBackEnd {
public:
    virtual ~TDbBackEnd() = default;

    // Failures raise EDatabaseError with the engine's or the file system's message.
    virtual void Open(const String& connectionString) = 0;
    virtual void Close() = 0;
    virtual bool Connected() const = 0;
    virtual Int64 Execute(const WideString& statement) = 0;
    // Hands each row to the handler as the engine steps to it and answers the result's columns: a large
    // result is never held twice.
    virtual std::vector<TDbColumn> QueryRows(const WideString& statement, const TDbRowHandler& handler) = 0;
    TDbRowSet Query(const WideString& statement);
};
