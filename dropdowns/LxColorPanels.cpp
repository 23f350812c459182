// LxColorPanels.cpp - the colour cube, the spectrum and the colour boxes of the colour picker.
#include "dropdowns/LxColorPanels.h"

#include <cmath>

#include "dropdowns/LxInherited.h"
#include "platform/rtl/FormatText.h"
#include "platform/ui/Application.h"

HX_CLASS_IMPL(TLxCustomColorSelectorPanel)
HX_COMPONENT_IMPL(TLxColorCubePanel)
HX_COMPONENT_IMPL(TLxColorSpectrumPanel)
HX_CLASS_IMPL_DESCRIBED(TColorBoxItem)
HX_CLASS_IMPL(TColorBoxItems)
HX_CLASS_IMPL_DESCRIBED(TColorBoxAppearance)
HX_COMPONENT_IMPL(TCustomColorSelector)

namespace {

// #RRGGBB as written in the tables.
constexpr TColor Web(Cardinal rgb) { return RGBColor(Byte(rgb >> 16), Byte(rgb >> 8), Byte(rgb)); }

// The cube's colours row by row (7, 8, ... 13, 12, ... 7 cells).
constexpr Cardinal kCubeColors[TLxColorCubePanel::kCellCount] = {
    0x003366, 0x336699, 0x3366CC, 0x003399, 0x000099, 0x0000CC, 0x000066,
    0x006666, 0x006699, 0x0099CC, 0x0066CC, 0x0033CC, 0x0000FF, 0x3333FF, 0x333399,
    0x008080, 0x009999, 0x33CCCC, 0x00CCFF, 0x0099FF, 0x0066FF, 0x3366FF, 0x3333CC, 0x666699,
    0x339966, 0x00CC99, 0x00FFCC, 0x00FFFF, 0x33CCFF, 0x3399FF, 0x6699FF, 0x6666FF, 0x6600FF, 0x6600CC,
    0x339933, 0x00CC66, 0x00FF99, 0x66FFCC, 0x66FFFF, 0x66CCFF, 0x99CCFF, 0x9999FF, 0x9966FF, 0x9933FF, 0x9900FF,
    0x006600, 0x00CC00, 0x00FF00, 0x66FF99, 0x99FFCC, 0xCCFFFF, 0xCCECFF, 0xCCCCFF, 0xCC99FF, 0xCC66FF, 0xCC00FF,
    0x9900CC,
    0x003300, 0x008000, 0x33CC33, 0x66FF66, 0x99FF99, 0xCCFFCC, 0xFFFFFF, 0xFFCCFF, 0xFF99FF, 0xFF66FF, 0xFF00FF,
    0xCC00CC, 0x660066,
    0x336600, 0x009900, 0x66FF33, 0x99FF66, 0xCCFF99, 0xFFFFCC, 0xFFCCCC, 0xFF99CC, 0xFF66CC, 0xFF33CC, 0xCC0099,
    0x800080,
    0x333300, 0x669900, 0x99FF33, 0xCCFF66, 0xFFFF99, 0xFFCC99, 0xFF9999, 0xFF6699, 0xFF3399, 0xCC3399, 0x990099,
    0x666633, 0x99CC00, 0xCCFF33, 0xFFFF66, 0xFFCC66, 0xFF9966, 0xFF7C80, 0xFF0066, 0xD60093, 0x993366,
    0x808000, 0xCCCC00, 0xFFFF00, 0xFFCC00, 0xFF9933, 0xFF6600, 0xFF5050, 0xCC0066, 0x660033,
    0x996633, 0xCC9900, 0xFF9900, 0xCC6600, 0xFF3300, 0xFF0000, 0xCC0000, 0x990033,
    0x663300, 0x996600, 0xCC3300, 0x993300, 0x990000, 0x800000, 0xA50021,
};

std::vector<TPoint> Hexagon(Integer x0, Integer y0, Integer w, Integer h) {
    return {{x0 - w, y0 - h}, {x0, y0 - 2 * h}, {x0 + w, y0 - h}, {x0 + w, y0 + h}, {x0, y0 + 2 * h}, {x0 - w, y0 + h}};
}

// The theme palette, row by row, with the box position of each row.
constexpr Cardinal kThemeColors[6][10] = {
    {0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D, 0x4F81BD, 0xC0504D, 0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646},
    {0xF2F2F2, 0x7F7F7F, 0xDDD9C3, 0xC2CEDA, 0xDBE5F1, 0xF2DCDB, 0xEBF1DD, 0xE5E0EC, 0xDBEEF3, 0xFDEADA},
    {0xD8D8D8, 0x595959, 0xC4BD97, 0x8DB3E2, 0xB8CCE4, 0xE5B9B7, 0xD7E3BC, 0xCCC1D9, 0xB7DDE8, 0xFBD5B5},
    {0xBFBFBF, 0x3F3F3F, 0x938953, 0x548DD4, 0x95B3D7, 0xD99694, 0xC3D69B, 0xB2A2C7, 0x92CDDC, 0xFAC08F},
    {0xA5A5A5, 0x262626, 0x494429, 0x17365D, 0x366092, 0x953734, 0x76923C, 0x5F497A, 0x31859B, 0xE36C09},
    {0x7F7F7F, 0x0C0C0C, 0x1D1B10, 0x0F243E, 0x244061, 0x632423, 0x4F6128, 0x3F3151, 0x205867, 0x974806},
};
constexpr TItemPos kThemeRowPositions[6] = {ipStandAlone, ipTop, ipMiddle, ipMiddle, ipMiddle, ipBottom};

// A small arrow with its tip at the top left, for picking from the spectrum.
HCURSOR MakePointerCursor() {
    constexpr int kSize = 32;
    BYTE andMask[kSize * kSize / 8], xorMask[kSize * kSize / 8];
    std::fill(std::begin(andMask), std::end(andMask), 0xFF);
    std::fill(std::begin(xorMask), std::end(xorMask), 0x00);
    auto set = [&](int x, int y, bool white) {
        const int byte = y * kSize / 8 + x / 8, bit = 0x80 >> (x % 8);
        andMask[byte] &= BYTE(~bit);
        if (white) xorMask[byte] |= BYTE(bit);
    };
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x <= y / 2 + 1 && x < 8; ++x) set(x, y, x > 0 && x < y / 2 + 1 && y < 11);
    return CreateCursor(GetModuleHandleW(nullptr), 0, 0, kSize, kSize, andMask, xorMask);
}

}  // namespace

