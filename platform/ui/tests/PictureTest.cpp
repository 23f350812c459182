// Pictures through the format registry: files made here (a BMP by TBitmap, a JPEG by libjpeg, an icon and
// a metafile from handles) load as their class and save back; corrupt files raise EInvalidGraphic.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include <jpeglib.h>

#include "platform/rtl/Component.h"
#include "platform/rtl/FilePath.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Icon.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/Metafile.h"
#include "platform/ui/Resources.h"
#include "tools/testing/Mutations.h"
#include "tools/testing/TempFolder.h"

namespace {

struct TPictureFiles : ::testing::Test {
    TTempFolder folder{"hx-pictures"};
    String File(const char* name) const { return FileNameOf(folder / name); }
    void WriteBytes(const String& fileName, const std::string& bytes) const {
        TFileStream stream(fileName, fmCreate);
        stream.WriteBuffer(bytes.data(), Integer(bytes.size()));
    }
    std::string ReadBytes(const String& fileName) const {
        TFileStream stream(fileName, fmOpenRead);
        std::string bytes(size_t(stream.Size()), '\0');
        stream.ReadBuffer(bytes.data(), Integer(bytes.size()));
        return bytes;
    }
};

// A 6 x 4 bitmap: left half red, right half blue, a green pixel at the bottom left.
void Paint(TBitmap& bitmap, TPixelFormat format) {
    bitmap.SetPixelFormat(format);
    bitmap.SetSize(6, 4);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect(TRect{0, 0, 3, 4});
    canvas->Brush()->SetColor(clBlue);
    canvas->FillRect(TRect{3, 0, 6, 4});
    canvas->SetPixel(0, 3, clLime);
}

// A JPEG of 16 x 8 grey pixels at value 200, written by libjpeg itself.
std::string GreyJpeg() {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = 16;
    info.image_height = 8;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    unsigned char row[16];
    std::fill_n(row, 16, 200);
    JSAMPROW rows[1] = {row};
    while (info.next_scanline < info.image_height)
        jpeg_write_scanlines(&info, rows, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(out), size);
    free(out);
    return bytes;
}

TEST_F(TPictureFiles, BitmapsRoundTripInEveryDepth) {
    const struct {
        TPixelFormat Format;
        bool ExactColours;
    } rows[] = {{pf1bit, false}, {pf4bit, true},  {pf8bit, true}, {pf15bit, true},
                {pf16bit, true}, {pf24bit, true}, {pf32bit, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(GetEnumName(EnumTypeInfo<TPixelFormat>(), row.Format));
        TBitmap bitmap;
        Paint(bitmap, row.Format);
        bitmap.SaveToFile(File("a.bmp"));
        TPicture picture;
        picture.LoadFromFile(File("a.bmp"));
        auto* loaded = dynamic_cast<TBitmap*>(picture.Graphic());
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->PixelFormat(), row.Format);
        EXPECT_EQ(picture.Width(), 6);
        EXPECT_EQ(picture.Height(), 4);
        for (const TPoint p : {TPoint{1, 1}, TPoint{4, 2}, TPoint{0, 3}})
            EXPECT_EQ(loaded->Canvas()->Pixels(p.x, p.y), bitmap.Canvas()->Pixels(p.x, p.y)) << p.x << "," << p.y;
        if (row.ExactColours) {
            EXPECT_EQ(loaded->Canvas()->Pixels(4, 2), clBlue);
        }
        picture.SaveToFile(File("b.bmp"));
        EXPECT_EQ(ReadBytes(File("b.bmp")), ReadBytes(File("a.bmp")));
    }
}

TEST_F(TPictureFiles, JpegFromLibjpegLoadsDrawsAndSavesItsOwnBytes) {
    const std::string jpeg = GreyJpeg();
    WriteBytes(File("grey.JPG"), jpeg);
    TPicture picture;
    picture.LoadFromFile(File("grey.JPG"));
    ASSERT_TRUE(picture.Graphic()->Is<TJPEGImage>());
    EXPECT_EQ(picture.Width(), 16);
    EXPECT_EQ(picture.Height(), 8);
    TBitmap target;
    target.SetSize(16, 8);
    target.Canvas()->Draw(0, 0, picture.Graphic());
    const TColor drawn = target.Canvas()->Pixels(8, 4);
    EXPECT_NEAR(GetRed(drawn), 200, 2);
    EXPECT_NEAR(GetBlue(drawn), 200, 2);
    picture.SaveToFile(File("copy.jpeg"));
    EXPECT_EQ(ReadBytes(File("copy.jpeg")), jpeg);
}

TEST_F(TPictureFiles, JpegCompressesAnAssignedBitmap) {
    TBitmap bitmap;
    Paint(bitmap, pf24bit);
    TJPEGImage jpeg;
    jpeg.Assign(&bitmap);
    EXPECT_EQ(jpeg.Width(), 6);
    TMemoryStream stream;
    jpeg.SaveToStream(&stream);
    stream.SetPosition(0);
    TJPEGImage loaded;
    loaded.LoadFromStream(&stream);
    const TColor left = loaded.Bitmap()->Canvas()->Pixels(1, 1);
    EXPECT_GT(GetRed(left), 150);
    EXPECT_LT(GetBlue(left), 100);
}

TEST_F(TPictureFiles, IconFromAHandleSavesAndLoadsAsAnIcon) {
    TBitmap color, mask;
    Paint(color, pf24bit);
    color.SetSize(16, 16);
    mask.SetMonochrome(true);
    mask.SetSize(16, 16);
    mask.Canvas()->Brush()->SetColor(clBlack);
    mask.Canvas()->FillRect(TRect{0, 0, 16, 16});
    ICONINFO info{TRUE, 0, 0, mask.Handle(), color.Handle()};
    TIcon icon;
    icon.SetHandle(CreateIconIndirect(&info));
    EXPECT_EQ(icon.Width(), 16);
    {
        TBitmap direct;
        direct.SetSize(16, 16);
        direct.Canvas()->Draw(0, 0, &icon);
        EXPECT_EQ(direct.Canvas()->Pixels(1, 1), clRed) << "from handle";
    }
    icon.SaveToFile(File("a.ico"));

    TPicture picture;
    picture.LoadFromFile(File("a.ico"));
    ASSERT_TRUE(picture.Graphic()->Is<TIcon>());
    EXPECT_EQ(picture.Height(), 16);
    ASSERT_NE(picture.Icon()->Handle(), nullptr);
    TBitmap target;
    target.SetSize(16, 16);
    target.Canvas()->Draw(0, 0, picture.Graphic());
    EXPECT_EQ(target.Canvas()->Pixels(1, 1), clRed);
    EXPECT_THROW(picture.Icon()->SetWidth(8), EInvalidGraphicOperation);
    picture.SaveToFile(File("b.ico"));
    EXPECT_EQ(ReadBytes(File("b.ico")), ReadBytes(File("a.ico")));
}

TEST_F(TPictureFiles, MetafileRecordedOnItsCanvasPlaysBack) {
    TMetafile metafile;
    metafile.SetMMWidth(2540);  // one inch square
    metafile.SetMMHeight(2540);
    {
        TMetafileCanvas canvas(&metafile, nullptr);
        canvas.Brush()->SetColor(clRed);
        canvas.FillRect(TRect{0, 0, 4000, 4000});
    }
    ASSERT_FALSE(metafile.Empty());
    EXPECT_EQ(metafile.MMWidth(), 2540);
    metafile.SaveToFile(File("a.emf"));

    TPicture picture;
    picture.LoadFromFile(File("a.emf"));
    ASSERT_TRUE(picture.Graphic()->Is<TMetafile>());
    EXPECT_GT(picture.Width(), 0);
    TBitmap target;
    target.SetSize(20, 20);
    target.Canvas()->StretchDraw(TRect{0, 0, 20, 20}, picture.Graphic());
    EXPECT_EQ(target.Canvas()->Pixels(10, 10), clRed);
}

TEST_F(TPictureFiles, CorruptOrUnknownFilesRaiseInvalidGraphic) {
    TBitmap good;
    Paint(good, pf24bit);
    TStringStream bmp;
    good.SaveToStream(&bmp);
    std::string bytes = bmp.DataString();
    std::string hugeBmp = bytes;
    hugeBmp[18] = hugeBmp[19] = hugeBmp[20] = '\x7f';  // width of about 8 million
    std::string negativeOffset = bytes;
    negativeOffset[10] = 4;  // the pixels would start inside the headers
    std::string hugePalette = bytes;
    hugePalette[28] = 8;       // 8 bits per pixel ...
    hugePalette[46] = '\x01';  // ... with 257 colours
    hugePalette[47] = '\x01';
    const std::string jpeg = GreyJpeg();
    const struct {
        const char* Name;
        std::string Bytes;
    } rows[] = {
        {"truncated.bmp", bytes.substr(0, bytes.size() - 5)},
        {"header-only.bmp", bytes.substr(0, 20)},
        {"huge.bmp", hugeBmp},
        {"offset.bmp", negativeOffset},
        {"palette.bmp", hugePalette},
        {"text.bmp", "hello, this is not a bitmap at all"},
        {"empty.ico", std::string("\0\0\1\0\0\0", 6)},
        {"offsets.ico", std::string("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0\xff\xff\0\0\x16\0\0\0", 22)},
        {"garbage.jpg", "\xff\xd8\xff\xe0 garbage garbage garbage"},
        {"truncated.jpeg", jpeg.substr(0, 40)},
        {"wmf.emf", std::string("\xd7\xcd\xc6\x9a", 4) + std::string(200, '\0')},
        {"picture.xyz", bytes},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        WriteBytes(File(row.Name), row.Bytes);
        TPicture picture;
        EXPECT_THROW(
            {
                picture.LoadFromFile(File(row.Name));
                // Decoding may be deferred to the first drawing.
                TBitmap target;
                target.SetSize(4, 4);
                target.Canvas()->Draw(0, 0, picture.Graphic());
            },
            EInvalidGraphic);
    }
}

// Damaged copies of each format a picture reads, and of a picture's stored data (class name and bytes, as
// forms and the grid's cell streams carry it from anywhere): each loads and draws, or raises the library's
// exception; none crashes or lets anything else escape.
TEST_F(TPictureFiles, DamagedPicturesLoadOrRaise) {
    using TLoader = std::function<void(TStream*, TBitmap&)>;
    auto drawn = [](auto graphic) {
        return [graphic](TStream* stream, TBitmap& target) {
            graphic->LoadFromStream(stream);
            target.Canvas()->StretchDraw(TRect{0, 0, 8, 8}, graphic.get());
        };
    };
    const TLoader bitmap = drawn(std::make_shared<TBitmap>());
    const TLoader picture = [](TStream* stream, TBitmap& target) {
        TPicture stored;
        stored.ReadData(stream);
        if (stored.Graphic()) target.Canvas()->Draw(0, 0, stored.Graphic());
    };
    auto saved = [](TGraphic& graphic) {
        TStringStream stream;
        graphic.SaveToStream(&stream);
        return stream.DataString();
    };
    auto stored = [](TGraphic& graphic) {
        TPicture holder;
        holder.Assign(&graphic);
        TStringStream stream;
        holder.WriteData(&stream);
        return stream.DataString();
    };
    TBitmap mono, paletted, colour;
    Paint(mono, pf1bit);
    Paint(paletted, pf8bit);
    Paint(colour, pf32bit);
    TJPEGImage jpeg;
    TStringStream jpegBytes(GreyJpeg());
    jpeg.LoadFromStream(&jpegBytes);
    TIcon icon;
    {
        TBitmap mask;
        mask.SetMonochrome(true);
        mask.SetSize(6, 4);
        ICONINFO info{TRUE, 0, 0, mask.Handle(), colour.Handle()};
        icon.SetHandle(CreateIconIndirect(&info));
    }
    TMetafile metafile;
    metafile.SetMMWidth(1000);
    metafile.SetMMHeight(1000);
    {
        TMetafileCanvas canvas(&metafile, nullptr);
        canvas.Brush()->SetColor(clRed);
        canvas.Ellipse(0, 0, 300, 200);
    }
    const struct {
        const char* Name;
        std::string Seed;
        TLoader Load;
    } rows[] = {
        {"1-bit bitmap", saved(mono), bitmap},
        {"8-bit bitmap", saved(paletted), bitmap},
        {"32-bit bitmap", saved(colour), bitmap},
        {"jpeg", saved(jpeg), drawn(std::make_shared<TJPEGImage>())},
        {"icon", saved(icon), drawn(std::make_shared<TIcon>())},
        {"metafile", saved(metafile), drawn(std::make_shared<TMetafile>())},
        {"stored bitmap", stored(paletted), picture},
        {"stored jpeg", stored(jpeg), picture},
        {"stored icon", stored(icon), picture},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        for (const std::string& copy : Mutations(row.Seed, 200)) {
            TStringStream stream(copy);
            TBitmap target;
            target.SetSize(8, 8);
            try {
                row.Load(&stream, target);
            } catch (const Exception&) {
            }
        }
    }
}

TEST(Picture, AccessorsConvertAndDataRoundTrips) {
    TPicture picture;
    Integer changes = 0;
    struct TCounter {
        Integer* Count;
        void Changed(TObject*) { ++*Count; }
    } counter{&changes};
    picture.OnChange = TNotifyEvent::Of<&TCounter::Changed>(&counter);
    Paint(*picture.Bitmap(), pf24bit);
    EXPECT_GT(changes, 0);
    TMemoryStream data;
    picture.WriteData(&data);
    picture.Icon();  // a graphic of another class is replaced
    EXPECT_TRUE(picture.Graphic()->Is<TIcon>());
    data.SetPosition(0);
    picture.ReadData(&data);
    ASSERT_TRUE(picture.Graphic()->Is<TBitmap>());
    EXPECT_EQ(picture.Bitmap()->Canvas()->Pixels(4, 1), clBlue);
    EXPECT_EQ(data.Position(), data.Size());

    TPicture copy;
    copy.Assign(&picture);
    EXPECT_NE(copy.Graphic(), picture.Graphic());
    EXPECT_EQ(copy.Bitmap()->Canvas()->Pixels(0, 3), clLime);
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Graphic(), nullptr);
}

