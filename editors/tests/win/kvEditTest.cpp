// Tests of the editor core: properties and their notification, edit buttons, editor styles, the repository,
// and a shown editor's value life cycle, events, keys and buttons.
#include <gtest/gtest.h>

#include "EditTestSupport.h"
#include "EditorsTestSupport.h"
#include "editors/kvEditButtonPainting.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Timer.h"

namespace {

struct TNotifyCounter {
    Integer Count = 0;
    void Notified(TObject*) { ++Count; }
    TNotifyEvent Event() { return TNotifyEvent::Of<&TNotifyCounter::Notified>(this); }
};

class TRightAlignedProvider : public TkvCustomEditDefaultValuesProvider {
public:
    TRightAlignedProvider() : TkvCustomEditDefaultValuesProvider(nullptr) {}
    TAlignment GetDefaultAlignment() override { return taRightJustify; }
    bool GetDefaultReadOnly() override { return true; }
};

// --- Properties ---

TEST(kvEditProperties, ReadOnlyCountsOnceAssignedAndNotifiesOnRealChanges) {
    TkvCustomEditProperties properties(nullptr);
    TNotifyCounter counter;
    properties.OnPropertiesChanged = counter.Event();
    EXPECT_FALSE(properties.StoresReadOnly());
    properties.WriteReadOnly(false);
    properties.WriteReadOnly(false);
    EXPECT_EQ(counter.Count, 1);
    EXPECT_TRUE(properties.StoresReadOnly());
    EXPECT_TRUE(properties.CanModifyValue());

    TkvCustomEditProperties fresh(nullptr);
    TRightAlignedProvider provider;
    fresh.SetDefaultValuesProvider(&provider);
    EXPECT_TRUE(fresh.ReadReadOnly());  // follows the provider while not assigned
    properties.WriteReadOnly(true);
    fresh.Assign(&properties);
    EXPECT_TRUE(fresh.StoresReadOnly());
    TkvCustomEditProperties unassigned(nullptr);
    fresh.Assign(&unassigned);
    EXPECT_FALSE(fresh.StoresReadOnly());
}

TEST(kvEditProperties, UpdatesBatchTheirNotifications) {
    TkvCustomEditProperties properties(nullptr);
    TNotifyCounter counter;
    properties.OnPropertiesChanged = counter.Event();
    properties.BeginUpdate();
    properties.WriteAutoSelect(false);
    properties.SetEditViewMode(evmButtonsOnly);
    properties.WriteUseLeftAlignmentOnEditing(false);
    properties.EndUpdate(true);
    EXPECT_EQ(counter.Count, 1);
    properties.BeginUpdate();
    properties.WriteAutoSelect(true);
    properties.EndUpdate(false);
    properties.EndUpdate(true);  // unbalanced: ignored
    EXPECT_EQ(counter.Count, 1);
}

TEST(kvEditProperties, AlignmentTakesTheProvidersDefaultUntilAssigned) {
    TkvCustomEditProperties properties(nullptr);
    auto* provider = new TRightAlignedProvider();
    properties.SetDefaultValuesProvider(provider);
    EXPECT_EQ(properties.ReadAlignment()->Horz(), taRightJustify);
    EXPECT_FALSE(properties.StoresAlignment());
    TNotifyCounter counter;
    properties.OnPropertiesChanged = counter.Event();
    properties.ReadAlignment()->WriteHorz(taLeftJustify);  // equal to the library default, still assigned
    EXPECT_EQ(counter.Count, 1);
    EXPECT_TRUE(properties.StoresAlignment());
    EXPECT_EQ(properties.ReadAlignment()->Horz(), taLeftJustify);
    properties.RestoreDefaults();
    EXPECT_FALSE(properties.StoresAlignment());
    EXPECT_EQ(properties.ReadAlignment()->Horz(), taRightJustify);
    properties.ReadAlignment()->WriteVert(taTopJustify);
    EXPECT_FALSE(properties.StoresAlignment());
    // The provider's end leaves the properties with their own values.
    delete provider;
    EXPECT_EQ(properties.DefaultValuesProvider(), nullptr);
    EXPECT_EQ(properties.ReadAlignment()->Horz(), taLeftJustify);
}

// --- Edit buttons ---

TEST(kvEditButtons, AtMostOneDefaultAndGlyphsMadeOnDemand) {
    TkvCustomEditProperties properties(nullptr);
    TNotifyCounter counter;
    properties.OnPropertiesChanged = counter.Event();
    TkvEditButton* first = properties.Buttons()->AddButton();
    TkvEditButton* second = properties.Buttons()->AddButton();
    EXPECT_FALSE(first->Default());  // made at run time
    first->WriteDefault(true);
    second->WriteDefault(true);
    EXPECT_FALSE(first->Default());
    second->WriteDefault(false);
    EXPECT_FALSE(second->Default());

    first->WriteCaption("&Go");
    EXPECT_EQ(first->VisibleCaption(), "Go");
    EXPECT_EQ(first->GlyphIfAny(), nullptr);
    TBitmap* glyph = first->ReadGlyph();
    ASSERT_NE(glyph, nullptr);
    EXPECT_TRUE(glyph->Empty());
    const Integer before = counter.Count;
    glyph->SetSize(8, 8);  // drawing on the glyph in place notifies
    EXPECT_GT(counter.Count, before);
    first->WriteGlyph(nullptr);
    EXPECT_EQ(first->GlyphIfAny(), nullptr);
    EXPECT_EQ(counter.Count, before + 2);
}

TEST(kvEditButtons, ANegativeWidthIsRefusedAndTheWidthStaysChangeable) {
    TkvCustomEditProperties properties(nullptr);
    TkvEditButton* button = properties.Buttons()->AddButton();
    button->SetWidth(20);
    EXPECT_THROW(button->SetWidth(-5), EInvalidOperation);
    EXPECT_EQ(button->Width(), 20);
    button->SetWidth(0);
    EXPECT_EQ(button->Width(), 0);
}

// --- A shown editor ---

class kvEditTest : public testing::Test {
public:
    void Raised(TObject*, const Exception& e) { FErrors.push_back(e.Message()); }
    void FailValidation(TObject*, Variant&, String&, bool& error) { error = true; }
    void RewriteOnEditing(TObject* sender, bool&) { static_cast<TTestEdit*>(sender)->WriteEditValue("z"); }

protected:
    void SetUp() override {
        FForm = CreateNew<TForm>(nullptr);
        FForm->SetBounds(0, 0, 400, 300);
        FFirst = AddEdit(10);
        FSecond = AddEdit(50);
        FForm->Show();
        Application->ProcessMessages();
        Application->OnException = TExceptionEvent::Of<&kvEditTest::Raised>(this);
    }
    void TearDown() override {
        Application->OnException = nullptr;
        delete FForm;
    }