void MakeSpectrumBitmap(TBitmap* bitmap) {
    constexpr Integer kSize = 128, kMiddle = 64;
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(kSize, kSize);
    for (Integer y = 0; y < kSize; ++y) {
        auto* row = static_cast<Byte*>(bitmap->ScanLine(y));
        for (Integer x = 0; x < kSize; ++x) {
            // The full hue: six sectors around the circle.
            const double hue = 6.0 * x / kSize;
            const Integer sector = Integer(hue);
            const double f = hue - sector;
            double rgb[3];
            const double rising = f, falling = 1 - f;
            switch (sector) {
                case 0: rgb[0] = 1, rgb[1] = rising, rgb[2] = 0; break;
                case 1: rgb[0] = falling, rgb[1] = 1, rgb[2] = 0; break;
                case 2: rgb[0] = 0, rgb[1] = 1, rgb[2] = rising; break;
                case 3: rgb[0] = 0, rgb[1] = falling, rgb[2] = 1; break;
                case 4: rgb[0] = rising, rgb[1] = 0, rgb[2] = 1; break;
                default: rgb[0] = 1, rgb[1] = 0, rgb[2] = falling; break;
            }
            // White above the middle, black below it.
            for (double& c : rgb)
                c = y < kMiddle ? 1 - (1 - c) * y / kMiddle : c * (kSize - y) / double(kSize - kMiddle);
            Byte* pixel = row + 3 * x;  // blue, green, red
            pixel[0] = Byte(std::lround(rgb[2] * 255));
            pixel[1] = Byte(std::lround(rgb[1] * 255));
            pixel[2] = Byte(std::lround(rgb[0] * 255));
        }
    }
}

