// WndSkinSchema.cpp - TSkinData::ReadSkin: the skin ini's sections and keys turned into skin elements,
// colours and caption-button descriptions, with the bitmaps the ini names taken from the archive. A
// missing key or an empty value gives the key's default; reading never raises for bad values.
#include <algorithm>
#include <cctype>

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "skin/archive/WndQuickIni.h"
#include "skin/archive/WndSkinReader.h"
#include "skin/controls/SkinTransforms.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"

namespace {

const String kPersonality = "Personality";

// Up to three decimal numbers separated by any other characters: red, green, blue, each its low 8 bits.
TColor ParseColourText(const String& text) {
    Integer channels[3] = {0, 0, 0};
    size_t count = 0;
    for (size_t i = 0; i < text.size() && count < 3;) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        Integer value = 0;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            value = (value * 10 + (text[i] - '0')) & 0xFF;
        channels[count++] = value;
    }
    return RGB(channels[0], channels[1], channels[2]);
}

bool IsCaptionButtonSection(const String& upper) {
    return upper.rfind("BUTTON", 0) == 0 && upper != "BUTTON" && upper != "BUTTONS" && upper != "BUTTON.RADIO" &&
           upper != "BUTTON.CHECKBOX";
}

}  // namespace

// The ini and the archive of the skin being read, and the reading of single values.
class TSkinSchemaReader {
public:
    TSkinSchemaReader(TSkinData& data, const TQuickIni& ini, const TSkinReader& archive)
        : FData(data), FIni(ini), FArchive(archive) {}

    void Read();

private:
    String Text(const String& section, const String& key) const { return FIni.ReadString(section, key, ""); }
    bool HasValue(const String& section, const String& key) const { return !Text(section, key).empty(); }
    Integer Int(const String& section, const String& key, Integer def) const {
        return FIni.ReadInteger(section, key, def);
    }
    TColor Colour(const String& section, const String& key, TColor def) const {
        const String text = Text(section, key);
        return text.empty() ? def : ParseColourText(text);
    }
    std::unique_ptr<TBitmap> Image(const String& section, const String& key) const;

    void ReadBorders();
    void ReadColours();
    void ReadCaptionButtons();
    void ReadMdiButtons();
    void ReadButtons();
    void ReadTitle();
    void ReadProgress();
    void ReadMenuBar();
    void ReadElements();
    void SetFrameCounts();
    void MakeComboImages();

    // The plain reader: the element exists only when the section names an Image.
    template <class E = TDataSkinObject>
    std::unique_ptr<E> Element(const String& section) const;
    std::unique_ptr<TDataSkinBoxLabel> BoxLabel(const String& section) const;
    // An element with a second image, whose Style is not read.
    std::unique_ptr<TDataSkinBorder> Border(const String& section, const String& secondKey) const;
    void ReadCommon(TDataSkinObject& element, const String& section) const;

    TSkinData& FData;
    const TQuickIni& FIni;
    const TSkinReader& FArchive;
    std::vector<String> FSections;
};

// The image of an archive entry named by the value's file-name part; empty when the value names none, its
// extension is not exactly ".bmp", the archive lacks it or its bytes are not a bitmap.
std::unique_ptr<TBitmap> TSkinSchemaReader::Image(const String& section, const String& key) const {
    auto image = std::make_unique<TBitmap>();
    const String name = ExtractFileName(Text(section, key));
    if (name.empty() || ExtractFileExt(name) != ".bmp") return image;
    TMemoryStream data;
    FArchive.ExtractFile(name, &data);
    if (data.Size() == 0) return image;
    try {
        image->LoadFromStream(&data);
    } catch (const Exception&) {
        image = std::make_unique<TBitmap>();  // a damaged entry leaves the element without an image
    }
    return image;
}