    TTestEdit* AddEdit(Integer top) {
        auto* edit = new TTestEdit(FForm);
        edit->SetParent(FForm);
        edit->SetBounds(10, top, 150, 24);
        edit->WatchEvents();
        return edit;
    }
    void Focus(TWinControl* control) {
        control->SetFocus();
        Application->ProcessMessages();
    }
    TkvEditButton* AddButton(TTestEdit* edit, TkvEditButtonKind kind) {
        TkvEditButton* button = edit->OwnProperties()->Buttons()->AddButton();
        button->WriteKind(kind);
        return button;
    }
    TPoint ButtonCentre(TTestEdit* edit, Integer index) {
        const TRect r = edit->EditViewInfo()->Button(index)->Bounds;
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Send(TWinControl* control, UINT message, WPARAM wParam, TPoint p) {
        SendMessageW(control->Handle(), message, wParam, PointToLParam(p));
    }

    TForm* FForm = nullptr;
    TTestEdit* FFirst = nullptr;
    TTestEdit* FSecond = nullptr;
    std::vector<String> FErrors;
};

TEST_F(kvEditTest, ProgramWritesClearTheModifiedFlagsAndNeverValidate) {
    FFirst->OwnProperties()->OnValidate = TkvEditValidateEvent::Of<&kvEditTest::FailValidation>(this);
    Focus(FFirst);
    FFirst->Type("typed");
    EXPECT_TRUE(FFirst->ModifiedAfterEnter());
    EXPECT_TRUE(FFirst->Modified());
    FFirst->WriteEditValue("program");
    EXPECT_FALSE(FFirst->ModifiedAfterEnter());
    EXPECT_FALSE(FFirst->Modified());
    EXPECT_EQ(FFirst->Text, "program");
    Focus(FSecond);  // nothing modified after the write: leaving does not validate
    EXPECT_TRUE(FErrors.empty());
}

TEST_F(kvEditTest, ChangeIsFollowedByValueChangedAndLockedChangesComeOnce) {
    FFirst->Type("a");
    EXPECT_EQ(FFirst->Log, (std::vector<std::string>{"change", "value"}));
    FFirst->Log.clear();
    FFirst->LockChangeEvents(true);
    for (int i = 0; i < 10; ++i)
        FFirst->Type("b");
    EXPECT_TRUE(FFirst->Log.empty());
    FFirst->LockChangeEvents(false);
    EXPECT_EQ(FFirst->Log, (std::vector<std::string>{"change", "value"}));
}

TEST_F(kvEditTest, AValueWrittenFromOnEditingIsIgnored) {
    FFirst->OnEditing = TkvEditEditingEvent::Of<&kvEditTest::RewriteOnEditing>(this);
    FFirst->SetUserChanging(true);
    FFirst->WriteEditValue("user");
    FFirst->SetUserChanging(false);
    EXPECT_EQ(VarToStr(FFirst->EditValue()), "user");
}

TEST_F(kvEditTest, EscapeRevertsAModificationAndSwallowsItsCharacter) {
    Focus(FSecond);
    FFirst->WriteEditValue("start");
    Focus(FFirst);  // entering keeps the value for Escape
    std::string keys;
    struct TKeys {
        std::string* Keys;
        void Pressed(TObject*, char& key) { *Keys += key; }
    } recorder{&keys};
    FFirst->OnKeyPress = TKeyPressEvent::Of<&TKeys::Pressed>(&recorder);
    auto escape = [&] {
        SendMessageW(FFirst->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        SendMessageW(FFirst->Handle(), WM_CHAR, VK_ESCAPE, 0);
    };
    escape();  // nothing modified: the character passes
    EXPECT_EQ(keys, "\x1b");
    FFirst->Type("typed");
    escape();
    EXPECT_EQ(keys, "\x1b");
    EXPECT_EQ(VarToStr(FFirst->EditValue()), "start");
    EXPECT_EQ(FFirst->Text, "start");
    EXPECT_TRUE(FFirst->Modified());
    EXPECT_FALSE(FFirst->ModifiedAfterEnter());
}

TEST_F(kvEditTest, LeavingWithAFailingValidationRaisesAndKeepsTheFocus) {
    Focus(FFirst);
    FFirst->Type("no handler");
    Focus(FSecond);  // without an OnValidate handler leaving never fails
    EXPECT_TRUE(FErrors.empty());
    EXPECT_EQ(VarToStr(FFirst->EditValue()), "no handler");
    EXPECT_FALSE(FFirst->ModifiedAfterEnter());
    EXPECT_TRUE(FFirst->Modified());

    FFirst->OwnProperties()->OnValidate = TkvEditValidateEvent::Of<&kvEditTest::FailValidation>(this);
    Focus(FFirst);
    FFirst->Type("bad");
    try {
        Focus(FSecond);
        ADD_FAILURE() << "leaving did not fail";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid input value. Use escape key to abandon changes");
    }
    Application->ProcessMessages();
    EXPECT_EQ(GetFocus(), FFirst->Handle());
    EXPECT_EQ(FFirst->Text, "bad");
    EXPECT_TRUE(FFirst->ModifiedAfterEnter());  // still pending: leaving again validates again
    EXPECT_THROW(Focus(FSecond), Exception);
}

// An error reported from outside the call chain waits in the editor; the message carries no pointer, so
// one that anybody else sends finds nothing to raise.
TEST_F(kvEditTest, PostedErrorTextsAreRaisedInOrderAndAStrangersMessageDoesNothing) {
    EXPECT_NO_THROW(SendMessageW(FFirst->Handle(), KVM_RAISE_ERROR, WPARAM(0xDEADBEEF), 0));
    FFirst->PostErrorText("first");
    FFirst->PostErrorText("second");
    Application->ProcessMessages();
    EXPECT_EQ(FErrors, (std::vector<String>{"first", "second"}));
    PostMessageW(FFirst->Handle(), KVM_RAISE_ERROR, WPARAM(0xDEADBEEF), 0);
    Application->ProcessMessages();
    EXPECT_EQ(FErrors.size(), 2u);
}

// A modal dialog with an editor that refuses "bad". A timer acts inside the dialog's loop: first it types
// the entry and chooses the result; after a refusal it types a good entry and chooses OK again.
class TModalEditDialog {
public:
    TModalEditDialog() : FStep(nullptr) {
        FForm = CreateNew<TForm>(nullptr);
        FForm->SetBounds(0, 0, 300, 200);
        FEdit = new TTestEdit(FForm);
        FEdit->SetParent(FForm);
        FEdit->SetBounds(10, 10, 150, 24);
        FEdit->OwnProperties()->OnValidate = TkvEditValidateEvent::Of<&TModalEditDialog::Refuse>(this);
        FStep.SetEnabled(false);
        FStep.SetInterval(1);
        FStep.SetOnTimer(TNotifyEvent::Of<&TModalEditDialog::Act>(this));
        Application->OnException = TExceptionEvent::Of<&TModalEditDialog::Raised>(this);
    }
    ~TModalEditDialog() {
        Application->OnException = nullptr;
        delete FForm;
    }
    TModalResult Run(const String& text, TModalResult result) {
        FText = text;
        FResult = result;
        FStep.SetEnabled(true);
        return FForm->ShowModal();
    }
    Variant Value() const { return FEdit->EditValue(); }
    std::vector<String> Errors;

private:
    void Act(TObject*) {
        FStep.SetEnabled(false);
        FEdit->SetFocus();
        FEdit->Type(FText);
        FForm->SetModalResult(FResult);
    }
    void Refuse(TObject*, Variant& value, String&, bool& error) { error = VarToStr(value) == "bad"; }
    void Raised(TObject*, const Exception& e) {
        Errors.push_back(e.Message());
        FText = "good";
        FResult = mrOk;
        FStep.SetEnabled(true);
    }

    TForm* FForm;
    TTestEdit* FEdit;
    TTimer FStep;
    String FText;
    TModalResult FResult = mrNone;
};

TEST(kvEditModal, OkWithAnEntryThatDoesNotValidateKeepsTheDialogOpen) {
    TModalEditDialog refused;
    EXPECT_EQ(refused.Run("bad", mrOk), mrOk);
    EXPECT_EQ(refused.Errors.size(), 1u);  // reported, and the dialog stayed for the good entry
    EXPECT_EQ(VarToStr(refused.Value()), "good");

    TModalEditDialog accepted;
    EXPECT_EQ(accepted.Run("fine", mrOk), mrOk);
    EXPECT_TRUE(accepted.Errors.empty());
    EXPECT_EQ(VarToStr(accepted.Value()), "fine");

    TModalEditDialog cancelled;
    EXPECT_EQ(cancelled.Run("bad", mrCancel), mrCancel);
    EXPECT_TRUE(cancelled.Errors.empty());
}

TEST_F(kvEditTest, TheButtonShortCutClicksTheDefaultButtonOnlyWhenThereAreButtons) {
    Integer keyDowns = 0;
    struct TCounter {
        Integer* Count;
        void KeyDown(TObject*, Word&, TShiftState) { ++*Count; }
    } counter{&keyDowns};
    FFirst->OnKeyDown = TKeyEvent::Of<&TCounter::KeyDown>(&counter);
    Focus(FFirst);
    const auto ctrlEnter = [&] {
        Word key = VK_RETURN;
        FFirst->InnerKeyDown(key, Bit(ssCtrl));
    };
    ctrlEnter();
    EXPECT_EQ(keyDowns, 1);
    EXPECT_TRUE(FFirst->Log.empty());
    AddButton(FFirst, bkEllipsis)->WriteDefault(true);
    FFirst->Log.clear();
    ctrlEnter();
    EXPECT_EQ(keyDowns, 1);
    EXPECT_EQ(FFirst->Log, (std::vector<std::string>{"click 0"}));
}

TEST_F(kvEditTest, AButtonClicksOnReleaseOverItOnly) {
    AddButton(FFirst, bkEllipsis);
    ASSERT_EQ(FFirst->EditViewInfo()->ButtonCount(), 1);
    const TPoint centre = ButtonCentre(FFirst, 0);
    FFirst->Log.clear();
    Send(FFirst, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    Send(FFirst, WM_LBUTTONUP, 0, centre);
    EXPECT_EQ(FFirst->Log, (std::vector<std::string>{"down 0", "up 0", "click 0"}));
    FFirst->Log.clear();
    Send(FFirst, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    Send(FFirst, WM_MOUSEMOVE, MK_LBUTTON, {5, 5});
    Send(FFirst, WM_LBUTTONUP, 0, {5, 5});
    EXPECT_EQ(FFirst->Log, (std::vector<std::string>{"down 0", "up 0"}));
}

TEST_F(kvEditTest, ADoubleClickOnAButtonPressesItTwice) {
    AddButton(FFirst, bkEllipsis);
    const TPoint centre = ButtonCentre(FFirst, 0);
    Mouse->SetCursorPos(FFirst->ClientToScreen(POINT{centre.x, centre.y}));
    FFirst->Log.clear();
    Send(FFirst, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    Send(FFirst, WM_LBUTTONUP, 0, centre);
    Send(FFirst, WM_LBUTTONDBLCLK, MK_LBUTTON, centre);
    Send(FFirst, WM_LBUTTONUP, 0, centre);
    EXPECT_EQ(FFirst->Log, (std::vector<std::string>{"down 0", "up 0", "click 0", "down 0", "up 0", "click 0"}));
}

TEST_F(kvEditTest, EditDataOutlivesItsEditor) {
    auto* edit = new TTestEdit(FForm);
    TkvCustomEditData data(edit);
    EXPECT_EQ(data.Edit(), edit);
    delete edit;
    EXPECT_EQ(data.Edit(), nullptr);
}

TEST_F(kvEditTest, AnAcceleratorOfATextButtonClicksIt) {
    AddButton(FFirst, bkEllipsis);
    AddButton(FFirst, bkText)->WriteCaption("&Go");
    FFirst->Log.clear();
    EXPECT_EQ(SendMessageW(FFirst->Handle(), CM_DIALOGCHAR, 'G', 0), 1);
    EXPECT_EQ(FFirst->Log, (std::vector<std::string>{"click 1"}));
}

TEST_F(kvEditTest, RepositoryItemsLendTheirPropertiesUntilTheyGo) {
    auto* repository = new TkvEditRepository(FForm);
    auto* item = static_cast<TTestRepositoryItem*>(repository->MakeItem(&NewRepositoryItemOf<TTestRepositoryItem>));
    FFirst->WriteRepositoryItem(item);
    EXPECT_EQ(FFirst->ActiveProperties(), item->Properties());
    item->Properties()->Buttons()->AddButton();
    EXPECT_EQ(FFirst->EditViewInfo()->ButtonCount(), 1);
    delete item;
    EXPECT_EQ(FFirst->RepositoryItem(), nullptr);
    EXPECT_EQ(FFirst->EditViewInfo()->ButtonCount(), 0);
    // Back on its own properties, the editor follows their changes again.
    AddButton(FFirst, bkDown);
    EXPECT_EQ(FFirst->EditViewInfo()->ButtonCount(), 1);

    TkvEditRepositoryItem* unfit = repository->MakeItem(&NewRepositoryItemOf<TkvEditRepositoryItem>);
    EXPECT_THROW(FFirst->WriteRepositoryItem(unfit), Exception);
    EXPECT_EQ(FFirst->RepositoryItem(), nullptr);
}

TEST_F(kvEditTest, StylesInheritTheButtonValuesFromTheDefaultController) {
    TkvEditStyle* style = FFirst->Style();
    EXPECT_EQ(style->ReadButtonStyle(), btsDefault);
    EXPECT_EQ(style->ReadPopupBorderStyle(), epbsDefault);
    DefaultEditStyleController()->Style()->WriteButtonStyle(btsFlat);
    EXPECT_EQ(style->ReadButtonStyle(), btsFlat);
    EXPECT_EQ(FFirst->StyleHot()->ReadButtonStyle(), btsFlat);
    EXPECT_FALSE(style->IsValueAssignedHere(esvButtonStyle));
    DefaultEditStyleController()->Style()->SetAssignedValues(0);

    TNotifyCounter counter;
    style->OnChanged = counter.Event();
    style->WriteButtonStyle(btsDefault);  // equal to the inherited value, still assigned
    style->WriteButtonStyle(btsDefault);
    EXPECT_EQ(counter.Count, 1);
    EXPECT_TRUE(style->IsValueAssignedHere(esvButtonStyle));
    EXPECT_FALSE(style->StoresButtonStyle());  // the base editor hides the button values
    FFirst->StyleHot()->WriteButtonTransparency(ebtAlways);
    EXPECT_EQ(style->ReadButtonTransparency(), ebtAlways);
    String name = "x";
    EXPECT_FALSE(style->StyleValueName(13, name));
    EXPECT_TRUE(name.empty());
    EXPECT_TRUE(style->StyleValueName(12, name));
    EXPECT_EQ(name, "PopupBorderStyle");
}

}  // namespace
