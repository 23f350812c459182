// Tests of the theme-handle cache, the theme-change notification and the Office 2003 colour table, with
// stand-in theme functions (themes on) and with the system's own (themes normally off under Wine).
#include <gtest/gtest.h>

#include "EditorsTestSupport.h"
#include "editors/kvGraphics.h"
#include "editors/kwOffice11.h"
#include "editors/kwThemeManager.h"

namespace {

TEST(kwThemeManager, CachesOneHandlePerClassAndReopensAfterAThemeChange) {
    TFakeThemes themes({L"Edit", L"Button", L"edit;button"});
    ASSERT_TRUE(ThemesAvailable());
    HTHEME edit = GetThemeHandle(tcEdit);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetThemeHandle(tcEdit), edit);
    EXPECT_EQ(GetThemeHandle(tcEdit, L"EDIT"), edit);  // the stored list compares without case
    EXPECT_EQ(TFakeThemes::OpenCount(), 1);
    HTHEME other = GetThemeHandle(tcEdit, L"edit;button");
    EXPECT_NE(other, edit);
    EXPECT_EQ(TFakeThemes::OpenCount(), 2);
    EXPECT_EQ(GetThemeHandle(tcEdit), other);  // the new list is kept

    std::vector<int> calls;
    struct TListener {
        std::vector<int>* Calls;
        int Id;
        void Changed() { Calls->push_back(Id); }
    } first{&calls, 1}, second{&calls, 2};
    TkwThemeChangedNotificator a, b;
    a.OnThemeChanged = TkwThemeChangedEvent::Of<&TListener::Changed>(&first);
    b.OnThemeChanged = TkwThemeChangedEvent::Of<&TListener::Changed>(&second);
    TFakeThemes::ThemeChanged();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    HTHEME reopened = GetThemeHandle(tcEdit);
    EXPECT_NE(reopened, nullptr);
    EXPECT_EQ(TFakeThemes::OpenCount(), 3);
    EXPECT_EQ(CloseThemeHandle(tcEdit), S_OK);
    EXPECT_EQ(CloseThemeHandle(tcEdit), 0);
}

TEST(kwThemeManager, AClassThatFailsToOpenMakesTheSetUnavailable) {
    TFakeThemes themes({L"Button"});
    EXPECT_TRUE(ThemesAvailable(ThemeClassBit(tcButton)));
    EXPECT_FALSE(ThemesAvailable(ThemeClassBit(tcButton) | ThemeClassBit(tcSpin)));
    EXPECT_TRUE(ThemeClassAvailable(tcButton));
    EXPECT_FALSE(ThemeClassAvailable(tcSpin));
}

TEST(kwThemeManager, WithStylesOffNothingIsAvailable) {
    TFakeThemes off({L"Button"}, L"", false);
    EXPECT_FALSE(ThemesActive());
    EXPECT_FALSE(ThemesAvailable());
    EXPECT_EQ(GetThemeHandle(tcButton), nullptr);
    EXPECT_EQ(CloseThemeHandle(tcButton), 1);
}

class kwOffice11 : public testing::Test {
protected:
    void SetUp() override { AcquireOffice11Colors(); }
    void TearDown() override {
        ReleaseOffice11Colors();
        UpdateOffice11Colors();
    }
};

TEST_F(kwOffice11, LunaSchemesTakeTheirRow) {
    struct Case {
        const wchar_t* Color;
        TkwOffice11Scheme Scheme;
        TColor Background;
    } cases[] = {{L"NORMALCOLOR", osNormalColor, RGBColor(158, 190, 245)},
                 {L"HomeStead", osHomestead, RGBColor(217, 217, 167)},
                 {L"METALLIC", osMetallic, RGBColor(215, 215, 229)}};
    for (const Case& c : cases) {
        TFakeThemes themes({}, c.Color);
        UpdateOffice11Colors();
        EXPECT_EQ(Office11ColorScheme(), c.Scheme);
        EXPECT_TRUE(Office11LunaScheme());
        EXPECT_EQ(Office11Colors().BackgroundColor, c.Background);
        EXPECT_EQ(Office11Colors().HotColor, RGBColor(255, 244, 204));
        EXPECT_NE(Office11ExpandPlusBitmap(), nullptr);
        EXPECT_EQ(Office11ExpandPlusBitmap()->Width(), 11);
    }
    TFakeThemes other({}, L"Royale");
    UpdateOffice11Colors();
    EXPECT_EQ(Office11ColorScheme(), osNone);
    EXPECT_FALSE(Office11LunaScheme());
}

TEST_F(kwOffice11, WithoutLunaTheColorsComeFromTheSystem) {
    TFakeThemes off({}, L"", false);
    UpdateOffice11Colors();
    EXPECT_FALSE(Office11LunaScheme());
    const TColor face = ColorToRGB(clBtnFace);
    EXPECT_EQ(Office11Colors().BackgroundColor, face);
    const TColor light = Office11Colors().LightBackgroundColor;
    EXPECT_EQ(GetRed(light), GetRed(GetNearestScreenColor(RGBColor(
                                 Byte(MulDiv(GetRed(face), 20, 100) + MulDiv(GetRed(ColorToRGB(clWindow)), 80, 100)), 0, 0))));
    EXPECT_EQ(Office11Colors().HotGradientEndColor, Office11Colors().HotColor);
    EXPECT_EQ(Office11Colors().TextColor, ColorToRGB(clBtnText));
}

TEST(kwOffice11Fills, GradientsUseAtMost256BandsOfNearlyEqualWidth) {
    TTestBitmap image(300, 4);
    FillGradientRect(image.Canvas()->Handle(), {0, 0, 300, 4}, RGBColor(0, 0, 0), true, RGBColor(255, 0, 0));
    std::vector<Integer> widths;
    Integer run = 1;
    for (Integer x = 1; x < 300; ++x) {
        if (image.Pixel(x, 0) == image.Pixel(x - 1, 0)) {
            ++run;
            continue;
        }
        widths.push_back(run);
        run = 1;
    }
    widths.push_back(run);
    EXPECT_EQ(widths.size(), 256u);
    EXPECT_LE(*std::max_element(widths.begin(), widths.end()) - *std::min_element(widths.begin(), widths.end()), 1);
    EXPECT_EQ(image.Pixel(0, 0), RGBColor(0, 0, 0));
    EXPECT_EQ(image.Pixel(299, 3), RGBColor(255, 0, 0));
    image.Clear();
    FillGradientRect(image.Canvas()->Handle(), {0, 0, 1, 4}, clRed, true, clBlue);
    EXPECT_EQ(image.Pixel(0, 0), clRed);
    EXPECT_EQ(BlendColors(clWhite, clBlack, 50), GetNearestScreenColor(RGBColor(128, 128, 128)));
}

}  // namespace