// A graphic of another library that registers no file format: a square of one colour.
class TSquare : public TGraphic {
    HX_CLASS(TSquare, TGraphic)
public:
    TColor Color = clBlack;
    bool Empty() const override { return false; }
    Integer Width() const override { return 4; }
    void SetWidth(Integer) override {}
    Integer Height() const override { return 4; }
    void SetHeight(Integer) override {}
    void LoadFromStream(TStream* stream) override { stream->ReadBuffer(&Color, 4); }
    void SaveToStream(TStream* stream) override { stream->WriteBuffer(&Color, 4); }
    void Assign(TPersistent* source) override { Color = static_cast<TSquare*>(source)->Color; }

protected:
    void Draw(TCanvas* canvas, const TRect& rect) override {
        canvas->Brush()->SetColor(Color);
        canvas->FillRect(rect);
    }
};
HX_GRAPHIC_IMPL(TSquare)

TEST(Picture, CopiesAndDrawsGraphicsOfUnregisteredClasses) {
    TSquare square;
    square.Color = clTeal;
    TPicture picture;
    picture.SetGraphic(&square);
    ASSERT_TRUE(picture.Graphic()->Is<TSquare>());
    EXPECT_NE(picture.Graphic(), &square);
    TBitmap target;
    target.SetSize(8, 8);
    target.Canvas()->StretchDraw(TRect{0, 0, 8, 8}, picture.Graphic());
    EXPECT_EQ(target.Canvas()->Pixels(6, 6), clTeal);
}