void TSkinSchemaReader::Read() {
    FIni.ReadSections(FSections);
    FData.SkinName = Text("TitlebarSkin", "SkinName");
    ReadBorders();
    ReadColours();
    ReadCaptionButtons();
    ReadButtons();
    ReadTitle();
    ReadProgress();
    ReadMenuBar();
    ReadElements();
    SetFrameCounts();
    MakeComboImages();
    if (FData.FaceBrush) DeleteObject(FData.FaceBrush);
    FData.FaceBrush = CreateSolidBrush(COLORREF(ColorToRGB(FData.ColorButtonFace)));
}

void TSkinSchemaReader::ReadBorders() {
    struct TSide {
        const char* Name;
        TDataSkinBorder* Element;
        bool Vertical;  // left and right: fixed ends at the top and bottom of the strip
    };
    const TSide sides[] = {{"Left", FData.BorderLeft.get(), true},
                           {"Right", FData.BorderRight.get(), true},
                           {"Top", FData.BorderTop.get(), false},
                           {"Bottom", FData.BorderBottom.get(), false}};
    for (const TSide& side : sides) {
        const String name = side.Name;
        TDataSkinBorder& border = *side.Element;
        const Integer first = Int(kPersonality, name + "TopHeight", 0), last = Int(kPersonality, name + "BotHeight", 0);
        border.LeftWidth = side.Vertical ? 0 : first;
        border.RightWidth = side.Vertical ? 0 : last;
        border.TopHeight = side.Vertical ? first : 0;
        border.BottomHeight = side.Vertical ? last : 0;
        border.FrameCount = Int(kPersonality, name + "Frame", 1);
        border.Tile = Int(kPersonality, name + "Stretch", 1);
        border.Trans = Int(kPersonality, name + "Trans", 1);
        border.Bitmap = Image(kPersonality, name);
    }
}

void TSkinSchemaReader::ReadColours() {
    const String s = "Colours";
    TSkinData& d = FData;
    d.ColorWindowText = Colour(s, "WindowText", clWindowText);
    d.ColorButtonFace = Colour(s, "ButtonFace", clBtnFace);
    d.ColorScrollbar = Colour(s, "Scrollbar", clScrollBar);
    d.ColorHilightText = Colour(s, "HilightText", clHighlightText);
    d.ColorHilight = Colour(s, "Hilight", clHighlight);
    d.ColorMenubar = Colour(s, "Menubar", d.ColorButtonFace);
    d.ColorMenu = Colour(s, "Menu", clMenu);
    d.ColorMenuText = Colour(s, "MenuText", clMenuText);
    d.ColorButtonText = Colour(s, "ButtonText", clBtnText);
    d.ColorButtonHilight = Colour(s, "ButtonHilight", clBtnHighlight);
    d.ColorButtonLight = Colour(s, "Buttonlight", clBtnHighlight);
    d.ColorButtonShadow = Colour(s, "ButtonShadow", clBtnShadow);
    d.ColorButtonDkShadow = Colour(s, "ButtonDkShadow", cl3DDkShadow);
    d.ColorMenuBarText = Colour(s, "MenuBarText", clMenuText);
    d.ColorTitleTextActive = Colour(s, "TitleTextActive", clCaptionText);
    d.ColorTitleTextInactive = Colour(s, "TitleTextNoActive", clInactiveCaptionText);
    d.Colours.clear();
    for (const String& section : FSections) {
        const String upper = UpperCase(section);
        if (upper.rfind("COLOUR", 0) == 0 && upper != "COLOURS")
            d.Colours.push_back(Colour(section, "color", clWindowText));
    }
    for (Integer i = 0; i < 10; ++i)
        d.CustomColors[i] = Colour("Customcolors", "Color" + IntToStr(i), clWhite);
}

