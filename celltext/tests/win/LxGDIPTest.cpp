// Tests of the GDI+ object layer on a memory bitmap: colour packing, fills and gradients reaching the
// pixels, failures kept in LastStatus (creation, null handles, surround colours), image formats read from
// encoded bytes, and wide and 8-bit text drawing alike.
#include "celltext/LxGDIP.h"

#include <gtest/gtest.h>

#include <memory>

#include "celltext/tests/win/PictureBytes.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/JpegImage.h"

namespace {

class LxGDIPTest : public testing::Test {
protected:
    static void SetUpTestSuite() { StartGdiplusUnit(); }
    static void TearDownTestSuite() { FinishGdiplusUnit(); }

    void SetUp() override {
        FBitmap.SetSize(40, 20);
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(TRect{0, 0, 40, 20});
    }
    TCanvas* Canvas() { return FBitmap.Canvas(); }
    TColor Pixel(Integer x, Integer y) { return Canvas()->Pixels(x, y); }

    TBitmap FBitmap;
};

TEST(LxGDIPColours, PackingAndResolving) {
    EXPECT_EQ(ColorToARGB(clRed), 0xFFFF0000u);
    EXPECT_EQ(ColorToARGB(clNone), 0xFFFFFFFFu) << "the none colour's low bits are white";
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(ColorToARGB(clBtnFace), PackOpaqueARGB(GetRValue(face), GetGValue(face), GetBValue(face)));
    EXPECT_EQ(PackARGB(300, 1, 2, 3), 0x2C010203u);
    EXPECT_EQ(PackOpaqueARGB(0x112, 0x34, 0x56), 0xFF123456u);
    const TARGB c = 0x80A1B2C3;
    EXPECT_EQ(ARGBRed(c), 0xA1);
    EXPECT_EQ(ARGBGreen(c), 0xB2);
    EXPECT_EQ(ARGBBlue(c), 0xC3);
}

Integer gRefusedAllocations = 0;
void* WINAPI RefuseAllocation(size_t) {
    ++gRefusedAllocations;
    return nullptr;
}

// GDI+ giving no memory for a wrapper raises nothing: the wrapper is made from the process heap, works, and
// goes back where it came from.
TEST_F(LxGDIPTest, AWrapperIsMadeWhenGdiplusGivesNoMemory) {
    const TGdiplusAllocator previous = SetGdiplusAllocator(&RefuseAllocation);
    TScopeExit restore([previous] { SetGdiplusAllocator(previous); });
    gRefusedAllocations = 0;
    std::unique_ptr<TGPSolidBrush> red;
    ASSERT_NO_THROW(red.reset(new TGPSolidBrush(ColorToARGB(clRed))));
    EXPECT_EQ(gRefusedAllocations, 1) << "GDI+ runs: asked once, not started again";
    EXPECT_EQ(red->LastStatus(), kGpOk);
    {
        TGPGraphics graphics(Canvas()->Handle());
        EXPECT_EQ(graphics.FillRectangle(red.get(), 0, 0, 10, 10), kGpOk);
    }
    EXPECT_EQ(Pixel(5, 5), clRed);
    red.reset();

    SetGdiplusAllocator(nullptr);
    std::unique_ptr<TGPPen> pen(new TGPPen(ColorToARGB(clLime), 1));
    EXPECT_EQ(pen->LastStatus(), kGpOk) << "GDI+'s own allocator back";
}

TEST_F(LxGDIPTest, FillsReachThePixels) {
    {
        TGPGraphics graphics(Canvas()->Handle());
        ASSERT_EQ(graphics.LastStatus(), kGpOk);
        TGPSolidBrush red(ColorToARGB(clRed));
        EXPECT_EQ(graphics.FillRectangle(&red, 0, 0, 10, 10), kGpOk);
        TGPLinearGradientBrush gradient(GPRectF(20, 0, 20, 20), PackOpaqueARGB(0, 0, 0), PackOpaqueARGB(0, 0, 255), 0);
        EXPECT_EQ(graphics.FillRectangle(&gradient, 20, 0, 20, 20), kGpOk);
        TGPPen pen(ColorToARGB(clLime), 1);
        EXPECT_EQ(graphics.DrawRectangle(&pen, 0, 12, 10, 6), kGpOk);
    }
    EXPECT_EQ(Pixel(5, 5), clRed);
    EXPECT_EQ(Pixel(15, 5), clWhite);
    EXPECT_EQ(Pixel(0, 12), clLime);
    EXPECT_LT(Pixel(20, 10) >> 16, 0x20) << "the gradient starts black";
    EXPECT_GT(Pixel(39, 10) >> 16, 0xD0) << "and ends blue";
}

TEST_F(LxGDIPTest, PathsAndPathGradients) {
    TGPGraphicsPath path(0);
    EXPECT_EQ(path.AddLine(0, 0, 20, 0), kGpOk);
    EXPECT_EQ(path.AddLine(20, 0, 20, 20), kGpOk);
    EXPECT_EQ(path.CloseFigure(), kGpOk);
    TGPPathGradientBrush brush(&path);
    ASSERT_EQ(brush.LastStatus(), kGpOk);
    const Integer points = brush.GetPointCount();
    EXPECT_EQ(points, 3);

    TARGB colours[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF};
    Integer count = points + 1;
    brush.SetSurroundColors(colours, count);
    EXPECT_EQ(brush.LastStatus(), kGpInvalidParameter) << "more colours than points";
    EXPECT_EQ(count, points + 1) << "the caller's count stays";

    TGPPathGradientBrush fresh(&path);
    count = 2;
    fresh.SetSurroundColors(nullptr, count);
    EXPECT_EQ(fresh.LastStatus(), kGpInvalidParameter);
    EXPECT_EQ(count, 2);

    TGPPathGradientBrush good(&path);
    count = points;
    good.SetSurroundColors(colours, count);
    EXPECT_EQ(good.LastStatus(), kGpOk);
    EXPECT_EQ(count, points);
    good.SetCenterPoint(GPPoint(10, 5));
    EXPECT_EQ(good.SetCenterColor(0xFF000000), kGpOk);

    // An earlier failure shows through a later successful call.
    EXPECT_EQ(brush.SetCenterColor(0xFF000000), kGpInvalidParameter);

    TGPGraphics graphics(Canvas()->Handle());
    EXPECT_EQ(graphics.SetSmoothingMode(4), kGpOk);
    EXPECT_EQ(graphics.FillPath(&good, &path), kGpOk);
    EXPECT_EQ(graphics.DrawPath(nullptr, &path), kGpInvalidParameter);
    EXPECT_EQ(graphics.LastStatus(), kGpInvalidParameter);
}

TEST_F(LxGDIPTest, FailedCreationKeepsItsStatusAndANullHandle) {
    TGPFontFamily missing(u"No Such Family At All", nullptr);
    EXPECT_NE(missing.LastStatus(), kGpOk);
    EXPECT_EQ(missing.NativeHandle(), nullptr);
    TGPFont font(&missing, 12, 0, 2);
    EXPECT_EQ(font.LastStatus(), kGpInvalidParameter) << "a null family";
    EXPECT_EQ(font.NativeHandle(), nullptr);

    TGPStringFormat format(0, 0);
    format.SetAlignment(1);
    format.SetLineAlignment(1);
    format.SetTrimming(1);
    format.SetHotkeyPrefix(0);
    EXPECT_EQ(format.LastStatus(), kGpOk);

    TGPGraphicsPath path(0);
    EXPECT_EQ(path.AddPolygon(nullptr, 3), kGpInvalidParameter);
    EXPECT_EQ(path.AddEllipse(0, 0, 5, 5), kGpOk);
    EXPECT_EQ(path.AddArc(0, 0, 5, 5, 0, 90), kGpOk);
    EXPECT_EQ(path.LastStatus(), kGpInvalidParameter) << "never reset to Ok";
}

TEST_F(LxGDIPTest, ImageFormatsAndSizes) {
    TJPEGImage jpeg;
    TBitmap source;
    source.SetSize(8, 5);
    jpeg.Assign(&source);
    TMemoryStream jpegBytes;
    jpeg.SaveToStream(&jpegBytes);

    struct TCase {
        const char* Name;
        std::string Bytes;
        Integer Format;
        Cardinal Width, Height;
    } cases[] = {
        {"png", ResourceBytes("GREENPNG"), imfPNG, 6, 4},
        {"bmp", ResourceBytes("LOGO"), imfBMP, 20, 30},
        {"jpeg", std::string(static_cast<const char*>(jpegBytes.Memory()), size_t(jpegBytes.Size())), imfJPEG, 8, 5},
        {"garbage", std::string(64, 'x'), imfUnknown, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TComPtr<IStream> stream = StreamOf(c.Bytes);
        TGPImage image(stream.Get(), false);
        EXPECT_EQ(image.GetFormat(), c.Format);
        EXPECT_EQ(image.GetWidth(), c.Width);
        EXPECT_EQ(image.GetHeight(), c.Height);
        EXPECT_EQ(image.LastStatus() == kGpOk, c.Format != imfUnknown);
    }
    // Wine's GDI+ reports an icon as a bitmap, so only its size is checked.
    TComPtr<IStream> icon = StreamOf(ResourceBytes("BLUEICO"));
    TGPImage iconImage(icon.Get(), false);
    EXPECT_EQ(iconImage.GetWidth(), 16u);
    EXPECT_EQ(iconImage.GetHeight(), 16u);
}

TEST_F(LxGDIPTest, BitmapPixelsAndDrawnImages) {
    TComPtr<IStream> stream = StreamOf(ResourceBytes("GREENPNG"));
    TGPBitmap bitmap(stream.Get(), true);
    TARGB pixel = 0;
    EXPECT_EQ(bitmap.GetPixel(3, 1, pixel), kGpOk);
    EXPECT_EQ(pixel, 0xFF00FF00u);
    EXPECT_EQ(bitmap.GetPixel(0, 0, pixel), kGpOk);
    EXPECT_EQ(pixel >> 24, 0u) << "the transparent column";
    EXPECT_NE(bitmap.GetPixel(50, 0, pixel), kGpOk);

    {
        TGPGraphics graphics(Canvas()->Handle());
        EXPECT_EQ(graphics.DrawImage(&bitmap, 0, 0), kGpOk);
        graphics.DrawImageScaled(&bitmap, 20, 0, 12, 8);
        TGPImageAttributes attributes;
        EXPECT_EQ(attributes.SetColorKey(0xFF00FF00, 0xFF00FF00, 1), kGpOk);
        EXPECT_EQ(graphics.DrawImageRect(&bitmap, GPRectF(0, 10, 6, 4), 0, 0, 6, 4, 2, &attributes, nullptr, nullptr),
                  kGpOk);
        EXPECT_EQ(graphics.LastStatus(), kGpOk);
    }
    EXPECT_EQ(Pixel(3, 1), clLime);
    EXPECT_EQ(Pixel(0, 1), clWhite) << "transparent pixels keep the background";
    EXPECT_EQ(Pixel(30, 6), clLime) << "stretched to 12 x 8";
    EXPECT_EQ(Pixel(3, 11), clWhite) << "the colour key drops the green";
}

TEST_F(LxGDIPTest, WideAndCodePageTextDrawAlike) {
    // GDI+ knows installed families only (no substitutes): the first one present serves.
    std::unique_ptr<TGPFontFamily> family;
    for (const char16_t* name : {u"SimSun", u"WenQuanYi Micro Hei", u"Tahoma", u"Arial"}) {
        family = std::make_unique<TGPFontFamily>(name, nullptr);
        if (family->LastStatus() == kGpOk) break;
    }
    TGPFont font(family.get(), 12, 0, 2);
    ASSERT_EQ(font.LastStatus(), kGpOk);
    TGPSolidBrush black(0xFF000000);
    auto draw = [&](auto&& text) {
        Canvas()->FillRect(TRect{0, 0, 40, 20});
        TGPGraphics graphics(Canvas()->Handle());
        if constexpr (std::is_same_v<std::decay_t<decltype(text)>, WideString>)
            EXPECT_EQ(graphics.DrawStringW(text, -1, &font, GPRectF(0, 0, 40, 20), nullptr, &black), kGpOk);
        else
            EXPECT_EQ(graphics.DrawString(text, Integer(text.size()), &font, GPRectF(0, 0, 40, 20), nullptr, &black),
                      kGpOk);
    };
    auto snapshot = [&] {
        std::vector<TColor> pixels;
        for (Integer y = 0; y < 20; ++y)
            for (Integer x = 0; x < 40; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    };
    draw(WideString(u"\u6C49a"));
    const auto wide = snapshot();
    draw(
        String("\xBA\xBA"
               "a"));  // the same two characters in code page 936, counted in bytes
    EXPECT_EQ(snapshot(), wide);
    EXPECT_LT(std::count(wide.begin(), wide.end(), clWhite), Integer(wide.size())) << "something was drawn";

    TGPGraphics graphics(Canvas()->Handle());
    GPFloatRect bounds{};
    Integer fitted = 0, lines = 0;
    EXPECT_EQ(graphics.MeasureString(L"ab", -1, &font, GPRectF(0, 0, 100, 100), nullptr, bounds, &fitted, &lines),
              kGpOk);
    EXPECT_EQ(fitted, 2);
    EXPECT_EQ(lines, 1);
    EXPECT_GT(bounds.Width, 5);
}

}  // namespace