// --- the cube

TLxColorCubePanel::TLxColorCubePanel(TComponent* owner) : TLxCustomColorSelectorPanel(owner) {
    BuildCells();
    SetShowRGBHint(true);
}

void TLxColorCubePanel::Describe(TClassInfoBuilder& b) {
    b.Property("SelectedColor", &TLxColorCubePanel::SelectedColor, &TLxColorCubePanel::SetSelectedColor);
    b.Property("ShowRGBHint", &TLxColorCubePanel::ShowRGBHint, &TLxColorCubePanel::SetShowRGBHint).Default(1);
    b.Property("OnSelect", &TLxColorCubePanel::OnSelect, &TLxColorCubePanel::OnSelect);
}

void TLxColorCubePanel::BuildCells() {
    FCubeSize = POINT{6, 3};
    Integer cell = 1;
    for (Integer row = 1; row <= 13; ++row) {
        const Integer count = row <= 7 ? 6 + row : 20 - row;
        const Integer x = row <= 7 ? 55 - 6 * (row - 1) : 19 + 6 * (row - 7);
        for (Integer i = 0; i < count; ++i, ++cell)
            FCells[cell] = TCell{x + 12 * i, 20 + 10 * (row - 1), Web(kCubeColors[cell - 1])};
    }
}

void TLxColorCubePanel::SetShowRGBHint(bool value) {
    FShowRGBHint = value;
    SetShowHint(value);
}

void TLxColorCubePanel::SetSelectedColor(TColor value) {
    FSelectedColor = value;
    FSelectedIndex = -1;
    for (Integer i = 1; i <= kCellCount; ++i)
        if (FCells[i].Color == value) {
            FSelectedIndex = i;
            break;
        }
}

Integer TLxColorCubePanel::CellAtPos(Integer x, Integer y) const {
    const Integer radius = FCubeSize.x;
    for (Integer i = 1; i <= kCellCount; ++i) {
        const Integer dx = x - FCells[i].X, dy = y - FCells[i].Y;
        if (dx * dx + dy * dy <= radius * radius) return i;
    }
    return -1;
}

void TLxColorCubePanel::ResetHot() {
    FHotIndex = -1;
    SetBounds(Left(), Top(), 182, 160);
}

void TLxColorCubePanel::Paint() {
    TLxCustomColorSelectorPanel::Paint();
    for (Integer i = 1; i <= kCellCount; ++i) DrawCell(i);
}

void TLxColorCubePanel::DrawCell(Integer index) {
    if (index < 1 || index > kCellCount) return;
    TCanvas* canvas = Canvas();
    const TCell& cell = FCells[index];
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(cell.Color);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(cell.Color);
    canvas->Polygon(Hexagon(cell.X, cell.Y, 6, 3));
    auto frame = [&](TColor outer) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetColor(outer);
        canvas->Polygon(Hexagon(cell.X, cell.Y, 5, 3));
        canvas->Pen()->SetColor(clWhite);
        canvas->Polygon(Hexagon(cell.X, cell.Y, 4, 2));
    };
    if (index == FHotIndex) frame(clRed);
    if (index == FSelectedIndex) frame(clBlack);
}

void TLxColorCubePanel::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TLxCustomColorSelectorPanel::MouseDown(button, shift, x, y);
    const Integer cell = CellAtPos(x, y);
    if (cell < 0) return;
    const Integer old = FSelectedIndex;
    FSelectedIndex = -1;
    DrawCell(old);
    FSelectedColor = FCells[cell].Color;
    FSelectedIndex = cell;
    DrawCell(cell);
    if (OnSelect) OnSelect(this);
}