void TSkinSchemaReader::ReadCaptionButtons() {
    auto& buttons = FData.SysButtons;
    buttons.clear();
    for (const String& section : FSections) {
        const String upper = UpperCase(section);
        if (!IsCaptionButtonSection(upper)) continue;
        const Integer action = Int(section, "Action", 0);
        if (action == -1 && Int(section, "Visibility", -1) != 0) continue;  // a picture of another state
        auto button = std::make_unique<TDataSkinSysButton>(upper);
        button->Action = action;
        button->Align = Int(section, "Align", 0);
        button->XCoord = Int(section, "Xcoord", 0);
        button->YCoord = Int(section, "Ycoord", 0);
        button->Visibility = Int(section, "Visibility", 0);
        button->Visibility1 = Int(section, "Visibility1", action == -1 ? -1 : 0);
        button->CombineOp = Int(section, "CombineOp", -1);
        button->FrameCount = Int(section, "frame", 0);
        button->Bitmap = Image(section, "ButtonImage");
        if (button->FrameCount == 0) {
            button->FrameCount = 6;
            if (button->HasImage())
                button->FrameCount = double(button->Bitmap->Width()) / button->Bitmap->Height() <= 3.8 ? 3 : 6;
            if (button->Action < 0) button->FrameCount = 6;
            if (button->Action == 3 || button->Action == 11) button->Bitmap = std::make_unique<TBitmap>();
        }
        buttons.push_back(std::move(button));
    }
    ReadMdiButtons();
}

// Minimize, restore and close of a maximised MDI child: three buttons of four frames each, cut from one
// strip of twelve frames.
void TSkinSchemaReader::ReadMdiButtons() {
    auto strip = Image("MDICONTROLS", "Image");
    for (Integer i = 0; i < 3; ++i) {
        auto button = std::make_unique<TDataSkinSysButton>("MDI");
        button->Action = 7 + i;
        button->Align = button->Visibility = button->Visibility1 = 100;
        button->FrameCount = 4;
        if (!strip->Empty()) {
            const Integer a = strip->Width() / 12, h = strip->Height();
            button->Bitmap->SetSize(4 * a, h);
            BitBlt(SkinDC(button->Bitmap.get()), 0, 0, 4 * a, h, SkinDC(strip.get()), 4 * a * i, 0, SRCCOPY);
            button->XCoord = (a + 4) * (3 - i);
        }
        FData.SysButtons.push_back(std::move(button));
    }
}

void TSkinSchemaReader::ReadButtons() {
    const String s = "Buttons";
    TDataSkinButton& b = *FData.Buttons;
    b.LeftWidth = Int(s, "LeftWidth", 0);
    b.RightWidth = Int(s, "RightWidth", 0);
    b.TopHeight = Int(s, "TopHeight", 0);
    b.BottomHeight = Int(s, "BottomHeight", 0);
    b.Trans = Int(s, "Trans", 0);
    b.Bitmap = Image(s, "Bitmap");
    b.Tile = Int(s, "Tile", 0);
    b.CheckBitmap = Image(s, "CheckButton");
    b.RadioBitmap = Image(s, "RadioButton");
    b.NormalColour = Int(s, "NormalColour", -1);
    b.MouseOverColour = Int(s, "MouseOverColour", -1);
    b.PressedColour = Int(s, "PressedColour", -1);
    b.RadioFrameCount = Int(s, "RadioButtonFrame", 0);
    b.CheckFrameCount = Int(s, "CheckButtonFrame", 0);
    b.HasNormalColour2 = HasValue(s, "NormalColour2");
    b.HasMouseOverColour2 = HasValue(s, "MouseOverColour2");
    b.HasPressedColour2 = HasValue(s, "PressedColour2");
    b.NormalColour2 = Colour(s, "NormalColour2", FData.ColorButtonText);
    b.MouseOverColour2 = Colour(s, "MouseOverColour2", FData.ColorButtonText);
    b.PressedColour2 = Colour(s, "PressedColour2", FData.ColorButtonText);
}

