// Tests of the check box: values and states, toggling by mouse, Space and accelerator, loading from a
// form, the action link, layout and what the box looks like.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "editors/controls/kvCheckBox.h"
#include "editors/tests/win/EditorsTestSupport.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

namespace {

// --- Properties ---

TEST(kvCheckBoxProperties, ValuesMapToStatesLooselyButFormatOnlyWhenExact) {
    TkvCheckBoxProperties properties(nullptr);
    properties.SetValueChecked(Variant(Integer(1)));
    properties.SetValueUnchecked(Variant(Integer(0)));
    struct TCase {
        Variant Value;
        TkvCheckBoxState State;
        bool Formattable;
    };
    const TCase cases[] = {{Variant(Integer(1)), cbsChecked, true},   {Variant("1"), cbsChecked, false},
                           {Variant(Integer(0)), cbsUnchecked, true}, {Variant(Double(0)), cbsUnchecked, false},
                           {Null, cbsGrayed, true},                   {Variant(Integer(7)), cbsGrayed, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(VarToStr(c.Value).c_str());
        EXPECT_EQ(properties.GetState(c.Value), c.State);
        EXPECT_EQ(properties.CanFormatValue(c.Value), c.Formattable);
    }
    WideString text;
    properties.GetDisplayText(Variant("1"), false, text);
    EXPECT_EQ(text, u"True");
    EXPECT_TRUE(properties.CompareDisplayValues(Variant(Integer(1)), Variant("1")));
    EXPECT_FALSE(properties.CompareDisplayValues(Variant(Integer(1)), Null));
}

TEST(kvCheckBoxProperties, AValueEqualToAnotherStatesValueIsRefused) {
    TkvCheckBoxProperties properties(nullptr);
    Integer notified = 0;
    struct TCounter {
        Integer* Count;
        void Changed(TObject*) { ++*Count; }
    } counter{&notified};
    properties.OnPropertiesChanged = TNotifyEvent::Of<&TCounter::Changed>(&counter);
    properties.SetValueChecked(Variant(false));  // the unchecked value
    properties.SetValueChecked(Null);
    EXPECT_TRUE(VariantsSameTypeAndEqual(properties.ValueChecked(), Variant(true)));
    EXPECT_EQ(notified, 0);
    properties.SetValueChecked(Variant("yes"));  // another type than the unchecked value is another value
    properties.SetValueGrayed(Variant(Integer(2)));
    properties.SetValueGrayed(Null);
    EXPECT_TRUE(VarIsNull(properties.ValueGrayed()));
    EXPECT_EQ(notified, 3);
    EXPECT_TRUE(properties.StoresValueChecked());
    EXPECT_FALSE(properties.StoresValueUnchecked());
}

}  // namespace

namespace {

// --- The control ---

class kvCheckBoxTest : public testing::Test {
public:
    void Clicked(TObject*) { FLog.push_back("click"); }
    void Changed(TObject*) { FLog.push_back("change"); }

protected:
    void SetUp() override {
        FForm = CreateNew<TForm>(nullptr);
        FForm->SetBounds(0, 0, 300, 200);
        FBox = AddCheckBox(10);
        FOther = AddCheckBox(60);
        FForm->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { delete FForm; }

    TkvCheckBox* AddCheckBox(Integer top) {
        auto* box = new TkvCheckBox(FForm);
        box->SetParent(FForm);
        box->SetBounds(10, top, 33, 21);
        box->Properties()->SetAlignment(taRightJustify);
        box->OnClick = TNotifyEvent::Of<&kvCheckBoxTest::Clicked>(this);
        box->Properties()->OnChange = TNotifyEvent::Of<&kvCheckBoxTest::Changed>(this);
        return box;
    }
    TPoint BoxCentre(TkvCheckBox* box) {
        const TRect r = box->CheckBoxViewInfo()->CheckBoxBounds;
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // A press and release of the left button at p, with the cursor there.
    void ClickAt(TkvCheckBox* box, TPoint p, UINT down = WM_LBUTTONDOWN) {
        Mouse->SetCursorPos(box->ClientToScreen(POINT{p.x, p.y}));
        SendMessageW(box->Handle(), down, MK_LBUTTON, PointToLParam(p));
        SendMessageW(box->Handle(), WM_LBUTTONUP, 0, PointToLParam(p));
    }
    std::vector<std::string> TakeLog() { return std::exchange(FLog, {}); }

    TForm* FForm = nullptr;
    TkvCheckBox* FBox = nullptr;
    TkvCheckBox* FOther = nullptr;
    std::vector<std::string> FLog;
};

TEST_F(kvCheckBoxTest, CheckedIsTheFaceOfTheState) {
    EXPECT_EQ(FBox->State(), cbsUnchecked);
    EXPECT_TRUE(VariantsSameTypeAndEqual(FBox->EditValue(), Variant(false)));
    FBox->SetState(cbsGrayed);
    EXPECT_TRUE(VarIsNull(FBox->EditValue()));
    EXPECT_FALSE(FBox->Checked());
    FBox->SetChecked(true);
    EXPECT_EQ(FBox->State(), cbsChecked);
    FBox->SetState(cbsGrayed);
    FBox->SetChecked(false);
    EXPECT_EQ(FBox->State(), cbsUnchecked);
    // Each program change clicks and reports the change to the properties' handler.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"click", "change", "click", "change", "click", "change",
                                                   "click", "change"}));
    FBox->SetChecked(false);
    EXPECT_TRUE(TakeLog().empty());
    FBox->SetChecked(true);
    FBox->ClearValue();
    EXPECT_TRUE(VariantsSameTypeAndEqual(FBox->EditValue(), Variant(false)));
}

TEST_F(kvCheckBoxTest, ClicksCycleThroughTheStates) {
    const TPoint centre = BoxCentre(FBox);
    ClickAt(FBox, centre);
    EXPECT_EQ(FBox->State(), cbsChecked);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"click", "change"}));
    ClickAt(FBox, centre);
    EXPECT_EQ(FBox->State(), cbsUnchecked);
    FBox->Properties()->SetAllowGrayed(true);
    const TkvCheckBoxState expected[] = {cbsGrayed, cbsChecked, cbsUnchecked};
    for (TkvCheckBoxState state : expected) {
        ClickAt(FBox, centre);
        EXPECT_EQ(FBox->State(), state);
    }
    // Both clicks of a double click toggle.
    FBox->Properties()->SetAllowGrayed(false);
    ClickAt(FBox, centre);
    ClickAt(FBox, centre, WM_LBUTTONDBLCLK);
    EXPECT_EQ(FBox->State(), cbsUnchecked);
}

