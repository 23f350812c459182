// LxGDIP.cpp - the GDI+ wrappers: one flat call per operation, failures kept in LastStatus, GDI+ started
// once for the process (lazily too, when a wrapper is made before the unit has started).
#include "celltext/LxGDIP.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "celltext/GdiplusFlat.h"
#include "platform/rtl/CodePage.h"
#include "platform/ui/GraphicsObjects.h"
#include "platform/ui/Services.h"

HX_CLASS_IMPL(TGdiplusBase)
HX_CLASS_IMPL(TGPGraphics)
HX_CLASS_IMPL(TGPPen)
HX_CLASS_IMPL(TGPBrush)
HX_CLASS_IMPL(TGPSolidBrush)
HX_CLASS_IMPL(TGPLinearGradientBrush)
HX_CLASS_IMPL(TGPPathGradientBrush)
HX_CLASS_IMPL(TGPFontFamily)
HX_CLASS_IMPL(TGPFont)
HX_CLASS_IMPL(TGPStringFormat)
HX_CLASS_IMPL(TGPGraphicsPath)
HX_CLASS_IMPL(TGPImage)
HX_CLASS_IMPL(TGPBitmap)
HX_CLASS_IMPL(TGPImageAttributes)

namespace {

constexpr int kUnitWorld = 0;
constexpr int kWrapModeTile = 0;

struct TGdiplusState {
    GdiplusStartupInput Input{};
    GdiplusStartupOutput Output{};
    ULONG_PTR StartupToken = 0;
    ULONG_PTR HookToken = 0;
    Integer StartCount = 0;
    bool Running = false;
};

TGdiplusState& State() {
    static TGdiplusState state;
    return state;
}

// Before major version 6 GDI+ needs its notification hook when its background thread is suppressed.
bool IsOSVersion6OrLater() { return Services().SystemFacts().WindowsMajor >= 6; }

void StartGdiplus() {
    TGdiplusState& s = State();
    s.Input = GdiplusStartupInput{1, nullptr, TRUE, FALSE};
    s.Output = GdiplusStartupOutput{};
    s.Running = GdiplusStartup(&s.StartupToken, &s.Input, &s.Output) == kGpOk;
}

template <class W>
auto Native(W* wrapper) {
    return wrapper ? wrapper->NativeHandle() : nullptr;
}

GpRectF ToGp(const GPFloatRect& r) { return GpRectF{r.X, r.Y, r.Width, r.Height}; }

// The identifiers of GDI+'s image formats, in the order of the format codes 1 to 10.
constexpr GUID kImageFormats[] = {
    {0xb96b3caa, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},  // memory bitmap
    {0xb96b3cab, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},  // BMP
    {0xb96b3cac, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},  // EMF
    {0xb96b3cad, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},  // WMF
    {0xb96b3cae, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},  // JPEG
    {0xb96b3caf, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},  // PNG
    {0xb96b3cb0, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},  // GIF
    {0xb96b3cb1, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},  // TIFF
    {0xb96b3cb2, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},  // EXIF
    {0xb96b3cb5, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},  // icon
};

}  // namespace

// --- values and colours

GPFloatRect GPRectF(float x, float y, float width, float height) { return GPFloatRect{x, y, width, height}; }
GPIntPoint GPPoint(Integer x, Integer y) { return GPIntPoint{x, y}; }

TARGB PackARGB(Integer alpha, Integer red, Integer green, Integer blue) {
    return (Cardinal(alpha & 0xFF) << 24) | (Cardinal(red & 0xFF) << 16) | (Cardinal(green & 0xFF) << 8) |
           Cardinal(blue & 0xFF);
}

TARGB PackOpaqueARGB(Integer red, Integer green, Integer blue) { return PackARGB(255, red, green, blue); }

TARGB ColorToARGB(TColor color) { return ColorToARGB(color, 255); }

TARGB ColorToARGB(TColor color, Integer alpha) {
    const auto rgb = Cardinal(ColorToRGB(color));
    return PackARGB(alpha, Integer(rgb & 0xFF), Integer((rgb >> 8) & 0xFF), Integer((rgb >> 16) & 0xFF));
}

Byte ARGBRed(TARGB color) { return Byte(color >> 16); }
Byte ARGBGreen(TARGB color) { return Byte(color >> 8); }
Byte ARGBBlue(TARGB color) { return Byte(color); }

// --- the unit

void StartGdiplusUnit() {
    TGdiplusState& s = State();
    if (s.StartCount++ > 0) return;
    StartGdiplus();
    if (!IsOSVersion6OrLater() && s.Output.NotificationHook) s.Output.NotificationHook(&s.HookToken);
}

