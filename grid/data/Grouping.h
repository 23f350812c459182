// Grouping.h - TGrouping, the look of the group header and summary rows that grouping inserts: colours,
// merging, the header underline and summary line, the group count in the header. Grouping itself is
// LxGridGroup.cpp's.
#pragma once

#include "grid/model/SettingFields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Colors.h"

#define HX_GROUPING_FIELDS(X)               \
    X(bool, MergeHeader, false)             \
    X(TColor, HeaderColor, clNone)          \
    X(TColor, HeaderColorTo, clNone)        \
    X(TColor, HeaderTextColor, clNone)      \
    X(bool, HeaderUnderline, false)         \
    X(TColor, HeaderLineColor, 0xFF0000)    \
    X(Integer, HeaderLineWidth, 2)          \
    X(bool, Summary, false)                 \
    X(bool, MergeSummary, false)            \
    X(TColor, SummaryColor, clNone)         \
    X(TColor, SummaryColorTo, clNone)       \
    X(TColor, SummaryTextColor, clNone)     \
    X(bool, SummaryLine, false)             \
    X(TColor, SummaryLineColor, 0xFF0000)   \
    X(Integer, SummaryLineWidth, 2)         \
    X(bool, ShowGroupCount, false)          \
    X(bool, AutoSelectGroup, false)

class TGrouping : public TPersistent {
    HX_CLASS(TGrouping, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b);
    // Copies the colours, the merge switches, ShowGroupCount, GroupCountFormat and SummaryLine; not
    // AutoSelectGroup, Summary, nor the line colours and widths.
    void Assign(TPersistent* source) override;

    HX_GROUPING_FIELDS(HX_SETTING_FIELD)
    String GroupCountFormat;  // one integer argument; empty: " (count)"
};