TEST_F(kvCheckBoxTest, AReleaseAwayFromTheBoxDoesNotToggle) {
    const TPoint centre = BoxCentre(FBox);
    Mouse->SetCursorPos(FBox->ClientToScreen(POINT{centre.x, centre.y}));
    SendMessageW(FBox->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(centre));
    EXPECT_EQ(FBox->CheckBoxViewInfo()->CheckButtonState, kvcbsPressed);
    SendMessageW(FBox->Handle(), WM_MOUSEMOVE, MK_LBUTTON, PointToLParam({100, 100}));
    SendMessageW(FBox->Handle(), WM_LBUTTONUP, 0, PointToLParam({100, 100}));
    EXPECT_EQ(FBox->State(), cbsUnchecked);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(kvCheckBoxTest, SpaceTogglesOnceOnItsRelease) {
    FBox->SetFocus();
    Application->ProcessMessages();
    SendMessageW(FBox->Handle(), WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(FBox->CheckBoxViewInfo()->CheckButtonState, kvcbsPressed);
    SendMessageW(FBox->Handle(), WM_KEYDOWN, VK_SPACE, 0x40000000);  // auto-repeat
    EXPECT_EQ(FBox->State(), cbsUnchecked);
    SendMessageW(FBox->Handle(), WM_KEYUP, VK_SPACE, 0xC0000000);
    EXPECT_EQ(FBox->State(), cbsChecked);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"click", "change"}));
    // Leaving with Space held forgets it.
    SendMessageW(FBox->Handle(), WM_KEYDOWN, VK_SPACE, 0);
    FOther->SetFocus();
    Application->ProcessMessages();
    EXPECT_FALSE(FBox->SpaceDown());
}