TEST(Picture, RegistryFindsFormatsByExtensionAndName) {
    EXPECT_EQ(FindGraphicClassByExtension("JPEG"), TJPEGImage::StaticClass());
    EXPECT_EQ(FindGraphicClassByExtension("jpg"), TJPEGImage::StaticClass());
    EXPECT_EQ(FindGraphicClassByName("TMetafile"), TMetafile::StaticClass());
    EXPECT_EQ(FindGraphicClassByExtension("gif"), nullptr);
    EXPECT_EQ(FindGraphicClassByName("TPicture"), nullptr);  // registered elsewhere or not, not a graphic
    RegisterFileFormat("dib", "Device-independent bitmaps", TBitmap::StaticClass());
    EXPECT_EQ(FindGraphicClassByExtension("DIB"), TBitmap::StaticClass());
    EXPECT_EQ(GraphicFilter(TIcon::StaticClass()), "All (*.ico)|*.ico|Icons (*.ico)|*.ico");
}

TEST(Bitmap, TransparencyAndMasks) {
    TBitmap bitmap;
    Paint(bitmap, pf24bit);
    EXPECT_EQ(bitmap.TransparentMode(), tmAuto);
    EXPECT_EQ(bitmap.TransparentColor(), clLime);  // the bottom-left pixel
    bitmap.SetTransparentColor(clBlue);
    EXPECT_EQ(bitmap.TransparentMode(), tmFixed);

    TBitmap mask;
    mask.SetHandle(bitmap.CreateMask(clBlue));
    EXPECT_TRUE(mask.Monochrome());
    EXPECT_EQ(mask.Canvas()->Pixels(4, 1), clWhite);
    EXPECT_EQ(mask.Canvas()->Pixels(1, 1), clBlack);

    bitmap.SetTransparent(true);
    TBitmap target;
    target.SetSize(6, 4);
    target.Canvas()->Brush()->SetColor(clYellow);
    target.Canvas()->FillRect(TRect{0, 0, 6, 4});
    target.Canvas()->Draw(0, 0, &bitmap);
    EXPECT_EQ(target.Canvas()->Pixels(1, 1), clRed);
    EXPECT_EQ(target.Canvas()->Pixels(4, 1), clYellow);
}