void FinishGdiplusUnit() {
    TGdiplusState& s = State();
    if (s.StartCount == 0 || --s.StartCount > 0) return;
    if (!IsOSVersion6OrLater() && s.Output.NotificationUnhook) s.Output.NotificationUnhook(s.HookToken);
    if (s.Running) GdiplusShutdown(s.StartupToken);
    s.Running = false;
}

// --- TGdiplusBase

namespace {

TGdiplusAllocator& Allocator() {
    static TGdiplusAllocator allocator = &GdipAlloc;
    return allocator;
}

// Ahead of every wrapper's memory: where it came from, so that it goes back there. Sized to keep the
// wrapper's alignment.
struct alignas(16) TBlockHead {
    bool FromGdiplus;
};

}  // namespace

TGdiplusAllocator SetGdiplusAllocator(TGdiplusAllocator allocator) {
    const TGdiplusAllocator previous = Allocator();
    Allocator() = allocator ? allocator : &GdipAlloc;
    return previous;
}

// When GDI+ gives no memory (it cannot start, or its heap is exhausted) the process heap does: the wrapper is
// made all the same and its GDI+ calls report their failures as statuses, as the layer promises. Only a
// process without any memory left raises.
void* TGdiplusBase::operator new(size_t size) {
    const size_t total = sizeof(TBlockHead) + size;
    void* block = Allocator()(total);
    if (!block && !State().Running) {
        StartGdiplus();
        block = Allocator()(total);
    }
    const bool fromGdiplus = block != nullptr;
    if (!block) block = HeapAlloc(GetProcessHeap(), 0, total);
    if (!block) throw std::bad_alloc();
    auto* head = new (block) TBlockHead{fromGdiplus};
    return head + 1;
}

void TGdiplusBase::operator delete(void* memory) noexcept {
    if (!memory) return;
    TBlockHead* head = static_cast<TBlockHead*>(memory) - 1;
    if (head->FromGdiplus)
        GdipFree(head);
    else
        HeapFree(GetProcessHeap(), 0, head);
}

TGPStatus TGdiplusBase::Record(TGPStatus status) {
    if (status != kGpOk) FLastStatus = status;
    return status;
}

// --- TGPGraphics

TGPGraphics::TGPGraphics(HDC dc) { FLastStatus = GdipCreateFromHDC(dc, &FNative); }
TGPGraphics::~TGPGraphics() { GdipDeleteGraphics(FNative); }

void TGPGraphics::SetTextRenderingHint(Integer hint) { Record(GdipSetTextRenderingHint(FNative, hint)); }
TGPStatus TGPGraphics::SetSmoothingMode(Integer mode) { return Record(GdipSetSmoothingMode(FNative, mode)); }

TGPStatus TGPGraphics::DrawPath(TGPPen* pen, TGPGraphicsPath* path) {
    return Record(GdipDrawPath(FNative, Native(pen), Native(path)));
}

TGPStatus TGPGraphics::FillPath(TGPBrush* brush, TGPGraphicsPath* path) {
    return Record(GdipFillPath(FNative, Native(brush), Native(path)));
}

TGPStatus TGPGraphics::FillRectangle(TGPBrush* brush, float x, float y, float width, float height) {
    return Record(GdipFillRectangle(FNative, Native(brush), x, y, width, height));
}

TGPStatus TGPGraphics::FillEllipse(TGPBrush* brush, float x, float y, float width, float height) {
    return Record(GdipFillEllipse(FNative, Native(brush), x, y, width, height));
}

TGPStatus TGPGraphics::DrawEllipse(TGPPen* pen, float x, float y, float width, float height) {
    return Record(GdipDrawEllipse(FNative, Native(pen), x, y, width, height));
}

TGPStatus TGPGraphics::DrawRectangle(TGPPen* pen, float x, float y, float width, float height) {
    return Record(GdipDrawRectangle(FNative, Native(pen), x, y, width, height));
}

TGPStatus TGPGraphics::MeasureString(const wchar_t* text,
                                     Integer length,
                                     TGPFont* font,
                                     const GPFloatRect& layout,
                                     TGPStringFormat* format,
                                     GPFloatRect& bounds,
                                     Integer* codePointsFitted,
                                     Integer* linesFilled) {
    const GpRectF area = ToGp(layout);
    GpRectF box{};
    const TGPStatus status = Record(GdipMeasureString(FNative, text, length, Native(font), &area, Native(format), &box,
                                                      codePointsFitted, linesFilled));
    bounds = GPFloatRect{box.X, box.Y, box.Width, box.Height};
    return status;
}

TGPStatus TGPGraphics::DrawBuffer(const wchar_t* text,
                                  Integer length,
                                  TGPFont* font,
                                  const GPFloatRect& layout,
                                  TGPStringFormat* format,
                                  TGPBrush* brush) {
    const GpRectF area = ToGp(layout);
    return Record(GdipDrawString(FNative, text, length, Native(font), &area, Native(format), Native(brush)));
}