TEST_F(kvCheckBoxTest, ReadOnlyStopsTheUserButNotTheProgram) {
    FBox->Properties()->WriteReadOnly(true);
    ClickAt(FBox, BoxCentre(FBox));
    EXPECT_EQ(FBox->State(), cbsUnchecked);
    EXPECT_TRUE(TakeLog().empty());
    FBox->SetChecked(true);
    EXPECT_TRUE(FBox->Checked());
}

TEST_F(kvCheckBoxTest, TheAcceleratorFocusesAndToggles) {
    FBox->SetCaption("&Channel");
    EXPECT_EQ(SendMessageW(FBox->Handle(), CM_DIALOGCHAR, 'C', 0), 1);
    Application->ProcessMessages();
    EXPECT_TRUE(FBox->Focused());
    EXPECT_TRUE(FBox->Checked());
    EXPECT_EQ(SendMessageW(FBox->Handle(), CM_DIALOGCHAR, 'X', 0), 0);
}

TEST_F(kvCheckBoxTest, ChangingTheValuesMovesTheStateAndTellsSo) {
    FBox->SetChecked(true);
    TakeLog();
    FBox->Properties()->SetValueChecked(Variant(Integer(1)));  // the value True now stands for grayed
    EXPECT_EQ(FBox->State(), cbsGrayed);
    EXPECT_EQ(FBox->CheckBoxViewInfo()->CheckState, cbsGrayed);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"click", "change"}));
}

TEST_F(kvCheckBoxTest, ABoxWithoutCaptionSitsRightAndCentredWithoutFocusFrame) {
    FBox->SetFocus();
    Application->ProcessMessages();
    EXPECT_EQ(FBox->Height(), 21);  // automatic size: the system's box with its margins
    TkvCustomCheckBoxViewInfo* viewInfo = FBox->CheckBoxViewInfo();
    const TRect content = viewInfo->ClientRect;
    const TRect box = viewInfo->CheckBoxBounds;
    const TSize size = CheckBoxGlyphSize();
    EXPECT_EQ(RectWidth(box), size.cx);
    EXPECT_EQ(box.right, content.right - 2);
    EXPECT_EQ(box.top - (content.top + 2), (content.bottom - 2) - box.bottom);
    EXPECT_TRUE(IsRectEmptyEx(viewInfo->FocusBounds));
    FBox->SetCaption("Ch");
    Application->ProcessMessages();
    EXPECT_FALSE(IsRectEmptyEx(viewInfo->FocusBounds));
    EXPECT_LE(viewInfo->FocusBounds.right, box.left);
}

// --- Painting ---

class kvCheckBoxPaintTest : public kvCheckBoxTest {
protected:
    // The box of a state and button state painted on white, as the editor paints a bare value.
    TTestBitmap& PaintBox(TkvCheckBoxState state, Byte buttonState) {
        FBitmap.Clear();
        TkvCustomCheckBoxViewInfo* viewInfo = FBox->CheckBoxViewInfo();
        viewInfo->PaintCheckBox(FBitmap.Canvas(), viewInfo->CheckBoxBounds, state, buttonState, clWhite);
        return FBitmap;
    }
    TRect Interior() { return InflatedRect(FBox->CheckBoxViewInfo()->CheckBoxBounds, -2, -2); }
    Integer MarkPixels() {
        TBitmap* mask = CheckMarkMask();
        TTestBitmap copy(mask->Width(), mask->Height());
        copy.Canvas()->CopyCanvasRect({0, 0, mask->Width(), mask->Height()}, mask->Canvas(),
                                      {0, 0, mask->Width(), mask->Height()});
        // The mark is drawn 2 pixels up and left of the interior, which clips it.
        const TRect r = Interior();
        return copy.Count({2, 2, 2 + RectWidth(r), 2 + RectHeight(r)}, clBlack);
    }

