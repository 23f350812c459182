// Tests of the colour panels and the colour picker: the cube's cells and hit test, the spectrum's picture and
// swatches, the colour boxes' layout and keys, the picker's colour list, texts, popup styles, keys,
// type-ahead, cancelling and the edit area's box.
#include "dropdowns/LxColorPickerDropDown.h"

#include <sstream>
#include <string>
#include <thread>

#include "dropdowns/LxDropDownForm.h"
#include "dropdowns/tests/win/DropDownTestSupport.h"

namespace {

TEST(LxColorCube, CellsAndHitTest) {
    TLxColorCubePanel cube(nullptr);
    EXPECT_EQ(cube.Cell(1).X, 55);
    EXPECT_EQ(cube.Cell(1).Y, 20);
    EXPECT_EQ(cube.Cell(1).Color, RGBColor(0x00, 0x33, 0x66));
    const Integer centre = 7 + 8 + 9 + 10 + 11 + 12 + 7;  // row 7, seventh cell
    EXPECT_EQ(cube.Cell(centre).X, 91);
    EXPECT_EQ(cube.Cell(centre).Y, 80);
    EXPECT_EQ(cube.Cell(centre).Color, clWhite);
    EXPECT_EQ(cube.Cell(127).X, 127);
    EXPECT_EQ(cube.Cell(127).Y, 140);
    EXPECT_EQ(cube.CellAtPos(91 + 6, 80), centre) << "exactly 6 pixels away still hits";
    EXPECT_EQ(cube.CellAtPos(91, 80 + 6), centre) << "at the overlap the lower number wins";
    EXPECT_EQ(cube.CellAtPos(0, 0), -1);
    cube.SetSelectedColor(clWhite);
    EXPECT_EQ(cube.SelectedIndex(), centre);
    cube.SetSelectedColor(0x123456);
    EXPECT_EQ(cube.SelectedIndex(), -1);
}

// Every cell of the cube: row r (1 to 13) at y = 20 + 10 (r - 1); rows 1 to 7 hold 6 + r cells from
// x = 55 - 6 (r - 1), rows 8 to 13 hold 20 - r cells from x = 19 + 6 (r - 7), 12 apart; colours as #RRGGBB.
TEST(LxColorCube, EveryCellHasItsPlaceAndColour) {
    const char* const rows[] = {
        "003366 336699 3366CC 003399 000099 0000CC 000066",
        "006666 006699 0099CC 0066CC 0033CC 0000FF 3333FF 333399",
        "008080 009999 33CCCC 00CCFF 0099FF 0066FF 3366FF 3333CC 666699",
        "339966 00CC99 00FFCC 00FFFF 33CCFF 3399FF 6699FF 6666FF 6600FF 6600CC",
        "339933 00CC66 00FF99 66FFCC 66FFFF 66CCFF 99CCFF 9999FF 9966FF 9933FF 9900FF",
        "006600 00CC00 00FF00 66FF99 99FFCC CCFFFF CCECFF CCCCFF CC99FF CC66FF CC00FF 9900CC",
        "003300 008000 33CC33 66FF66 99FF99 CCFFCC FFFFFF FFCCFF FF99FF FF66FF FF00FF CC00CC 660066",
        "336600 009900 66FF33 99FF66 CCFF99 FFFFCC FFCCCC FF99CC FF66CC FF33CC CC0099 800080",
        "333300 669900 99FF33 CCFF66 FFFF99 FFCC99 FF9999 FF6699 FF3399 CC3399 990099",
        "666633 99CC00 CCFF33 FFFF66 FFCC66 FF9966 FF7C80 FF0066 D60093 993366",
        "808000 CCCC00 FFFF00 FFCC00 FF9933 FF6600 FF5050 CC0066 660033",
        "996633 CC9900 FF9900 CC6600 FF3300 FF0000 CC0000 990033",
        "663300 996600 CC3300 993300 990000 800000 A50021",
    };
    TLxColorCubePanel cube(nullptr);
    Integer cell = 0;
    for (Integer r = 1; r <= 13; ++r) {
        std::istringstream colours(rows[r - 1]);
        const Integer count = r <= 7 ? 6 + r : 20 - r;
        const Integer left = r <= 7 ? 55 - 6 * (r - 1) : 19 + 6 * (r - 7);
        for (Integer k = 0; k < count; ++k) {
            ++cell;
            std::string hex;
            ASSERT_TRUE(colours >> hex) << "row " << r;
            const auto rgb = std::stoul(hex, nullptr, 16);
            SCOPED_TRACE(testing::Message() << "cell " << cell << " #" << hex);
            EXPECT_EQ(cube.Cell(cell).X, left + 12 * k);
            EXPECT_EQ(cube.Cell(cell).Y, 20 + 10 * (r - 1));
            EXPECT_EQ(cube.Cell(cell).Color, RGBColor(Byte(rgb >> 16), Byte(rgb >> 8), Byte(rgb)));
            EXPECT_EQ(cube.CellAtPos(cube.Cell(cell).X, cube.Cell(cell).Y), cell) << "its centre hits it";
        }
        std::string extra;
        EXPECT_FALSE(colours >> extra) << "row " << r << " has no more colours";
    }
    EXPECT_EQ(cell, 127);
}

TEST(LxColorSpectrum, PictureRunsFromWhiteThroughTheHueToBlack) {
    TBitmap spectrum;
    MakeSpectrumBitmap(&spectrum);
    ASSERT_EQ(spectrum.Width(), 128);
    ASSERT_EQ(spectrum.Height(), 128);
    EXPECT_EQ(spectrum.Canvas()->Pixels(0, 0), clWhite);
    EXPECT_EQ(spectrum.Canvas()->Pixels(0, 64), clRed) << "the full hue at mid height";
    EXPECT_EQ(spectrum.Canvas()->Pixels(64, 64), RGBColor(0, 255, 255)) << "cyan half way across";
    EXPECT_EQ(GetRed(spectrum.Canvas()->Pixels(0, 127)), 4) << "almost black at the bottom";
}

using LxColorPickerTest = TDropDownFixture<TLxColorPickerDropDown>;

TEST_F(LxColorPickerTest, ColourListIndexAndTexts) {
    TLxColorPickerDropDown* p = Control;
    EXPECT_EQ(p->Colors()->Count(), 0) << "no colours at run time";
    p->AddDefaultColors();
    TEventLog events;
    p->OnSelect = TNotifyEvent::Of<&TEventLog::Select>(&events);
    p->SetSelectedColor(0x808080);
    EXPECT_EQ(p->ItemIndex(), 7);
    String text;
    p->GetColorText(text);
    EXPECT_EQ(text, "Gray");
    EXPECT_EQ(events.Log, "select;");
    p->SetItemIndex(2);
    p->SetItemIndex(2);
    EXPECT_EQ(events.Log, "select;select;select;") << "every SetItemIndex fires";
    p->SetItemIndex(16);
    EXPECT_EQ(p->ItemIndex(), 2) << "past the count: ignored";

    events.Clear();
    p->SetSelectedColor(0x123456);
    EXPECT_EQ(p->ItemIndex(), -1);
    EXPECT_EQ(events.Log, "") << "no entry has it: no event";
    struct Row {
        TColorValueText Kind;
        const char* Text;
    } rows[] = {{cvtNone, ""}, {cvtHex, "123456"}, {cvtWebName, "#123456"},
                {cvtRGB, "Red:86,Green:52,Blue:18"}, {cvtHTML, "#563412"}};
    for (const Row& row : rows) {
        p->SetColorValueText(row.Kind);
        p->GetColorText(text);
        EXPECT_EQ(text, row.Text);
    }
}

TEST_F(LxColorPickerTest, ListStyleKeysTypeAheadAndCancel) {
    TLxColorPickerDropDown* p = Control;
    p->AddDefaultColors();
    p->SetItemIndex(3);
    p->OpenDropDown();
    ASSERT_TRUE(PopupShowing(p));
    EXPECT_EQ(p->List()->Items()->Count(), 16) << "prepared from Colors";
    EXPECT_EQ(p->List()->GetItemIndex(), 3);
    PressKey(p, VK_DOWN);
    PressKey(p, VK_DOWN);
    EXPECT_EQ(p->ItemIndex(), 5);
    EXPECT_TRUE(PopupShowing(p)) << "keyboard moves keep the popup open";
    PressKey(p, VK_ESCAPE);
    EXPECT_FALSE(PopupShowing(p));
    EXPECT_EQ(p->ItemIndex(), 3) << "Escape restores the entry";
    EXPECT_EQ(p->SelectedColor(), 0x008080);

    // Type-ahead: N finds Navy; S within 500 ms looks for "NS"; once the type-ahead timer has run out (it
    // stops itself) a new search starts.
    PressKey(p, 'N');
    EXPECT_EQ(p->ItemIndex(), 4);
    PressKey(p, 'S');
    EXPECT_EQ(p->ItemIndex(), 4) << "no caption begins with NS";
    TTimer* typeAhead = nullptr;
    for (Integer i = 0; i < p->ComponentCount(); ++i)
        if (auto* timer = dynamic_cast<TTimer*>(p->Components(i))) typeAhead = timer;
    ASSERT_NE(typeAhead, nullptr);
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (typeAhead->Enabled() && GetTickCount64() < deadline) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    PressKey(p, 'S');
    EXPECT_EQ(p->ItemIndex(), 8) << "Silver";

    // With the popup up, Up and Down walk the entries.
    PressKey(p, VK_UP);
    EXPECT_EQ(p->ItemIndex(), 7);
    PressKey(p, VK_HOME);
    EXPECT_EQ(p->ItemIndex(), 0);
    PressKey(p, VK_UP);
    EXPECT_EQ(p->ItemIndex(), 0) << "nothing above the first";
    PressKey(p, VK_END);
    EXPECT_EQ(p->ItemIndex(), 15);

    // A click in the list chooses and closes.
    p->OpenDropDown();
    const TRect r = p->List()->Panel()->GetItemRect(1);
    ClickAt(p->List()->Panel(), r.left + 3, r.top + 3);
    EXPECT_EQ(p->ItemIndex(), 1);
    EXPECT_FALSE(PopupShowing(p));
}

TEST_F(LxColorPickerTest, PanelStylesSizeThePopupAndCloseOnAPick) {
    TLxColorPickerDropDown* p = Control;
    p->AddDefaultColors();
    p->SetColorSelectionStyle(csDiscrete);
    p->SetSelectedColor(0x7F7F7F);
    p->OpenDropDown();
    ASSERT_TRUE(p->Boxes());
    EXPECT_EQ(p->Boxes()->Width(), 165);
    EXPECT_EQ(p->Boxes()->Height(), 84);
    EXPECT_EQ(p->Boxes()->ItemIndex(), 11) << "the first box of a colour present twice";
    EXPECT_EQ(p->PopupForm()->Width(), 165 + 2);
    EXPECT_EQ(p->Boxes()->Items()->Items(20)->ItemRect.top, 32) << "rows at 4, 20, 32, ...";
    PressKey(p, VK_UP);
    EXPECT_EQ(p->Boxes()->ItemIndex(), 1);
    PressKey(p, VK_UP);
    EXPECT_EQ(p->Boxes()->ItemIndex(), 1) << "nothing above the first row";
    EXPECT_TRUE(PopupShowing(p));
    PressKey(p, VK_ESCAPE);
    EXPECT_EQ(p->SelectedColor(), 0x7F7F7F) << "cancelled: the colour of the opening";

    p->SetColorSelectionStyle(csSpectrum);
    p->OpenDropDown();
    TLxColorSpectrumPanel* spectrum = p->Spectrum();
    ASSERT_TRUE(spectrum);
    EXPECT_EQ(spectrum->Image()->Left(), 11);
    EXPECT_EQ(spectrum->Image()->Top(), 10);
    EXPECT_EQ(spectrum->SelectedRect().top, 10 + 128 + 8);
    HWND panel = spectrum->Handle();
    const POINT at{spectrum->Image()->Left() + 0, spectrum->Image()->Top() + 64};
    SendMessageW(panel, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(spectrum->HotColor(), clRed);
    ClickAt(spectrum, at.x, at.y);
    EXPECT_FALSE(PopupShowing(p)) << "a pick closes at once";
    EXPECT_EQ(p->SelectedColor(), clRed);
    EXPECT_EQ(p->ItemIndex(), -1) << "even for a named colour";

    p->SetColorSelectionStyle(csColorCube);
    p->OpenDropDown();
    ASSERT_TRUE(p->Cube());
    EXPECT_EQ(p->PopupForm()->Width(), 182 + 2);
    EXPECT_EQ(p->PopupForm()->Height(), 160 + 2);
    ClickAt(p->Cube(), 91, 80);
    EXPECT_EQ(p->SelectedColor(), clWhite);
    EXPECT_FALSE(PopupShowing(p));
}

TEST_F(LxColorPickerTest, EditAreaShowsTheColourBox) {
    TLxColorPickerDropDown* p = Control;
    p->SetShowText(false);
    p->SetSelectedColor(clLime);
    Form->SetFocus();
    Pump();
    p->Repaint();
    HDC dc = GetWindowDC(p->Handle());
    const Integer top = 1 + (p->Height() - 14) / 2;
    const COLORREF inside = GetPixel(dc, 1 + 4 + 7, top + 7);
    const COLORREF frame = GetPixel(dc, 1 + 4, top + 7);
    ReleaseDC(p->Handle(), dc);
    EXPECT_EQ(inside, COLORREF(clLime));
    EXPECT_EQ(frame, COLORREF(clBlack));
}

}  // namespace
