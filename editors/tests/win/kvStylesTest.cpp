// Tests of styles, slot sets, style sheets and the repository: the value flags, the stream form inside a
// data module, sheet captions and cycles, and the changes a style's end reports.
#include <gtest/gtest.h>

#include "EditorsTestSupport.h"
#include "editors/kvStyles.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/Forms.h"

namespace {

// A slot set that records the slots it is told have changed.
class TLoggingStyles : public TkvCustomStyles {
    HX_CLASS(TLoggingStyles, TkvCustomStyles)
public:
    using TkvCustomStyles::TkvCustomStyles;
    std::vector<Integer> Log;
    void Changed(Integer index) override { Log.push_back(index); }
};
HX_CLASS_IMPL(TLoggingStyles)

TEST(kvStyle, FlagsFollowTheValues) {
    TkvStyle style(nullptr);
    style.SetColor(clNavy);
    style.SetTextColor(clWindow);
    EXPECT_EQ(style.AssignedValues(), kvStyleFlag(svColor) | kvStyleFlag(svTextColor));
    style.SetColor(clDefault);
    EXPECT_FALSE(style.IsValueSet(svColor));

    TBitmap picture;
    picture.SetSize(4, 4);
    style.WriteBitmap(&picture);
    EXPECT_TRUE(style.IsValueSet(svBitmap));
    TBitmap empty;
    style.WriteBitmap(&empty);
    EXPECT_FALSE(style.IsValueSet(svBitmap));

    TFont sameAsDefault;
    style.SetFont(&sameAsDefault);
    EXPECT_TRUE(style.IsValueSet(svFont));

    TkvStyle copy(nullptr);
    copy.Assign(&style);
    EXPECT_EQ(copy.AssignedValues(), style.AssignedValues());
    EXPECT_EQ(copy.TextColor(), clWindow);
    copy.RestoreDefaults();
    EXPECT_EQ(copy.AssignedValues(), 0);
    EXPECT_EQ(copy.TextColor(), clDefault);
}

TEST(kvStyleRepository, StylesTravelAsTheRepositorysChildrenWithExactlyTheirFlags) {
    const TColor backgrounds[] = {clCream, clMoneyGreen, clNavy, clDefault, clSkyBlue};
    TMemoryStream stream;
    {
        TDataModule* module = CreateNew<TDataModule>(nullptr);
        module->SetName("Dialog");
        auto* repository = new TkvStyleRepository(module);
        repository->SetName("Repository");
        for (int i = 0; i < 5; ++i) {
            TkvCustomStyle* style = repository->MakeItemEx(&NewStyleOf<TkvStyle>, module);
            style->SetName("Style" + std::to_string(i + 1));
            auto* s = static_cast<TkvStyle*>(style);
            s->SetColor(backgrounds[i]);
            s->Font()->SetSize(14);
            s->Font()->SetCharset(GB2312_CHARSET);
            if (i == 2) s->SetTextColor(clWindow);
        }
        stream.WriteComponent(module);
        delete module;
    }
    stream.SetPosition(0);
    TDataModule* copy = CreateNew<TDataModule>(nullptr);
    stream.ReadComponent(copy);
    auto* repository = static_cast<TkvStyleRepository*>(copy->FindComponent("Repository"));
    ASSERT_NE(repository, nullptr);
    ASSERT_EQ(repository->Count(), 5);
    auto* third = static_cast<TkvStyle*>(repository->GetItem(2));
    EXPECT_EQ(third->Name(), "Style3");
    EXPECT_EQ(third->AssignedValues(), kvStyleFlag(svColor) | kvStyleFlag(svFont) | kvStyleFlag(svTextColor));
    EXPECT_EQ(third->Color(), clNavy);
    EXPECT_EQ(third->TextColor(), clWindow);
    EXPECT_EQ(third->Font()->Size(), 14);
    EXPECT_EQ(third->Font()->Charset(), GB2312_CHARSET);
    auto* fourth = static_cast<TkvStyle*>(repository->GetItem(3));
    EXPECT_EQ(fourth->AssignedValues(), kvStyleFlag(svFont));
    EXPECT_EQ(fourth->Color(), clDefault);
    delete copy;
}

TEST(kvStyleSheet, CaptionEqualToTheNameIsNotKept) {
    TkvCustomStyleSheet sheet(nullptr);
    sheet.SetName("Sheet1");
    sheet.WriteCaption("SHEET1");
    EXPECT_EQ(sheet.ReadCaption(), "Sheet1");
    EXPECT_FALSE(IsStoredProp(&sheet, "Caption"));
    sheet.WriteCaption("Grid look");
    EXPECT_EQ(sheet.ReadCaption(), "Grid look");
}

TEST(kvStyleSheet, SheetsCannotFormACycle) {
    TkvCustomStyleSheet a(nullptr), b(nullptr), c(nullptr);
    a.Styles()->SetStyleSheet(&a);
    EXPECT_EQ(a.Styles()->StyleSheet(), nullptr);
    b.Styles()->SetStyleSheet(&a);  // b uses a
    c.Styles()->SetStyleSheet(&b);  // c uses b uses a
    a.Styles()->SetStyleSheet(&c);  // would close the ring
    EXPECT_EQ(a.Styles()->StyleSheet(), nullptr);
    EXPECT_EQ(c.Styles()->StyleSheet(), &b);
    TLoggingStyles other(nullptr);  // another class of set
    EXPECT_FALSE(other.CanUseStyleSheet(&b));
    TkvCustomStyles plain(nullptr);
    EXPECT_TRUE(plain.CanUseStyleSheet(&b));
}

// A sheet whose slot set records its changes.
class TLoggingSheet : public TkvCustomStyleSheet {
public:
    TLoggingSheet() : TkvCustomStyleSheet(nullptr, [](TPersistent* owner) -> TkvCustomStyles* {
        return new TLoggingStyles(owner);
    }) {}
};

TEST(kvStyleSheet, SlotsOfASheetReachItsUsersAndFollowItsEnd) {
    TkvStyle style(nullptr);
    auto* sheet = new TLoggingSheet();
    sheet->Styles()->SetValue(4, &style);
    TLoggingStyles user(nullptr);
    user.SetStyleSheet(sheet);
    EXPECT_EQ(sheet->UserCount(), 1);
    EXPECT_EQ(user.Log, (std::vector<Integer>{4}));  // taking the sheet changes its slots
    style.SetColor(clRed);
    EXPECT_EQ(user.Log, (std::vector<Integer>{4, 4}));
    delete sheet;
    EXPECT_EQ(user.StyleSheet(), nullptr);
    EXPECT_EQ(user.Log, (std::vector<Integer>{4, 4, 4}));  // losing the sheet changes its slots again
}

TEST(kvStyle, ItsEndEmptiesEverySlotThatUsedIt) {
    auto* style = new TkvStyle(nullptr);
    TkvStyle kept(nullptr);
    TLoggingStyles first(nullptr), second(nullptr);
    first.SetValue(1, style);
    first.SetValue(2, &kept);
    second.SetValue(7, style);
    second.SetValue(8, style);
    first.Log.clear();
    second.Log.clear();
    style->SetColor(clRed);
    EXPECT_EQ(first.Log, (std::vector<Integer>{1}));
    EXPECT_EQ(second.Log.size(), 2u);
    first.Log.clear();
    second.Log.clear();
    delete style;
    EXPECT_EQ(first.Log, (std::vector<Integer>{1}));
    EXPECT_EQ(second.Log, (std::vector<Integer>{8, 7}));
    EXPECT_EQ(first.GetValue(1), nullptr);
    EXPECT_EQ(first.GetValue(2), &kept);
    EXPECT_EQ(second.ItemCount(), 0);
}

}  // namespace