TGPStatus TGPGraphics::DrawString(const String& text,
                                  Integer length,
                                  TGPFont* font,
                                  const GPFloatRect& layout,
                                  TGPStringFormat* format,
                                  TGPBrush* brush) {
    // GDI+ counts UTF-16 units: a byte count would run past the converted text into the zero fill.
    const size_t bytes = length < 0 ? text.size() : std::min(text.size(), size_t(length));
    const WideString wide = AnsiToWide(text.substr(0, bytes));
    std::vector<wchar_t> buffer(text.size() + 1, L'\0');
    std::copy(wide.begin(), wide.end(), buffer.begin());
    return DrawBuffer(buffer.data(), length < 0 ? -1 : Integer(wide.size()), font, layout, format, brush);
}

TGPStatus TGPGraphics::DrawStringW(const WideString& text,
                                   Integer length,
                                   TGPFont* font,
                                   const GPFloatRect& layout,
                                   TGPStringFormat* format,
                                   TGPBrush* brush) {
    std::vector<wchar_t> buffer(text.size() + 1, L'\0');
    std::copy(text.begin(), text.end(), buffer.begin());
    return DrawBuffer(buffer.data(), length, font, layout, format, brush);
}

TGPStatus TGPGraphics::DrawImage(TGPImage* image, Integer x, Integer y) {
    return Record(GdipDrawImageI(FNative, Native(image), x, y));
}

void TGPGraphics::DrawImageScaled(TGPImage* image, Integer x, Integer y, Integer width, Integer height) {
    Record(GdipDrawImageRect(FNative, Native(image), float(x), float(y), float(width), float(height)));
}

TGPStatus TGPGraphics::DrawImageRect(TGPImage* image,
                                     const GPFloatRect& dest,
                                     float sourceX,
                                     float sourceY,
                                     float sourceWidth,
                                     float sourceHeight,
                                     Integer sourceUnit,
                                     TGPImageAttributes* attributes,
                                     BOOL(WINAPI* abortCallback)(void*),
                                     void* callbackData) {
    return Record(GdipDrawImageRectRect(FNative, Native(image), dest.X, dest.Y, dest.Width, dest.Height, sourceX,
                                        sourceY, sourceWidth, sourceHeight, sourceUnit, Native(attributes),
                                        abortCallback, callbackData));
}

// --- pens and brushes

TGPPen::TGPPen(TARGB color, float width) { FLastStatus = GdipCreatePen1(color, width, kUnitWorld, &FNative); }
TGPPen::~TGPPen() { GdipDeletePen(FNative); }

TGPBrush::~TGPBrush() { GdipDeleteBrush(FNative); }

TGPSolidBrush::TGPSolidBrush(TARGB color) {
    GpSolidFill* brush = nullptr;
    FLastStatus = GdipCreateSolidFill(color, &brush);
    FNative = brush;
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const GPFloatRect& rect, TARGB first, TARGB second, Integer mode) {
    const GpRectF area = ToGp(rect);
    GpLineGradient* brush = nullptr;
    FLastStatus = GdipCreateLineBrushFromRect(&area, first, second, mode, kWrapModeTile, &brush);
    FNative = brush;
}

namespace {
GpPathGradient* PathGradient(GpBrush* brush) { return static_cast<GpPathGradient*>(brush); }
}  // namespace

TGPPathGradientBrush::TGPPathGradientBrush(TGPGraphicsPath* path) {
    GpPathGradient* brush = nullptr;
    FLastStatus = GdipCreatePathGradientFromPath(Native(path), &brush);
    FNative = brush;
}

TGPStatus TGPPathGradientBrush::SetCenterColor(TARGB color) {
    Record(GdipSetPathGradientCenterColor(PathGradient(FNative), color));
    return FLastStatus;
}

Integer TGPPathGradientBrush::GetPointCount() {
    INT count = 0;
    Record(GdipGetPathGradientPointCount(PathGradient(FNative), &count));
    return count;
}

void TGPPathGradientBrush::SetSurroundColors(const TARGB* colors, Integer& count) {
    if (!colors) {
        Record(kGpInvalidParameter);
        return;
    }
    const Integer points = GetPointCount();
    if (count > points || points <= 0) {
        Record(kGpInvalidParameter);
        return;
    }
    INT taken = count;
    Record(GdipSetPathGradientSurroundColorsWithCount(PathGradient(FNative), colors, &taken));
    if (FLastStatus == kGpOk) count = taken;
}

void TGPPathGradientBrush::SetCenterPoint(const GPIntPoint& point) {
    const GpPointI p{point.X, point.Y};
    Record(GdipSetPathGradientCenterPointI(PathGradient(FNative), &p));
}

// --- fonts and formats

