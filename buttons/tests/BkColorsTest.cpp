// The buttons' colour arithmetic on the 0..240 scale and the bands of a colour ramp.
#include <gtest/gtest.h>

#include "buttons/BkColors.h"

namespace {

TEST(BkColors, HueSaturationLightnessOfKnownColours) {
    struct Case {
        TColor rgb;
        THueSatLum hsl;
    } cases[] = {
        {clWhite, {0, 0, 240}},   {clBlack, {0, 0, 0}},
        {clRed, {0, 240, 120}},   {clBlue, {160, 240, 120}},
        {clLime, {80, 240, 120}}, {clGray, {0, 0, 120}},
        {clMaroon, {0, 240, 60}}, {RGBColor(240, 155, 20), {25, 211, 122}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rgb);
        EXPECT_EQ(RgbToHueSatLum(c.rgb), c.hsl);
    }
}

TEST(BkColors, BackFromTheScaleUsesHueOver239AndCapsEachChannel) {
    EXPECT_EQ(HueSatLumToColor(0, 240, 120), clRed);
    EXPECT_EQ(HueSatLumToColor(200, 100, 0), clBlack);
    EXPECT_EQ(HueSatLumToColor(0, 0, 240), clWhite);
    // Hue 120 over 239 lies just past the third sextant: cyan with a touch less green.
    EXPECT_EQ(HueSatLumToColor(120, 240, 120), RGBColor(0, 252, 255));
    EXPECT_EQ(HueSatLumToColor(240, 240, 120), RGBColor(255, 6, 0)) << "sextant 6 keeps the sextant-0 assignment";
}

TEST(BkColors, ShadesAndTintsMoveLightnessWithoutWrapping) {
    for (TColor c : {clRed, clNavy, RGBColor(12, 200, 90), clBlack, clWhite}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(TintRgb(c, 255), clWhite);
        EXPECT_EQ(ShadeRgb(c, 255), clBlack);
        EXPECT_EQ(ShadeRgb(c, 0),
                  HueSatLumToColor(RgbToHueSatLum(c).Hue, RgbToHueSatLum(c).Sat, RgbToHueSatLum(c).Lum));
    }
    EXPECT_EQ(RgbToHueSatLum(ShadeRgb(clGray, 20)).Lum, 100);
    EXPECT_EQ(RgbToHueSatLum(TintRgb(clGray, 20)).Lum, 140);
}

TEST(BkColors, MixingNearnessAndOppositeHue) {
    EXPECT_EQ(MixRgb(clWhite, clBlack, 128), RGBColor(128, 128, 128));
    EXPECT_EQ(MixRgb(clRed, clBlue, 255), clRed);
    EXPECT_EQ(MixRgb(clRed, clBlue, 0), clBlue);
    EXPECT_EQ(MixRgb(clWhite, RGBColor(240, 155, 20), 190), RGBColor(251, 230, 195));
    // Saturation does not count: a grey and a red of the same lightness are near.
    EXPECT_TRUE(RgbNearlyEqual(clGray, RGBColor(192, 0, 0)));
    EXPECT_TRUE(RgbNearlyEqual(clGray, RGBColor(160, 160, 160)));
    EXPECT_FALSE(RgbNearlyEqual(clGray, clSilver)) << "lightness 120 against 180";
    EXPECT_FALSE(RgbNearlyEqual(clRed, clLime));
    EXPECT_EQ(OppositeHueRgb(clRed, 120), RGBColor(0, 252, 255));
    EXPECT_EQ(RgbToHueSatLum(OppositeHueRgb(clBlue, 60)).Hue, 40);
}

TEST(BkColors, RampBandsMergeEqualColoursAndKeepTheLeastThickness) {
    EXPECT_TRUE(RampBands(0, clBlack, clWhite, 0, 1).empty());
    EXPECT_EQ(RampBands(5, clRed, clRed, 5, 1), (std::vector<TRampBand>{{0, 5, clRed}}));
    EXPECT_EQ(RampBands(4, clBlack, clWhite, 4, 1),
              (std::vector<TRampBand>{{0, 1, 0}, {1, 1, 0x3F3F3F}, {2, 1, 0x7F7F7F}, {3, 1, 0xBFBFBF}}));
    EXPECT_EQ(RampBands(5, clBlack, clWhite, 4, 2),
              (std::vector<TRampBand>{{0, 2, 0}, {2, 2, 0x7F7F7F}, {4, 1, 0xFFFFFF}}));
    // 255 levels over 1000 pixels: every band is about four pixels of one colour.
    const auto bands = RampBands(1000, clBlack, clBlue, 1000, 1);
    EXPECT_EQ(bands.front(), (TRampBand{0, 4, 0}));
    EXPECT_EQ(bands.size(), 255u);
    struct Case {
        Integer steps, divisor, band;
    } cases[] = {{0, 255, 1}, {1, 255, 1}, {8, 255, 8}, {9, 255, 29}, {16, 256, 17}, {-3, 255, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(RampMinBand(c.steps, c.divisor), c.band) << c.steps;
}

}  // namespace
