// FileStringList.h - TFileStringList, a string list read line by line from a position (the CSV import's
// reader). Portable.
#pragma once

#include "platform/rtl/StringList.h"

class TFileStringList : public TStringList {
    HX_CLASS(TFileStringList, TStringList)
public:
    void Reset() {
        FPosition = 0;
        FLine.clear();
    }
    bool Eof() const { return FPosition >= Count(); }
    // The line at the position, which then moves on; "" past the end.
    String ReadLine() {
        FLine = Eof() ? String() : Get(FPosition);
        ++FPosition;
        return FLine;
    }

private:
    Integer FPosition = 0;
    String FLine;  // the line read last
};