    TTestBitmap FBitmap{60, 30};
};

TEST_F(kvCheckBoxPaintTest, TheDrawnBoxShowsTheSystemsMarkOnlyWhenChecked) {
    FBox->Style()->WriteBorderStyle(ebs3D);
    ASSERT_EQ(int(FBox->CheckBoxViewInfo()->CheckBorderStyle), int(ebs3D));
    EXPECT_EQ(PaintBox(cbsUnchecked, kvcbsNormal).Count(Interior(), clWindowText), 0);
    EXPECT_GT(PaintBox(cbsChecked, kvcbsNormal).Count(Interior(), clWindowText), 0);
    // A grayed box shown as unchecked looks exactly like one.
    FBox->Properties()->SetNullStyle(nssUnchecked);
    TTestBitmap unchecked(60, 30), grayed(60, 30);
    TkvCustomCheckBoxViewInfo* viewInfo = FBox->CheckBoxViewInfo();
    viewInfo->PaintCheckBox(unchecked.Canvas(), viewInfo->CheckBoxBounds, cbsUnchecked, kvcbsHot, clWhite);
    viewInfo->PaintCheckBox(grayed.Canvas(), viewInfo->CheckBoxBounds, cbsGrayed, kvcbsHot, clWhite);
    for (Integer y = 0; y < 30; ++y)
        for (Integer x = 0; x < 60; ++x) ASSERT_EQ(unchecked.Pixel(x, y), grayed.Pixel(x, y)) << x << "," << y;
}

TEST_F(kvCheckBoxPaintTest, TheUltraFlatBoxDrawsTheMaskedMarkInTheStatesColour) {
    FBox->Style()->WriteBorderStyle(ebsUltraFlat);
    ASSERT_EQ(int(FBox->CheckBoxViewInfo()->CheckBorderStyle), int(ebsUltraFlat));
    const Integer mark = MarkPixels();
    ASSERT_GT(mark, 0);
    EXPECT_EQ(PaintBox(cbsChecked, kvcbsNormal).Count(Interior(), clBtnText), mark);
    EXPECT_EQ(FBitmap.Count(Interior(), clWindow), RectWidth(Interior()) * RectHeight(Interior()) - mark);
    EXPECT_EQ(PaintBox(cbsUnchecked, kvcbsNormal).Count(Interior(), clBtnText), 0);
    EXPECT_EQ(PaintBox(cbsChecked, kvcbsDisabled).Count(Interior(), clBtnShadow), mark);
    // Grayed shown checked: the mark in the shadow colour.
    EXPECT_EQ(PaintBox(cbsGrayed, kvcbsNormal).Count(Interior(), clBtnShadow), mark);
}

TEST_F(kvCheckBoxPaintTest, AGlyphStripGivesOneCellPerStateAndReusesTheFirstThree) {
    TBitmap strip;
    strip.SetPixelFormat(pf32bit);
    strip.SetSize(3 * 12, 12);
    const TColor cells[] = {clRed, clLime, clBlue};
    for (Integer i = 0; i < 3; ++i) {
        strip.Canvas()->Brush()->SetColor(cells[i]);
        strip.Canvas()->FillRect({i * 12, 0, (i + 1) * 12, 12});
    }
    strip.SetTransparentColor(clFuchsia);  // nothing transparent
    FBox->Properties()->WriteGlyph(&strip);
    FBox->Properties()->SetGlyphCount(3);
    Application->ProcessMessages();
    const TRect box = FBox->CheckBoxViewInfo()->CheckBoxBounds;
    ASSERT_EQ(RectWidth(box), 12);
    ASSERT_EQ(RectHeight(box), 12);
    struct TCase {
        TkvCheckBoxState State;
        Byte ButtonState;
        TColor Colour;
    };
    const TCase cases[] = {{cbsUnchecked, kvcbsNormal, clRed},
                           {cbsGrayed, kvcbsHot, clBlue},
                           {cbsChecked, kvcbsPressed, clLime}};  // cell 4 wraps to 1
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.State));
        EXPECT_EQ(PaintBox(c.State, c.ButtonState).Count(box, c.Colour), 144);
    }
}

