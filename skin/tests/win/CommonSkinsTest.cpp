// The skins of common-control windows and edits, painted into bitmaps: tab strips on every side, column
// headers, up-down arrows, edit borders and combo boxes.
#include <gtest/gtest.h>

#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "skin/controls/SkinBars.h"
#include "skin/controls/SkinEdits.h"
#include "skin/controls/SkinRanges.h"
#include "skin/controls/SkinSmall.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"
#include "skin/forms/WndSkinManage.h"
#include "skin/tests/win/SkinFixture.h"

namespace {

constexpr TColor kOutline = RGB(124, 134, 150);  // the Steel skin's shadow colour

class CommonSkinsTest : public testing::Test {
protected:
    void SetUp() override {
        Data = new TSkinData(nullptr);
        ASSERT_TRUE(LoadPacked(*Data, SteelSkin()));
        Form = CreateNew<TForm>(nullptr);
        Form->SetBounds(60, 60, 320, 240);
        FormSkin = new TWndSkinForm(Form);
    }
    void TearDown() override {
        FreeAndNil(Form);
        FreeAndNil(Data);
        FinishSkinManageUnit();
    }
    HWND Child(const wchar_t* className, DWORD style, Integer width, Integer height) {
        return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, Form->Handle(),
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    // The skin's paint of the whole window into a bitmap of the window's size.
    static std::unique_ptr<TBitmap> Painted(TSkinControl* skin) {
        RECT window{};
        GetWindowRect(skin->Handle(), &window);
        auto bitmap = SolidBitmap(window.right - window.left, window.bottom - window.top, clBlack);
        skin->Paint(SkinDC(bitmap.get()), TRect{0, 0, bitmap->Width(), bitmap->Height()});
        return bitmap;
    }
    TSkinData* Data = nullptr;
    TForm* Form = nullptr;
    TWndSkinForm* FormSkin = nullptr;
};

}  // namespace

TEST_F(CommonSkinsTest, TabStripsAreDrawnOnEverySide) {
    struct Row {
        const char* Name;
        DWORD Style;
        TTabOrientation Orientation;
    };
    const Row rows[] = {{"top", 0, toTop},
                        {"bottom", TCS_BOTTOM, toBottom},
                        {"left", TCS_VERTICAL | TCS_MULTILINE, toLeft},
                        {"right", TCS_VERTICAL | TCS_BOTTOM | TCS_MULTILINE, toRight}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        HWND tabs = Child(WC_TABCONTROLW, row.Style, 200, 150);
        for (const wchar_t* text : {L"One", L"Two"}) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(text);
            SendMessageW(tabs, TCM_INSERTITEMW, 10, reinterpret_cast<LPARAM>(&item));
        }
        auto* skin = new TSkinTab(FormSkin);
        skin->AttachWindow(tabs, Data, FormSkin, FormSkin->Canvas());
        EXPECT_EQ(skin->Orientation(), row.Orientation);
        auto painted = Painted(skin);
        RECT first{};
        SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
        // Near the first tab's end the skin's tab image shows: its face, plain or focused.
        const TColor face = PixelOf(painted.get(), first.left + 2, first.top + 4);
        EXPECT_TRUE(face == RGB(214, 219, 226) || face == clWhite) << std::hex << face;
        FreeAndNil(skin);
        DestroyWindow(tabs);
    }
}

TEST_F(CommonSkinsTest, HeadersUseTheHeaderImage) {
    HWND header = Child(WC_HEADERW, HDS_HORZ, 200, 20);
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_WIDTH;
    item.cxy = 80;
    item.pszText = const_cast<wchar_t*>(L"Name");
    SendMessageW(header, HDM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    auto* skin = new TSkinHeader(FormSkin);
    skin->AttachWindow(header, Data, FormSkin, FormSkin->Canvas());
    auto painted = Painted(skin);
    EXPECT_EQ(PixelOf(painted.get(), 40, 19), kOutline);   // the image's bottom line
    EXPECT_EQ(PixelOf(painted.get(), 150, 19), kOutline);  // the area right of the last item too
    EXPECT_EQ(SendMessageW(header, WM_ERASEBKGND, reinterpret_cast<WPARAM>(SkinDC(painted.get())), 0), 1);
}

TEST_F(CommonSkinsTest, UpDownArrowsUseTheSkinsFrames) {
    HWND upDown = Child(UPDOWN_CLASSW, 0, 16, 20);
    auto* skin = new TSkinUpDown(FormSkin);
    skin->AttachWindow(upDown, Data, FormSkin, FormSkin->Canvas());
    auto painted = Painted(skin);
    EXPECT_EQ(PixelOf(painted.get(), 15, 9), kOutline);  // the first button's bottom-right bevel
    EXPECT_NE(PixelOf(painted.get(), 8, 5), clBlack);
}

TEST_F(CommonSkinsTest, EditsGetATwoRingBorderAndCombosTheirImage) {
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    edit->SetBounds(10, 10, 120, 24);
    auto* editSkin = new TSkinEdit(edit);
    editSkin->AttachWindow(edit->Handle(), Data, FormSkin, FormSkin->Canvas());
    auto painted = Painted(editSkin);
    EXPECT_EQ(PixelOf(painted.get(), 0, 0), kOutline);
    EXPECT_EQ(PixelOf(painted.get(), 1, 1), clWhite);

    auto* combo = new TComboBox(Form);
    combo->SetParent(Form);
    combo->SetBounds(10, 50, 120, 24);
    auto* comboSkin = new TSkinComBox(combo);
    comboSkin->AttachControl(FormSkin, Data, false, FormSkin->Canvas());
    painted = Painted(comboSkin);
    const Integer w = painted->Width();
    EXPECT_EQ(PixelOf(painted.get(), 0, 5), kOutline);           // the sunken edge's ring
    EXPECT_NE(PixelOf(painted.get(), w - 8, 10), clBlack);       // the button
    EXPECT_EQ(PixelOf(painted.get(), w / 2 - 20, 10), clBlack);  // the text area is left to the control
}