TGPFontFamily::TGPFontFamily(const WideString& name, GpFontCollection* collection) {
    const std::wstring text(name.begin(), name.end());
    FLastStatus = GdipCreateFontFamilyFromName(text.c_str(), collection, &FNative);
}
TGPFontFamily::~TGPFontFamily() { GdipDeleteFontFamily(FNative); }

TGPFont::TGPFont(TGPFontFamily* family, float emSize, Integer style, Integer unit) {
    FLastStatus = GdipCreateFont(Native(family), emSize, style, unit, &FNative);
}
TGPFont::~TGPFont() { GdipDeleteFont(FNative); }

TGPStringFormat::TGPStringFormat(Integer flags, Word language) {
    FLastStatus = GdipCreateStringFormat(flags, language, &FNative);
}
TGPStringFormat::~TGPStringFormat() { GdipDeleteStringFormat(FNative); }

void TGPStringFormat::SetAlignment(Integer alignment) { Record(GdipSetStringFormatAlign(FNative, alignment)); }
void TGPStringFormat::SetLineAlignment(Integer alignment) { Record(GdipSetStringFormatLineAlign(FNative, alignment)); }
void TGPStringFormat::SetTrimming(Integer trimming) { Record(GdipSetStringFormatTrimming(FNative, trimming)); }
void TGPStringFormat::SetHotkeyPrefix(Integer mode) { Record(GdipSetStringFormatHotkeyPrefix(FNative, mode)); }

// --- paths

TGPGraphicsPath::TGPGraphicsPath(Integer fillMode) { FLastStatus = GdipCreatePath(fillMode, &FNative); }
TGPGraphicsPath::~TGPGraphicsPath() { GdipDeletePath(FNative); }

TGPStatus TGPGraphicsPath::CloseFigure() { return Record(GdipClosePathFigure(FNative)); }

TGPStatus TGPGraphicsPath::AddLine(float x1, float y1, float x2, float y2) {
    return Record(GdipAddPathLine(FNative, x1, y1, x2, y2));
}

TGPStatus TGPGraphicsPath::AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle) {
    return Record(GdipAddPathArc(FNative, x, y, width, height, startAngle, sweepAngle));
}

TGPStatus TGPGraphicsPath::AddEllipse(float x, float y, float width, float height) {
    return Record(GdipAddPathEllipse(FNative, x, y, width, height));
}

TGPStatus TGPGraphicsPath::AddPolygon(const GPFloatPoint* points, Integer count) {
    static_assert(sizeof(GPFloatPoint) == sizeof(GpPointF));
    return Record(GdipAddPathPolygon(FNative, reinterpret_cast<const GpPointF*>(points), count));
}

// --- images

TGPImage::TGPImage(IStream* stream, bool useEmbeddedColorManagement) {
    FLastStatus = useEmbeddedColorManagement ? GdipLoadImageFromStreamICM(stream, &FNative)
                                             : GdipLoadImageFromStream(stream, &FNative);
}
TGPImage::~TGPImage() { GdipDisposeImage(FNative); }

Cardinal TGPImage::GetWidth() {
    UINT width = 0;
    return Record(GdipGetImageWidth(FNative, &width)) == kGpOk ? width : 0;
}

Cardinal TGPImage::GetHeight() {
    UINT height = 0;
    return Record(GdipGetImageHeight(FNative, &height)) == kGpOk ? height : 0;
}

Integer TGPImage::GetFormat() const {
    GUID format{};
    if (GdipGetImageRawFormat(FNative, &format) != kGpOk) return imfUnknown;
    for (size_t i = 0; i < std::size(kImageFormats); ++i)
        if (IsEqualGUID(format, kImageFormats[i])) return Integer(i + 1);
    return imfUnknown;
}

TGPBitmap::TGPBitmap(IStream* stream, bool useEmbeddedColorManagement) {
    GpBitmap* bitmap = nullptr;
    FLastStatus = useEmbeddedColorManagement ? GdipCreateBitmapFromStreamICM(stream, &bitmap)
                                             : GdipCreateBitmapFromStream(stream, &bitmap);
    FNative = bitmap;
}

TGPStatus TGPBitmap::GetPixel(Integer x, Integer y, TARGB& color) {
    GpARGB value = 0;
    const TGPStatus status = Record(GdipBitmapGetPixel(static_cast<GpBitmap*>(FNative), x, y, &value));
    color = value;
    return status;
}

TGPImageAttributes::TGPImageAttributes() { FLastStatus = GdipCreateImageAttributes(&FNative); }
TGPImageAttributes::~TGPImageAttributes() { GdipDisposeImageAttributes(FNative); }

TGPStatus TGPImageAttributes::SetColorKey(TARGB low, TARGB high, Integer adjustType) {
    return Record(GdipSetImageAttributesColorKeys(FNative, adjustType, TRUE, low, high));
}