TEST_F(kvCheckBoxPaintTest, TheThemedBoxDrawsTheStatesPart) {
    TFakeThemes themes({L"Button"});
    FBox->Style()->LookAndFeel()->SetNativeStyle(true);
    TkvCustomCheckBoxViewInfo* viewInfo = FBox->CheckBoxViewInfo();
    ASSERT_TRUE(viewInfo->NativeStyle);
    EXPECT_EQ(RectWidth(viewInfo->CheckBoxBounds), 9);  // the theme's true size
    FBox->Properties()->SetNullStyle(nssInactive);
    struct TCase {
        TkvCheckBoxState State;
        Byte ButtonState;
        int ThemeState;
    };
    const TCase cases[] = {{cbsChecked, kvcbsNormal, 5}, {cbsUnchecked, kvcbsPressed, 3},
                           {cbsGrayed, kvcbsHot, 4},     {cbsChecked, kvcbsDisabled, 8}};
    for (const TCase& c : cases) {
        TFakeThemes::Draws().clear();
        PaintBox(c.State, c.ButtonState);
        ASSERT_EQ(TFakeThemes::Draws().size(), 1u);
        EXPECT_EQ(TFakeThemes::Draws()[0].Part, 3);
        EXPECT_EQ(TFakeThemes::Draws()[0].State, c.ThemeState);
    }
    FBox->Style()->LookAndFeel()->SetNativeStyle(false);
}

// --- Loading and actions ---

TForm* ReadForm(const char* text) {
    TMemoryStream source, binary;
    source.Write(text, Integer(strlen(text)));
    source.SetPosition(0);
    ObjectTextToBinary(&source, &binary);
    binary.SetPosition(0);
    TForm* form = CreateNew<TForm>(nullptr);
    binary.ReadComponent(form);
    return form;
}

TEST(kvCheckBoxLoading, AStreamedStateShowsAfterLoadingAndAnOldCaptionMovesToTheControl) {
    TForm* form = ReadForm(
        "object Form1: TForm\n"
        "  object Channel1: TkvCheckBox\n"
        "    Left = 8\n"
        "    Top = 8\n"
        "    Properties.Caption = 'Channel 1'\n"
        "    State = cbsChecked\n"
        "  end\n"
        "  object Channel2: TkvCheckBox\n"
        "    Left = 8\n"
        "    Top = 40\n"
        "  end\n"
        "end\n");
    auto* first = static_cast<TkvCheckBox*>(form->FindComponent("Channel1"));
    auto* second = static_cast<TkvCheckBox*>(form->FindComponent("Channel2"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Checked());
    EXPECT_EQ(first->Caption(), "Channel 1");
    EXPECT_EQ(second->State(), cbsUnchecked);
    EXPECT_TRUE(first->StoresState());
    EXPECT_FALSE(second->StoresState());
    delete form;
}

TEST(kvCheckBoxActions, AnActionsCheckedFollowsWithoutClicking) {
    TForm* form = CreateNew<TForm>(nullptr);
    auto* list = new TActionList(form);
    auto* action = new TAction(form);
    action->SetActionList(list);
    auto* box = new TkvCheckBox(form);
    box->SetParent(form);
    Integer clicks = 0;
    struct TCounter {
        Integer* Count;
        void Clicked(TObject*) { ++*Count; }
    } counter{&clicks};
    box->OnClick = TNotifyEvent::Of<&TCounter::Clicked>(&counter);
    box->SetAction(action);
    action->SetChecked(true);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(box->StoresState());  // the action holds it
    box->SetState(cbsGrayed);
    EXPECT_TRUE(box->StoresState());
    action->SetChecked(false);  // a grayed box is not linked
    EXPECT_EQ(box->State(), cbsGrayed);
    delete form;
}

}  // namespace