void TSkinSchemaReader::ReadTitle() {
    TDataSkinTitle& t = *FData.Title;
    t.Bitmap = Image(kPersonality, "TextBack");
    t.LeftWidth = Int(kPersonality, "TextShift", 0);
    t.TopHeight = Int(kPersonality, "TextShiftVert", 0);
    t.RightWidth = Int(kPersonality, "TextRightClip", 0);
    t.BottomHeight = 0;
    t.TextAlignment = Int(kPersonality, "TextAlignment", 0);
    t.Textbackground = Int(kPersonality, "Textbackground", 0);
    t.FontHeight = Int("Fonts", "FontHeight", 14);
    t.TXTBackleft = Int(kPersonality, "TXTBackleft", 0);
    t.TXTBackRight = Int(kPersonality, "TXTBackRight", 0);
    auto rgbOf = [&](const String& prefix, TColor& color) {
        const Integer r = Int(kPersonality, prefix + "R", -1), g = Int(kPersonality, prefix + "G", -1),
                      b = Int(kPersonality, prefix + "B", -1);
        color = r >= 0 && g >= 0 && b >= 0 ? TColor(RGB(r, g, b)) : kNoTitleColor;
    };
    rgbOf("ActiveText", t.ActiveTextColor);
    rgbOf("InActiveText", t.InactiveTextColor);
}

void TSkinSchemaReader::ReadProgress() {
    const String s = "Progress";
    FData.Progress.reset();
    if (!HasValue(s, "Bitmap")) return;
    auto p = std::make_unique<TDataSkinBorder>(s);
    p->Bitmap = Image(s, "Bitmap");
    if (HasValue(s, "Chunk")) p->Bitmap2 = Image(s, "Chunk");
    p->Style = Int(s, "Style", 0);
    p->LeftWidth = Int(s, "LeftWidth", 0);
    p->RightWidth = Int(s, "RightWidth", 0);
    p->TopHeight = Int(s, "TopHeight", 0);
    p->BottomHeight = Int(s, "BottomHeight", 0);
    p->Trans = Int(s, "Trans", 0);
    p->Tile = Int(s, "Tile", 0);
    FData.Progress = std::move(p);
}

void TSkinSchemaReader::ReadMenuBar() {
    FData.MenuBar.reset();
    if (!HasValue(kPersonality, "menuBar")) return;
    auto bar = std::make_unique<TDataSkinObject>(kPersonality);
    bar->Bitmap = Image(kPersonality, "menuBar");
    bar->Tile = Int(kPersonality, "TileMenu", 0);
    bar->LeftWidth = Int(kPersonality, "TileLeftMenu", 1);
    bar->RightWidth = Int(kPersonality, "TileRightMenu", 1);
    FData.MenuBar = std::move(bar);
}

void TSkinSchemaReader::ReadCommon(TDataSkinObject& e, const String& s) const {
    e.Bitmap = Image(s, "Image");
    e.LeftWidth = Int(s, "LeftWidth", 0);
    e.RightWidth = Int(s, "RightWidth", 0);
    e.TopHeight = Int(s, "TopHeight", 0);
    e.BottomHeight = Int(s, "BottomHeight", 0);
    e.Trans = Int(s, "Trans", 0);
    e.Tile = Int(s, "Tile", 0);
    if (e.Tile > 1) e.Tile = 0;
    e.NormalColour = Int(s, "NormalColour", -1);
    e.MouseOverColour = Int(s, "MouseOverColour", -1);
    e.PressedColour = Int(s, "PressedColour", -1);
    e.NormalColour2 = Colour(s, "NormalColour2", FData.ColorButtonText);
    e.MouseOverColour2 = Colour(s, "MouseOverColour2", FData.ColorButtonText);
    e.PressedColour2 = Colour(s, "PressedColour2", FData.ColorButtonText);
}

template <class E>
std::unique_ptr<E> TSkinSchemaReader::Element(const String& section) const {
    if (!HasValue(section, "Image")) return nullptr;
    auto element = std::make_unique<E>(section);
    ReadCommon(*element, section);
    element->Style = Int(section, "Style", 0);
    return element;
}