TEST(Bitmap, ScanLineRowsAndResizing) {
    TBitmap bitmap;
    Paint(bitmap, pf32bit);
    const auto* top = static_cast<const Byte*>(bitmap.ScanLine(0));
    EXPECT_EQ(top[2], 0xFF);  // red, in blue-green-red order
    auto* bottom = static_cast<Byte*>(bitmap.ScanLine(3));
    bottom[4 * 5 + 1] = 0x80;  // pixel (5, 3) gets green 0x80
    EXPECT_EQ(bitmap.Canvas()->Pixels(5, 3), RGBColor(0, 0x80, 0xFF));
    EXPECT_THROW(bitmap.ScanLine(4), EInvalidGraphicOperation);
    EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphicOperation);

    bitmap.SetSize(8, 5);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clRed);
    EXPECT_EQ(bitmap.Canvas()->Pixels(7, 4), clWhite);
    bitmap.Dormant();  // the canvas takes a new context and finds the image as it was
    bitmap.Canvas()->SetPixel(7, 4, clBlack);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clRed);
    EXPECT_EQ(static_cast<const Byte*>(bitmap.ScanLine(4))[7 * 4], 0);
    bitmap.SetWidth(0);
    EXPECT_TRUE(bitmap.Empty());
    bitmap.Assign(nullptr);
    EXPECT_EQ(bitmap.Height(), 0);
}