void TLxColorCubePanel::MouseMove(TShiftState shift, Integer x, Integer y) {
    TLxCustomColorSelectorPanel::MouseMove(shift, x, y);
    const Integer cell = CellAtPos(x, y);
    if (cell < 0) {
        if (!FShowRGBHint) return;
        SetHint("");
        if (Application) Application->CancelHint();
        return;
    }
    if (cell == FHotIndex) return;
    const Integer old = FHotIndex;
    FHotIndex = -1;
    DrawCell(old);
    FHotIndex = cell;
    DrawCell(cell);
    if (!FShowRGBHint) return;
    const TColor c = FCells[cell].Color;
    SetHint(Format("Red: %d,  Green: %d,  Blue: %d", {Integer(GetRed(c)), Integer(GetGreen(c)), Integer(GetBlue(c))}));
    if (Application) Application->CancelHint();
}

// --- the spectrum

TLxColorSpectrumPanel::TLxColorSpectrumPanel(TComponent* owner)
    : TLxCustomColorSelectorPanel(owner), FImage(new TImage(this)) {
    FImage->SetParent(this);
    FImage->SetBounds(0, 0, 128, 128);
    TBitmap spectrum;
    MakeSpectrumBitmap(&spectrum);
    FImage->Picture()->SetGraphic(&spectrum);
    if (Screen && !Screen->Cursors(crLarchPointer)) Screen->SetCursors(crLarchPointer, MakePointerCursor());
    FImage->SetCursor(crLarchPointer);
    FImage->OnMouseDown = TMouseEvent::Of<&TLxColorSpectrumPanel::ImageMouseDown>(this);
    FImage->OnMouseMove = TMouseMoveEvent::Of<&TLxColorSpectrumPanel::ImageMouseMove>(this);
    FImage->OnMouseUp = TMouseEvent::Of<&TLxColorSpectrumPanel::ImageMouseUp>(this);
}

TLxColorSpectrumPanel::~TLxColorSpectrumPanel() = default;

void TLxColorSpectrumPanel::Describe(TClassInfoBuilder& b) {
    b.Property("SelectedColor", &TLxColorSpectrumPanel::SelectedColor, &TLxColorSpectrumPanel::SetSelectedColor);
    b.Property("OnSelect", &TLxColorSpectrumPanel::OnSelect, &TLxColorSpectrumPanel::OnSelect);
}

void TLxColorSpectrumPanel::Arrange() {
    SetBounds(Left(), Top(), 150, 174);
    FImage->SetBounds((Width() - FImage->Width()) / 2, 10, FImage->Width(), FImage->Height());
    const Integer left = FImage->Left(), bottom = FImage->Top() + FImage->Height();
    FSelectedRect = TRect{left - 1, bottom + 8, left + FImage->Width() / 2 - 2, bottom + 28};
    FHotRect = TRect{FSelectedRect.right + 4, FSelectedRect.top, left + FImage->Width() + 1, FSelectedRect.bottom};
    FHotColor = clNone;
    Invalidate();
}

void TLxColorSpectrumPanel::DrawSwatch(const TRect& r, TColor color) {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetColor(0x808080);
    canvas->Rectangle(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
    canvas->Pen()->SetColor(clWhite);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->Rectangle(r);
}

void TLxColorSpectrumPanel::Paint() {
    TLxCustomColorSelectorPanel::Paint();
    TCanvas* canvas = Canvas();
    const TRect image = FImage->BoundsRect();
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(clWhite);
    canvas->Rectangle(image.left - 1, image.top - 1, image.right + 1, image.bottom + 1);
    canvas->Pen()->SetColor(0x808080);
    canvas->Rectangle(image.left - 2, image.top - 2, image.right + 2, image.bottom + 2);
    DrawSwatch(FSelectedRect, FSelectedColor);
    DrawSwatch(FHotRect, FHotColor);
}

// The picture is the panel's own drawing at that place, so its pixel is the colour on the screen.
void TLxColorSpectrumPanel::ImageMouseMove(TObject*, TShiftState, Integer x, Integer y) {
    if (x < 0 || y < 0 || x >= FImage->Width() || y >= FImage->Height()) return;
    FHotColor = FImage->Picture()->Bitmap()->Canvas()->Pixels(x, y);
    DrawSwatch(FHotRect, FHotColor);
}

void TLxColorSpectrumPanel::ImageMouseDown(TObject*, TMouseButton, TShiftState, Integer, Integer) {
    FSelectedColor = FHotColor;
    DrawSwatch(FSelectedRect, FSelectedColor);
    if (OnSelect) OnSelect(this);
}

// --- colour boxes

void TColorBoxItem::Describe(TClassInfoBuilder& b) {
    b.Property("Color", &TColorBoxItem::Color, &TColorBoxItem::SetColor).Default(clNone);
    b.Property("ColorBoxPos", &TColorBoxItem::ColorBoxPos, &TColorBoxItem::SetColorBoxPos).Default(ipStandAlone);
}

void TColorBoxItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TColorBoxItem*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    SetColor(other->FColor);
    FColorBoxPos = other->FColorBoxPos;
    FEnabled = other->FEnabled;
}