std::unique_ptr<TDataSkinBoxLabel> TSkinSchemaReader::BoxLabel(const String& section) const {
    auto element = Element<TDataSkinBoxLabel>(section);
    if (!element) return nullptr;
    element->BackgroundAlignment = Int(section, "BackgroundAlignment", 0);
    element->BackgroundLeftShift = Int(section, "BackgroundLeftShift", 0);
    element->BackgroundRightShift = Int(section, "BackgroundRightShift", 0);
    return element;
}

std::unique_ptr<TDataSkinBorder> TSkinSchemaReader::Border(const String& section, const String& secondKey) const {
    if (!HasValue(section, "Image")) return nullptr;
    auto element = std::make_unique<TDataSkinBorder>(section);
    ReadCommon(*element, section);
    if (HasValue(section, secondKey)) element->Bitmap2 = Image(section, secondKey);
    return element;
}

void TSkinSchemaReader::ReadElements() {
    TSkinData& d = FData;
    d.GroupBoxEdge = Element("GroupBoxEdge");
    d.GroupBox = BoxLabel("GroupBox");
    d.Toolbars = Element("Toolbars");
    d.Tabs = Border("Tabs", "Border");
    d.StatusBarEdges = Element("StatusBarEdges");
    d.ComboButton = Border("ComboButton", "****");  // no skin holds this key: the mirror comes next
    if (d.ComboButton && d.ComboButton->HasImage()) {
        d.ComboButton->Bitmap2->Assign(d.ComboButton->Bitmap.get());
        MirrorBitmap(d.ComboButton->Bitmap2.get());
    }
    d.SunkEdge = Element("SunkEdge");
    d.ExtraImages = Element("ExtraImages");
    d.Headerbar = Element("Headerbar");
    d.MenuItem = Element("MenuItem");
    d.MenuBackground = Element("MenuBackground");
    d.Scrollbar = Element("Scrollbar");
    d.HorzScroll = Element("HorzScroll");
    d.VertScroll = Element("VertScroll");
    d.HorzScrollThumb = Element("HorzScrollThumb");
    d.VertScrollThumb = Element("VertScrollThumb");
    d.TrackbarThumbHorz = Element("Trackbar.ThumbHorz");
    d.TrackbarThumbVert = Element("Trackbar.ThumbVert");
    d.TrackbarThumbLeft = Element("Trackbar.ThumbLeft");
    d.TrackbarThumbRight = Element("Trackbar.ThumbRight");
    d.TrackbarThumbUp = Element("Trackbar.ThumbUp");
    d.TrackbarThumbDown = Element("Trackbar.ThumbDown");
    d.UpDownHorz = Border("UpDown.Horz", "GlyphImage");
    d.UpDownVert = Border("UpDown.Vert", "GlyphImage");
}

void TSkinSchemaReader::SetFrameCounts() {
    TSkinData& d = FData;
    auto set = [](TDataSkinObject* element, Integer count) {
        if (element) element->FrameCount = count;
    };
    set(d.Buttons.get(), 5);
    set(d.Title.get(), 2);
    set(d.Progress.get(), 2);
    set(d.MenuBar.get(), 2);
    set(d.GroupBoxEdge.get(), 2);
    set(d.Toolbars.get(), 5);
    set(d.Tabs.get(), 5);
    set(d.StatusBarEdges.get(), 3);
    set(d.GroupBox.get(), 1);
    set(d.ComboButton.get(), 4);
    set(d.SunkEdge.get(), 4);
    set(d.ExtraImages.get(), 5);
    set(d.Headerbar.get(), 5);
    set(d.MenuItem.get(), 5);
    set(d.MenuBackground.get(), 1);
    set(d.Scrollbar.get(), 23);
    set(d.HorzScroll.get(), 4);
    set(d.VertScroll.get(), 4);
    set(d.UpDownHorz.get(), 8);
    set(d.UpDownVert.get(), 8);
    for (TDataSkinObject* thumb : {d.TrackbarThumbHorz.get(), d.TrackbarThumbVert.get(), d.TrackbarThumbLeft.get(),
                                   d.TrackbarThumbRight.get(), d.TrackbarThumbUp.get(), d.TrackbarThumbDown.get()})
        set(thumb, 5);
    set(d.HorzScrollThumb.get(), Int("HorzScrollThumb", "FrameCount", 3));
    set(d.VertScrollThumb.get(), Int("VertScrollThumb", "FrameCount", 3));
    auto glyphCells = [](TBitmap* image) { return std::max(image->Width() / (image->Height() < 16 ? 13 : 16), 4); };
    TDataSkinButton& b = *d.Buttons;
    if (b.RadioFrameCount == 0) b.RadioFrameCount = glyphCells(b.RadioBitmap.get());
    if (b.CheckFrameCount == 0) b.CheckFrameCount = glyphCells(b.CheckBitmap.get());
}

