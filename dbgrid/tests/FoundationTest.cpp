// The library's foundation: the stepped memory stream, the interceptor registry, the data source behind
// a property, variant equality, default button sizes and colour blends.
#include <gtest/gtest.h>

#include "dbgrid/tests/TestDataSets.h"
#include "dbgrid/tools/GridValues.h"
#include "dbgrid/tools/GridletNRV.h"
#include "dbgrid/tools/PropFilerGx.h"
#include "platform/data/DataSource.h"
#include "platform/rtl/VarArrays.h"

namespace {

class TProbeStream : public TMemoryStreamGx {
public:
    using TMemoryStream::Capacity;
    using TMemoryStream::SetCapacity;
};

TEST(MemoryStreamGxTest, CapacityGrowsInStepsOfTwiceTheHalfDelta) {
    struct TCase {
        Integer HalfDelta;
        Int64 Size;
        Int64 Expected;
    } const cases[] = {{4096, 1, 8192}, {4096, 8192, 8192}, {4096, 8193, 16384}, {65536, 1, 131072}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Size);
        TProbeStream stream;
        stream.SetHalfMemoryDelta(c.HalfDelta);
        stream.SetSize(c.Size);
        EXPECT_EQ(c.Expected, stream.Capacity());
    }
}

TEST(MemoryStreamGxTest, CapacityEqualToTheSizeIsGrantedExactly) {
    TProbeStream stream;
    stream.SetSize(10000);
    stream.SetCapacity(10000);
    EXPECT_EQ(10000, stream.Capacity());
    EXPECT_EQ(10000, stream.Size());
}

class TTargetA : public TPersistent {
    HX_CLASS(TTargetA, TPersistent)
};
class TInterceptorA : public TStoragePropertyInterceptor {
    HX_CLASS(TInterceptorA, TStoragePropertyInterceptor)
};
class TInterceptorB : public TStoragePropertyInterceptor {
    HX_CLASS(TInterceptorB, TStoragePropertyInterceptor)
};
HX_CLASS_IMPL(TTargetA)
HX_CLASS_IMPL(TInterceptorA)
HX_CLASS_IMPL(TInterceptorB)

TEST(InterceptorRegistryTest, LastRegistrationWinsAndRemovingAnAbsentPairChangesNothing) {
    ClearInterceptorClasses();
    AddInterceptorClass(TTargetA::StaticClass(), TInterceptorA::StaticClass());
    AddInterceptorClass(TTargetA::StaticClass(), TInterceptorB::StaticClass());
    EXPECT_EQ(1u, InterceptorClasses().size());
    EXPECT_EQ(TInterceptorB::StaticClass(), InterceptorClassOf(TTargetA::StaticClass()));
    RemoveInterceptorClass(TTargetA::StaticClass(), TInterceptorA::StaticClass());
    EXPECT_EQ(TInterceptorB::StaticClass(), InterceptorClassOf(TTargetA::StaticClass()));
    RemoveInterceptorClass(TTargetA::StaticClass(), TInterceptorB::StaticClass());
    EXPECT_TRUE(InterceptorClasses().empty());
}

TEST(GridletTest, DataSourceOfPropertyGivesTheSourcesDataSetOrNothing) {
    auto master = MakeTestDataSet({});
    auto detail = MakeTestDataSet({});
    TDataSource source(nullptr);
    source.SetDataSet(master.get());
    const TPropInfo* masterSource = GetPropInfo(detail->ClassType(), "MasterSource");
    EXPECT_EQ(nullptr, DataSourceOfProperty(detail.get(), masterSource));
    detail->SetMasterSource(&source);
    EXPECT_EQ(master.get(), DataSourceOfProperty(detail.get(), masterSource));
    EXPECT_EQ(nullptr, DataSourceOfProperty(detail.get(), GetPropInfo(detail->ClassType(), "Filter")));
    detail->SetMasterSource(nullptr);
}

TEST(GridValuesTest, VariantEquality) {
    struct TCase {
        Variant A, B;
        bool Equal;
    } const cases[] = {
        {VarArrayOf({1, 2}), VarArrayOf({1, 2}), true},
        {VarArrayOf({1, 2}), VarArrayOf({1, 2, 3}), false},
        {VarArrayOf({1, 2}), 1, false},
        {Unassigned, Null, false},
        {Unassigned, Unassigned, true},
        {Unassigned, 0, false},
        {5, 5.0, true},
        {"abc", 1, false},  // the comparison raises: not equal
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].Equal, VarEqualsGx(cases[i].A, cases[i].B));
    }
}

TEST(GridValuesTest, ScaledSumsRoundHalfToEven) {
    EXPECT_EQ(37500, AddScaled(ToScaled(1.5), 2.25));
    EXPECT_EQ(3000, AddScaled(ToScaled(0.1), 0.2));
    EXPECT_EQ(2, AddScaled(0, 0.00025));  // 2.5 units: even
    EXPECT_EQ(4, AddScaled(0, 0.00035));  // 3.5 units: even
}

TEST(GridValuesTest, DefaultButtonSizes) {
    EXPECT_EQ(11, FlatButtonWidthFor(16, 17));
    EXPECT_EQ(9, FlatButtonWidthFor(16, 9));
    EXPECT_EQ(9, FlatButtonWidthFor(13, 17));  // round(8.67) = 9, already odd
    EXPECT_EQ(16, StandardButtonHeight(11, true));  // round(16.5) to even
    EXPECT_EQ(11, StandardButtonHeight(11, false));
}

TEST(GridValuesTest, ColourBlends) {
    EXPECT_EQ(RGBColor(202, 232, 255), BlendSelectionRGB(clWhite, RGBColor(0, 120, 215), true));
    EXPECT_EQ(RGBColor(186, 210, 229), BlendSelectionRGB(clWhite, RGBColor(0, 120, 215), false));
    EXPECT_EQ(RGBColor(216, 216, 216), LightenRGB(clSilver, 8));
    EXPECT_EQ(RGBColor(255, 0, 9), LightenRGB(RGBColor(250, 0, 8), 8));  // capped at 255; 8 + 1
}

TEST(GridletTest, BookmarksCompareByRecordOrder) {
    auto set = MakeTestDataSet({{1, "a", 1}, {2, "b", 2}});
    const TBookmark first = set->Bookmark();
    set->Next();
    EXPECT_LT(CompareDataSetBookmarks(set.get(), first, set->Bookmark()), 0);
    EXPECT_EQ(0, CompareDataSetBookmarks(set.get(), first, first));
}

}  // namespace