void TColorBoxItem::SetColor(TColor value) {
    if (FColor == value) return;
    FColor = value;
    if (auto* items = dynamic_cast<TNotifyingCollection*>(Collection())) items->NotifyChange();
}

void TColorBoxAppearance::Describe(TClassInfoBuilder& b) {
    using C = TColorBoxAppearance;
    b.Property("BorderColor", &C::BorderColor, &C::BorderColor);
    b.Property("OuterBorderColorHot", &C::OuterBorderColorHot, &C::OuterBorderColorHot);
    b.Property("InnerBorderColorHot", &C::InnerBorderColorHot, &C::InnerBorderColorHot);
    b.Property("OuterBorderColorSelected", &C::OuterBorderColorSelected, &C::OuterBorderColorSelected);
    b.Property("InnerBorderColorSelected", &C::InnerBorderColorSelected, &C::InnerBorderColorSelected);
}

void TColorBoxAppearance::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TColorBoxAppearance*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    BorderColor = other->BorderColor;
    OuterBorderColorHot = other->OuterBorderColorHot;
    InnerBorderColorHot = other->InnerBorderColorHot;
    OuterBorderColorSelected = other->OuterBorderColorSelected;
    InnerBorderColorSelected = other->InnerBorderColorSelected;
}

void TColorBoxAppearance::Reset() {
    TColorBoxAppearance initial;
    Assign(&initial);
}

const TMessageMap& TCustomColorSelector::StaticMessageMap() {
    static const TMessageMap map{&TLxCustomColorSelectorPanel::StaticMessageMap(),
                                 {HX_ON(CM_MOUSELEAVE, TCustomColorSelector, CMMouseLeave)}};
    return map;
}

TCustomColorSelector::TCustomColorSelector(TComponent* owner)
    : TLxCustomColorSelectorPanel(owner),
      FItems(std::make_unique<TColorBoxItems>(this)),
      FAppearance(std::make_unique<TColorBoxAppearance>()) {
    SetItemColorStyle(1);
    SetParentColor(true);
}

TCustomColorSelector::~TCustomColorSelector() = default;

void TCustomColorSelector::SetItemColorStyle(Byte style) {
    if (style == FItemColorStyle) return;
    FItemColorStyle = style;
    if (style >= 1 && style <= 3) FAppearance->Reset();
}

void TCustomColorSelector::AddThemeColors() {
    FItems->Clear();
    for (Integer row = 0; row < 6; ++row)
        for (Cardinal color : kThemeColors[row]) {
            TColorBoxItem* item = FItems->Add();
            item->SetColor(Web(color));
            item->SetColorBoxPos(kThemeRowPositions[row]);
        }
}

void TCustomColorSelector::GetContentRect(TRect& rect) {
    rect = ClientRect();
    rect.left += OffsetX, rect.right -= OffsetX, rect.top += OffsetY, rect.bottom -= OffsetY;
}

void TCustomColorSelector::GetBoxSize(TSize& size) { size = TSize{ColorBoxWidth, ColorBoxHeight}; }