TEST(Bitmap, LoadsBitmapResourcesByNameAndNumber) {
    HINSTANCE module = GetModuleHandleW(nullptr);
    TBitmap colors;
    colors.LoadFromResourceName(module, "TestColors");
    EXPECT_EQ(colors.PixelFormat(), pf24bit);
    EXPECT_EQ(colors.Width(), 4);
    EXPECT_EQ(colors.Canvas()->Pixels(0, 0), clRed);
    EXPECT_EQ(colors.Canvas()->Pixels(2, 0), clBlue);
    EXPECT_EQ(colors.Canvas()->Pixels(3, 1), clBlack);

    TBitmap mono;
    mono.LoadFromResourceName(module, "TESTMONO");
    EXPECT_TRUE(mono.Monochrome());
    EXPECT_EQ(mono.Canvas()->Pixels(5, 0), clYellow);  // the file's own colour table
    EXPECT_EQ(mono.Canvas()->Pixels(5, 1), clNavy);

    TBitmap numbered;
    numbered.LoadFromResourceID(module, 7);
    EXPECT_EQ(numbered.Canvas()->Pixels(1, 0), clLime);
    EXPECT_THROW(numbered.LoadFromResourceName(module, "NO_SUCH_BITMAP"), EResNotFound);
    EXPECT_EQ(numbered.Width(), 4);  // unchanged by the failure
}

}  // namespace

