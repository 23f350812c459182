// The value forms of a skin description: rectangles and points from loose text, Booleans, styles,
// alignments, the word kinds, lists with their counts, and the writers' text forms.
#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "skinpanels/data/vnSkinKeys.h"
#include "skinpanels/tests/SkinFixtures.h"

namespace {

TEST(vnSkinValues, RectanglesAndPointsReadASignedNumberFromEachField) {
    struct Case {
        const char* text;
        TvnRect rect;
    } cases[] = {
        {"10,-5,x30,40", {10, -5, 30, 40}},
        {" 1 , 2 ,3,4", {1, 2, 3, 4}},
        {"1,2,3,4,99", {1, 2, 3, 4}},     // fields beyond the fourth are ignored
        {"x-12,4-,-,0", {-12, 4, 0, 0}},  // a sign after the digits or without them is no sign
        {"", {0, 0, 0, 0}},
        {"1,,3,4", {1, 0, 3, 4}},
        {"1,2,3", {1, 2, 3, 0}},
        {"a,b,c,d", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TvnRect rect;
        StrToRect(c.text, rect);
        EXPECT_EQ(rect, c.rect);
    }
    TvnPoint point;
    StrToPoint("-7,x8,9", point);
    EXPECT_EQ(point, (TvnPoint{-7, 8}));
    StrToPoint("5", point);
    EXPECT_EQ(point, (TvnPoint{5, 0}));
    TvnRect rect;
    EXPECT_THROW(StrToRect("1,2,3,99999999999", rect), EConvertError) << "a number beyond Integer";
}

TEST(vnSkinValues, ReadersTakeTheirDefaultsAndTheirExactWords) {
    auto ini = IniOf(
        "[S]\nb1=1\nb2=2\nstyle=fsbold;fsstrikeout FSITALIC\ncentre=tacenter\nleft=taleftjustify\n"
        "capital=Tacenter\nvert=stvert\nhorz=anything\nupper=STVERT\nmorph=mkpush\nbadmorph=push\n"
        "effect=ieinvert\nbadeffect=blur\n");
    EXPECT_TRUE(ReadBoolean(ini.get(), "S", "b1"));
    EXPECT_FALSE(ReadBoolean(ini.get(), "S", "b2")) << "only 1 is true";
    EXPECT_FALSE(ReadBoolean(ini.get(), "S", "missing"));
    EXPECT_EQ(ReadFontStyles(ini.get(), "S", "style"), vnfsBold | vnfsStrikeOut) << "the names are matched with case";
    EXPECT_EQ(ReadAlignment(ini.get(), "S", "centre"), taCenter);
    EXPECT_EQ(ReadAlignment(ini.get(), "S", "left"), taLeftJustify);
    EXPECT_EQ(ReadAlignment(ini.get(), "S", "capital"), taRightJustify);
    EXPECT_EQ(ReadAlignment(ini.get(), "S", "missing"), taCenter);
    EXPECT_EQ(ReadStretchType(ini.get(), "S", "missing"), stFull);
    EXPECT_EQ(ReadStretchType(ini.get(), "S", "vert"), stVert);
    EXPECT_EQ(ReadStretchType(ini.get(), "S", "horz"), stHorz);
    EXPECT_EQ(ReadStretchType(ini.get(), "S", "upper"), stHorz);
    EXPECT_EQ(ReadMorphKind(ini.get(), "S", "morph"), mkPush);
    EXPECT_EQ(ReadMorphKind(ini.get(), "S", "badmorph"), mkDefault);
    EXPECT_EQ(ReadEffectKind(ini.get(), "S", "missing"), ieBrightness);
    EXPECT_EQ(ReadEffectKind(ini.get(), "S", "effect"), ieInvert);
    EXPECT_EQ(ReadEffectKind(ini.get(), "S", "badeffect"), ieGrayScale);
    EXPECT_EQ(ReadRect(ini.get(), "S", "missing"), TvnRect{});
}

TEST(vnSkinValues, WritersGiveTheTextFormsTheReadersTake) {
    auto ini = IniOf("");
    WriteRect(ini.get(), "S", "r", TvnRect{1, -2, 3, 4});
    WritePoint(ini.get(), "S", "p", TvnPoint{5, 6});
    WriteBoolean(ini.get(), "S", "b", true);
    WriteFontStyles(ini.get(), "S", "bu", vnfsUnderline | vnfsBold);
    WriteFontStyles(ini.get(), "S", "none", 0);
    WriteAlignment(ini.get(), "S", "a", taRightJustify);
    WriteStretchType(ini.get(), "S", "st", stVert);
    WriteMorphKind(ini.get(), "S", "mk", mkLeftSlide);
    EXPECT_EQ(IniText(ini.get()),
              "[S]\nr=1,-2,3,4\np=5,6\nb=1\nbu=fsbold,fsunderline\nnone=\na=tarightjustify\nst=stvert\n"
              "mk=mkleftslide\n");
    EXPECT_EQ(ReadFontStyles(ini.get(), "S", "bu"), vnfsBold | vnfsUnderline);
}

TEST(vnSkinValues, ListCountsCannotReachBeyondTheSectionsKeys) {
    auto ini = IniOf("[P]\nnamescount=2\n0=a.bmp\n1=b.bmp\n[Q]\nnamescount=2000000000\n0=only.bmp\n");
    TStringList names;
    ReadStrings(ini.get(), "P", "names", &names);
    EXPECT_EQ(names.Text(), "a.bmp\r\nb.bmp\r\n");
    names.Clear();
    // A forged count would otherwise run two billion lookups and fill the list with empty names.
    ReadStrings(ini.get(), "Q", "names", &names);
    EXPECT_EQ(names.Count(), 2);
    EXPECT_EQ(names.Strings(0), "only.bmp");
}

TEST(vnSkinValues, RectangleHelpers) {
    EXPECT_TRUE(IsNullPoint({0, 7}));
    EXPECT_TRUE(IsNullPoint({7, 0}));
    EXPECT_FALSE(IsNullPoint({7, 7}));
    EXPECT_TRUE(IsEmptyRect({5, 5, 5, 10}));
    EXPECT_FALSE(IsEmptyRect({5, 5, 6, 6}));
    EXPECT_TRUE(PointInRectInclusive({0, 0, 10, 10}, {10, 10})) << "right and bottom edges included";
    EXPECT_TRUE(RectInRect({1, 1, 9, 9}, {0, 0, 10, 10}));
    EXPECT_FALSE(RectInRect({1, 1, 10, 9}, {0, 0, 10, 10})) << "the outer right edge is excluded";
}

}  // namespace