void TCustomColorSelector::UpdateLayout() {
    if (FItems->Count() == 0) {
        SetBounds(Left(), Top(), 100, 50);
        return;
    }
    FItemHot = -1;
    TSize size{};
    GetBoxSize(size);
    TRect content{};
    GetContentRect(content);
    Integer x = content.left, y = content.top, column = 0, maxX = 0;
    bool gap = false;
    const Integer count = FItems->Count();
    for (Integer i = 0; i < count; ++i) {
        FItems->Items(i)->ItemRect = TRect{x, y, x + size.cx, y + size.cy};
        ++column;
        if (i == count - 1) break;
        if (FItems->Items(i)->ColorBoxPos() == ipStandAlone) gap = true;
        if (column < Columns) {
            x += size.cx + ColumnGap;
        } else {
            maxX = std::max(maxX, x);
            x = content.left;
            y += size.cy + (gap ? ColumnGap : 0);
            column = 0;
            gap = false;
        }
    }
    maxX = std::max(maxX, x);
    SetBounds(Left(), Top(), maxX + size.cx + content.left + 1, y + size.cy + content.top);
}

void TCustomColorSelector::InvalidateBox(Integer index) {
    if (!ValidIndex(index) || !HandleAllocated()) return;
    TRect r = FItems->Items(index)->ItemRect;
    InflateRect(&r, 1, 1);
    InvalidateRect(Handle(), &r, TRUE);
}

void TCustomColorSelector::Paint() {
    TLxCustomColorSelectorPanel::Paint();
    for (Integer i = 0; i < FItems->Count(); ++i) DrawBox(i, Canvas());
}

void TCustomColorSelector::DrawBox(Integer index, TCanvas* canvas) {
    if (!ValidIndex(index) || !canvas) return;
    const TColorBoxItem& item = *FItems->Items(index);
    TRect r = item.ItemRect;
    if (r.left < 0 && r.right < 0) return;
    const TColorBoxAppearance& a = *FAppearance;
    TColor border = a.BorderColor, inner = clNone;
    bool framed = false;
    if (index == FItemHot) border = a.OuterBorderColorHot, inner = a.InnerBorderColorHot, framed = true;
    if (index == FItemIndex) border = a.OuterBorderColorSelected, inner = a.InnerBorderColorSelected, framed = true;
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    if (item.Color() != clNone) {
        canvas->Pen()->SetColor(item.Color());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(item.Color());
        canvas->Rectangle(r);
    }
    if (framed) {
        canvas->Brush()->SetStyle(bsClear);
        if (border != clNone) {
            canvas->Pen()->SetColor(border);
            canvas->Rectangle(r);
            InflateRect(&r, -1, -1);
        }
        if (inner != clNone) {
            canvas->Pen()->SetColor(inner);
            canvas->Rectangle(r);
        }
        return;
    }
    // The lines lie one pixel beyond the filled box, so stacked tints form one framed strip per column.
    canvas->Pen()->SetColor(a.BorderColor);
    auto line = [canvas](Integer x1, Integer y1, Integer x2, Integer y2) {
        canvas->MoveTo(x1, y1);
        canvas->LineTo(x2, y2);
    };
    switch (item.ColorBoxPos()) {
        case ipStandAlone:
            line(r.left, r.top, r.left, r.bottom);
            line(r.left, r.top, r.right, r.top);
            line(r.right, r.top, r.right, r.bottom);
            line(r.left, r.bottom, r.right, r.bottom);
            break;
        case ipTop:
            line(r.left, r.top, r.left, r.bottom);
            line(r.left, r.top, r.right, r.top);
            line(r.right, r.top, r.right, r.bottom);
            break;
        case ipMiddle:
            line(r.left, r.top, r.left, r.bottom);
            line(r.right, r.top, r.right, r.bottom);
            break;
        case ipBottom:
            line(r.left, r.top, r.left, r.bottom);
            line(r.left, r.bottom, r.right, r.bottom);
            line(r.right, r.top, r.right, r.bottom + 1);
            break;
    }
}

bool TCustomColorSelector::IsEnabledBox(Integer index) const {
    return ValidIndex(index) && FItems->Items(index)->Enabled();
}