namespace {

// Damaged copies of good files: every load either succeeds or raises EInvalidGraphic, and whatever
// loads can be drawn. Sanitizers cannot watch the Windows code, so the damage is broad and repeatable.
TEST(PictureDamage, DamagedFilesNeverCrash) {
    TBitmap paletted, color;
    Paint(paletted, pf8bit);
    Paint(color, pf24bit);
    TMetafile metafile;
    {
        // Shapes whose rasterising time grows with damaged coordinates are left out: slow, not unsafe.
        TMetafileCanvas canvas(&metafile, nullptr);
        canvas.Brush()->SetColor(clRed);
        canvas.Rectangle(0, 0, 50, 40);
        canvas.Polyline({TPoint{0, 0}, TPoint{20, 30}, TPoint{40, 5}});
        canvas.TextOut(5, 5, "接地");
    }
    TIcon icon;
    {
        TBitmap mask;
        mask.SetMonochrome(true);
        mask.SetSize(16, 16);
        color.SetSize(16, 16);
        ICONINFO info{TRUE, 0, 0, mask.Handle(), color.Handle()};
        icon.SetHandle(CreateIconIndirect(&info));
        color.SetSize(6, 4);
    }
    TJPEGImage jpeg;
    jpeg.Assign(&color);
    TGraphic* samples[] = {&paletted, &color, &metafile, &icon, &jpeg};

    uint32_t seed = 12345;
    auto next = [&seed](uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (TGraphic* sample : samples) {
        SCOPED_TRACE(sample->ClassName());
        TStringStream good;
        sample->SaveToStream(&good);
        const std::string bytes = good.DataString();
        ASSERT_FALSE(bytes.empty());
        for (int round = 0; round < 200; ++round) {
            std::string damaged = bytes;
            switch (round % 3) {
                case 0:  // a few random bytes
                    for (uint32_t n = 1 + next(4); n > 0; --n)
                        damaged[next(uint32_t(damaged.size()))] = char(next(256));
                    break;
                case 1:  // a field in the headers made large
                    damaged[next(std::min<uint32_t>(uint32_t(damaged.size()), 120))] = char(0x7F + next(0x80));
                    break;
                default:  // cut short
                    damaged.resize(next(uint32_t(damaged.size())));
                    break;
            }
            std::unique_ptr<TGraphic> graphic(CreateGraphic(sample->ClassType()));
            TStringStream stream(damaged);
            try {
                graphic->LoadFromStream(&stream);
                TBitmap target;
                target.SetSize(8, 8);
                target.Canvas()->StretchDraw(TRect{0, 0, 8, 8}, graphic.get());
            } catch (const EInvalidGraphic&) {
            }
        }
    }
}

}  // namespace

namespace {

// A component with a published picture, as forms hold them.
class TPictureHolder : public TComponent {
    HX_CLASS(TPictureHolder, TComponent)
public:
    using TComponent::TComponent;
    ~TPictureHolder() override { delete FPicture; }
    static void Describe(TClassInfoBuilder& builder) {
        builder.Property("Picture", &TPictureHolder::Picture, &TPictureHolder::SetPicture);
    }
    TPicture* Picture() const { return FPicture; }
    void SetPicture(TPicture* picture) { FPicture->Assign(picture); }

private:
    TPicture* FPicture = new TPicture;
};
HX_COMPONENT_IMPL(TPictureHolder)

TEST(Picture, StreamsAsTheDataOfAComponent) {
    const struct {
        const char* Name;
        std::function<void(TPicture&)> Fill;
        TClass Expected;
    } rows[] = {
        {"bitmap", [](TPicture& p) { Paint(*p.Bitmap(), pf8bit); }, TBitmap::StaticClass()},
        {"jpeg",
         [](TPicture& p) {
             TBitmap b;
             Paint(b, pf24bit);
             TJPEGImage j;
             j.Assign(&b);
             p.SetGraphic(&j);
         },
         TJPEGImage::StaticClass()},
        {"no graphic: nothing written, the reader's own picture stays", [](TPicture&) {}, TBitmap::StaticClass()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TPictureHolder holder(nullptr);
        row.Fill(*holder.Picture());
        TMemoryStream stream;
        stream.WriteComponent(&holder);
        TPictureHolder copy(nullptr);
        Paint(*copy.Picture()->Bitmap(), pf24bit);  // replaced by what was written, or kept when nothing was
        stream.SetPosition(0);
        stream.ReadComponent(&copy);
        TGraphic* graphic = copy.Picture()->Graphic();
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ(graphic->ClassType(), row.Expected);
        EXPECT_EQ(copy.Picture()->Width(), 6);
    }
}

}  // namespace