// A combo box drawn once per state from the sunken edge, the combo button and its glyph, with the text
// area cut out (magenta); the combo button takes the strip with its button at the right, the sunken edge
// the mirrored strip for right-to-left combo boxes.
void TSkinSchemaReader::MakeComboImages() {
    TSkinData& d = FData;
    if (!d.SunkEdge || !d.ComboButton) return;
    constexpr Integer kFrameWidth = 50, kFrameHeight = 21;
    const Integer w = GetSystemMetrics(SM_CXHSCROLL) + 2;
    const Integer frames = d.SunkEdge->FrameCount;
    auto fill = [](TBitmap* bitmap, const TRect& rect) {
        bitmap->Canvas()->Brush()->SetColor(kSkinKeyColor);
        bitmap->Canvas()->FillRect(rect);
    };
    TBitmap strip;
    strip.SetPixelFormat(pf24bit);
    strip.SetSize(kFrameWidth * frames, kFrameHeight);
    fill(&strip, TRect{0, 0, strip.Width(), kFrameHeight});
    const TRect whole{0, 0, kFrameWidth, kFrameHeight}, button{kFrameWidth - w, 0, kFrameWidth, kFrameHeight};
    for (Integer k = 1; k <= frames; ++k) {
        TBitmap work;
        work.SetPixelFormat(pf24bit);
        work.SetSize(kFrameWidth, kFrameHeight);
        fill(&work, whole);
        HDC dc = SkinDC(&work);
        DrawSkinFrame(dc, whole, d.SunkEdge->Bitmap.get(), d.SunkEdge->Margins(), k, frames, d.SunkEdge->Trans != 0,
                      false, false);
        DrawSkinFrame(dc, button, d.ComboButton->Bitmap.get(), d.ComboButton->Margins(), k, d.ComboButton->FrameCount,
                      true, false, false);
        if (d.ExtraImages) DrawSkinImageFrame(dc, button, d.ExtraImages->Bitmap.get(), k, 5, true);
        fill(&work, TRect{2, 2, kFrameWidth - 1 - w, kFrameHeight - 3});
        BitBlt(SkinDC(&strip), kFrameWidth * (k - 1), 0, kFrameWidth, kFrameHeight, dc, 0, 0, SRCCOPY);
    }
    TDataSkinBorder& combo = *d.ComboButton;
    combo.Style = 2;
    combo.LeftWidth = 2;
    combo.TopHeight = d.SunkEdge->TopHeight;
    combo.RightWidth = w + 2;
    combo.BottomHeight = d.SunkEdge->BottomHeight;
    combo.Bitmap->Assign(&strip);
    MirrorBitmap(&strip);
    d.SunkEdge->Bitmap->Assign(&strip);
    d.SunkEdge->LeftWidth = w + 2;
    d.SunkEdge->RightWidth = 2;
}

void TSkinData::ReadSkin() {
    TSkinSchemaReader(*this, *FIni, *FReader).Read();
    FEmpty = false;
}