Integer TCustomColorSelector::BoxAtPos(Integer x, Integer y) const {
    const POINT p{x, y};
    for (Integer i = 0; i < FItems->Count(); ++i)
        if (PtInRect(&FItems->Items(i)->ItemRect, p)) return i;
    return -1;
}

void TCustomColorSelector::SelectBox(Integer index) {
    if (ValidIndex(index) && !FItems->Items(index)->Enabled()) return;
    if (FItemIndex >= 0 && index != FItemIndex) {
        const Integer old = FItemIndex;
        FItemIndex = -1;
        InvalidateBox(old);
    }
    FItemIndex = index;
    if (index < 0) return;
    FSelectedColor = FItems->Items(index)->Color();
    if (HandleAllocated()) DrawBox(index, Canvas());
    if (OnBoxSelect) OnBoxSelect(this);
}

void TCustomColorSelector::SetHotBox(Integer index) {
    if (index == FItemHot || (ValidIndex(index) && !IsEnabledBox(index))) return;
    const Integer old = FItemHot;
    FItemHot = -1;
    if (old >= 0) InvalidateBox(old);
    FItemHot = index;
    if (index >= 0 && HandleAllocated()) DrawBox(index, Canvas());
}

void TCustomColorSelector::SetSelectedColor(TColor value) {
    if (value == FSelectedColor) return;
    FSelectedColor = value;
    if (value == clNone) SelectBox(-1);
    for (Integer i = 0; i < FItems->Count(); ++i)
        if (FItems->Items(i)->Color() == value) {
            SelectBox(i);
            return;
        }
    SelectBox(-1);
}

void TCustomColorSelector::SelectFirst() {
    if (FItems->Count() > 0) SelectBox(0);
}

void TCustomColorSelector::SelectLast() {
    if (FItems->Count() > 0) SelectBox(FItems->Count() - 1);
}

void TCustomColorSelector::SelectNext() {
    if (ValidIndex(FItemIndex + 1)) SelectBox(FItemIndex + 1);
}

void TCustomColorSelector::SelectPrevious() {
    if (FItemIndex - 1 >= 0) SelectBox(FItemIndex - 1);
}

void TCustomColorSelector::HotNext() {
    if (ValidIndex(FItemHot + 1)) SetHotBox(FItemHot + 1);
}

void TCustomColorSelector::HotPrevious() {
    if (FItemHot - 1 >= 0) SetHotBox(FItemHot - 1);
}

void TCustomColorSelector::HandleKey(Word key, bool editorEnabled, bool droppedDown) {
    if (!Enabled() || key < VK_PRIOR || key > VK_DOWN) return;
    const bool sideways = !editorEnabled || droppedDown;
    auto byRows = [this](Integer rows) {
        const Integer target = FItemIndex < 0 ? 0 : FItemIndex + rows * Columns;
        if (ValidIndex(target)) SelectBox(target);
    };
    switch (key) {
        case VK_PRIOR:
        case VK_HOME:
            SelectFirst();
            break;
        case VK_NEXT:
        case VK_END:
            SelectLast();
            break;
        case VK_LEFT:
            if (sideways) SelectPrevious();
            break;
        case VK_RIGHT:
            if (sideways) SelectNext();
            break;
        case VK_UP:
            if (droppedDown)
                byRows(-1);
            else
                SelectPrevious();
            break;
        case VK_DOWN:
            if (droppedDown)
                byRows(1);
            else
                SelectNext();
            break;
        default:
            break;
    }
}

void TCustomColorSelector::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TLxCustomColorSelectorPanel::MouseDown(button, shift, x, y);
    const Integer index = BoxAtPos(x, y);
    if (IsEnabledBox(index)) SelectBox(index);
}

void TCustomColorSelector::MouseMove(TShiftState shift, Integer x, Integer y) {
    TLxCustomColorSelectorPanel::MouseMove(shift, x, y);
    const Integer index = BoxAtPos(x, y);
    SetHotBox(IsEnabledBox(index) ? index : -1);
}

void TCustomColorSelector::CMMouseLeave(TMessage& message) {
    InheritedMessage<TLxCustomColorSelectorPanel>(this, message);
    SetHotBox(-1);
}
