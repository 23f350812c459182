// DBEditGx.h - the data-aware edit: TFieldDataLinkGx (the field link shared by the edit, combo box and
// check box; without data source and field name it keeps a value of its own), TEditImageGx (the picture
// at the edit's left) and TCustomDBEditGx (a masked edit bound to a field or holding its own value, with
// a main and extra edit buttons, an MRU drop-down, a flat look, a mark on empty required values, and the
// holder protocol by which another control hosts it as its in-place editor).
//
//   independent (no source, no field) <--DataSource/FieldName set or cleared--> bound
//   browsing --first modifying key, paste, cut (BeginEdit)--> editing --PostEdit (exit, Text write)--> browsing
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "dbgrid/editors/EditButtonStripGx.h"
#include "dbgrid/editors/MRUDropDownGx.h"
#include "platform/data/DataSource.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PopupTie.h"

// To the edit: its image changed in a way that needs a new window.
constexpr UINT CM_EDITIMAGECHANGEDGX = WM_USER + 101;

// What a control that hosts an edit as its in-place editor offers it.
class IInplaceEditHolderGx {
public:
    virtual bool HolderCanModify(TWinControl* editor) = 0;
    // The holder's last press: screen point and message time.
    virtual POINT HolderMouseDownInfo(Cardinal& time) = 0;
    // True consumes the message.
    virtual bool HolderFilterMessage(TWinControl* editor, TMessage& message) = 0;
    // Each may clear the key.
    virtual void HolderKeyDown(TWinControl* editor, Word& key, TShiftState shift) = 0;
    virtual void HolderKeyPress(TWinControl* editor, char& key) = 0;
    virtual void HolderKeyUp(TWinControl* editor, Word& key, TShiftState shift) = 0;

protected:
    ~IInplaceEditHolderGx() = default;
};

class TFieldDataLinkGx : public TDataLink {
    HX_CLASS(TFieldDataLinkGx, TDataLink)
public:
    explicit TFieldDataLinkGx(TComponent* owner) : FOwner(owner) {}

    const String& FieldName() const { return FFieldName; }
    void SetFieldName(const String& value);
    void SetSource(TDataSource* value);
    TField* Field() const { return FField; }
    bool Independent() const { return FIndependent; }
    const Variant& IndependentValue() const { return FIndependentValue; }
    bool LinkUsable() const { return FIndependent || (Active() && Field()); }
    bool CanModify() const;
    // Independent: starts the own editing; bound: asks the data set to edit. Answers Editing.
    bool BeginEdit();
    bool Editing() const { return FIndependent ? FEditing : TDataLink::Editing(); }
    void MarkModified() { FModified = true; }
    bool Modified() const { return FModified; }
    // The control reloads.
    void Reset() { RecordChanged(nullptr); }
    void WriteText(const String& text);
    void WriteValue(const Variant& value);
    // The record is updated from the control (independent: the own value).
    void UpdateFromControl();

    TNotifyEvent DataChangeHook;
    TNotifyEvent EditingChangeHook;
    TNotifyEvent UpdateDataHook;
    TNotifyEvent ActiveChangeHook;

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void LayoutChanged() override { ResolveField(); }
    void RecordChanged(TField* field) override;
    void UpdateData() override;
    void FocusControl(TField** field) override;

private:
    void ResolveField();
    void RecheckIndependence();
    void Fire(const TNotifyEvent& hook) {
        if (hook) hook(FOwner);
    }

    TComponent* FOwner;
    String FFieldName;
    TField* FField = nullptr;
    bool FIndependent = true;
    Variant FIndependentValue = Null;
    bool FEditing = false;
    bool FModified = false;
};

class TEditImageGx : public TPersistent {
    HX_CLASS(TEditImageGx, TPersistent)
public:
    explicit TEditImageGx(TWinControl* owner) : FOwner(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    // Images, ImageIndex, Visible and Width.
    void Assign(TPersistent* source) override;
    TPersistent* GetOwner() const override { return FOwner; }

    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    bool UseImageHeight() const { return FUseImageHeight; }
    void SetUseImageHeight(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    // Visible with a list: the width the image takes at the edit's edge (+4), else 0.
    Integer AreaWidth() const;

private:
    void Changed();

    TWinControl* FOwner;
    Integer FImageIndex = -1;
    TCustomImageList* FImages = nullptr;  // watched by the owner
    bool FUseImageHeight = true;
    bool FVisible = false;
    Integer FWidth = 0;
};

using TUpdateDataEventGx = TDelegate<void(TObject* Sender, bool& Handled)>;
using TCheckDrawRequiredStateEventGx = TDelegate<void(TObject* Sender, bool& DrawState)>;
using TGetImageIndexEventGx = TDelegate<void(TObject* Sender, Integer& ImageIndex)>;

// Button presses, releases and double clicks of the three mouse buttons.
bool IsMouseButtonMessage(UINT message);

// The red dotted line along the bottom of an editor whose required value is empty.
void PaintRequiredMarkLine(TCanvas* canvas, Integer left, Integer right, Integer clientHeight);

class TCustomDBEditGx : public TCustomMaskEdit, public IComboEditGx {
    HX_CLASS(TCustomDBEditGx, TCustomMaskEdit)
public:
    explicit TCustomDBEditGx(TComponent* owner);
    ~TCustomDBEditGx() override;
    static void Describe(TClassInfoBuilder& builder);

    TFieldDataLinkGx* DataLink() const { return FDataLink.get(); }
    TDataSource* DataSource() const { return FDataLink->DataSource(); }
    virtual void SetDataSource(TDataSource* value);
    const String& DataField() const { return FDataLink->FieldName(); }
    virtual void SetDataField(const String& value);
    TField* Field() const { return FDataLink->Field(); }
    virtual bool IsIndependent() const { return FDataLink->Independent(); }

    TEditButtonGx* EditButton() const { return FEditButton.get(); }
    void SetEditButton(TEditButtonGx* value) { FEditButton->Assign(value); }
    TEditButtonsGx* EditButtons() const { return FEditButtons.get(); }
    void SetEditButtons(TEditButtonsGx* value) { FEditButtons->Assign(value); }
    TEditImageGx* EditImage() const { return FEditImage.get(); }
    TMRUListGx* MRUList() const { return FMRUList.get(); }
    void SetMRUList(TMRUListGx* value) { FMRUList->Assign(value); }
    // The assigned alignment, else the field's (left without one).
    TAlignment Alignment() const;
    void SetAlignment(TAlignment value);
    bool AlwaysShowBorder() const { return FAlwaysShowBorder; }
    void SetAlwaysShowBorder(bool value);
    // The assigned mask, else the field's; kept by the edit.
    String EditMaskGx() const { return EditMask(); }
    void SetEditMaskGx(const String& value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool HighlightRequired() const { return FHighlightRequired; }
    void SetHighlightRequired(bool value);
    bool ReadOnlyGx() const { return FReadOnly; }
    void SetReadOnlyGx(bool value);
    bool Tooltips() const { return FTooltips; }
    void SetTooltips(bool value);
    bool OwnShowHint() const { return FOwnShowHint; }
    void SetOwnShowHint(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TCustomImageList* Images() const { return FEditImage->Images(); }
    void SetImages(TCustomImageList* value);

    // The text (writing posts it); the value (the text as a string variant, a key in keyed mode).
    String Text() const { return TCustomMaskEdit::Text(); }
    void SetText(const String& value);
    Variant Value() { return ReadValue(); }
    void SetValue(const Variant& value) { WriteValue(value); }
    virtual void PostEdit();
    void RevertEdit();
    // IComboEditGx
    void CloseDropDown(bool accept) override;
    virtual void OpenDropDown();
    bool DropDownOpen() const { return FDropDownOpen; }
    bool MRUListOpen() const { return FMRUDropDown.IsOpen(); }
    TMRUListboxGx* MRUListBox() const { return FMRUDropDown.Box(); }
    // The buttons' controls: [0] the main button, then one per extra button.
    TEditButtonStripGx& ButtonStrip() { return FButtons; }
    Integer ButtonAreaWidth() const { return FButtonAreaWidth; }
    bool BorderActive() const { return FBorderActive; }
    // The text exceeds the edit rectangle (the tool tip's test).
    bool TextExceedsEditArea();
    // The required-value mark is due (before OnCheckDrawRequiredState).
    bool RequiredMarkDue() const;

    // Holder mode: another control hosts the edit as its in-place editor.
    TWinControl* InplaceEditHolder() const { return FHolder; }
    void SetInplaceEditHolder(TWinControl* holder);
    bool HolderMode() const { return FHolderInterface != nullptr; }
    void MoveEditorTo(const RECT& rect);
    void HideEditor();
    void SetFocus() override;

    TButtonClickEventGx OnButtonClick;
    TButtonDownEventGx OnButtonDown;
    TCheckDrawRequiredStateEventGx OnCheckDrawRequiredState;
    TGetImageIndexEventGx OnGetImageIndex;
    TUpdateDataEventGx OnUpdateData;

protected:
    // visibleMainButton: the main button is a TVisibleEditButtonGx (the combo box's).
    TCustomDBEditGx(TComponent* owner, bool visibleMainButton);

    virtual bool ButtonsEnabled() const;
    virtual TAlignment AlignmentByDefault() const;
    virtual Integer ImageIndexByDefault() const { return FEditImage->ImageIndex(); }
    virtual Variant ReadValue();
    virtual bool AcceptsChar(char key) const;
    virtual void LinkActiveChanged(TObject* sender);
    virtual void MainButtonDown(bool topHalf);
    virtual RECT ComputeEditRect();
    // Loads the text from the bound field, the independent value or nothing, then refreshes the state.
    void RefreshFromLink(TObject* sender);
    // The two sources of RefreshFromLink (the edit mask is set already).
    virtual void LoadFieldText(TField* field);
    virtual void LoadIndependentText();
    virtual void EditButtonClicked(TObject* sender);
    virtual void EditButtonPressed(TObject* sender, bool topButton, bool& autoRepeat, bool& handled);
    virtual void EditButtonMouseMoved(TObject* sender, TShiftState shift, Integer x, Integer y) {}
    virtual void EditButtonReleased(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);
    virtual void LinkEditingChanged(TObject* sender) { RefreshReadOnly(); }
    virtual bool MRUItemMatches(const String& item);
    virtual void PutText(const String& text);
    virtual void PutValue(const Variant& value);
    virtual void WriteToLink();
    virtual void ClearMaxLengthForField();
    virtual void SetFocusedState(bool focused);
    virtual void WriteValue(const Variant& value);
    virtual void RefreshReadOnly();
    virtual void RefreshImageIndex();
    virtual void UserTextChanged();
    virtual String PaintCopyText();

    // The data set of a bound edit goes into edit state; then apply, then post unless posting already.
    void WriteThrough(const std::function<void()>& apply);
    void FireUpdateDataEvent(bool& handled);
    // The link's BeginEdit unless ReadOnly: the key may change the text.
    bool StartEditing();
    void ApplyEditRect();
    // The main button, then the extra buttons.
    std::vector<TEditButtonGx*> ButtonDescriptions() const;
    void RebuildButtonControls();
    void RefreshButtonControls();
    void RefreshBorderState();
    void RefreshAutoHeight();
    void FitHeightToFont();
    void RefreshHintMode();
    void PaintRequiredMark(TCanvas* canvas);
    RECT TextAreaRect() const;
    Integer ImageAreaWidth() const { return FImageAreaWidth; }
    void OpenMRUList();
    void CloseMRUList(bool accept);
    // The blank text: the mask applied to an empty text, else empty.
    String BlankText();

    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    bool EditCanModify() override;
    void Change() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void WndProc(TMessage& message) override;
    void DefaultHandler(void* message) override;
    bool ExecuteAction(TBasicAction* action) override;
    bool UpdateAction(TBasicAction* action) override;
    // Runs the window's handling of typed, pasted, cut or undone input; a text change it caused
    // reaches UserTextChanged afterwards.
    void ProcessUserInput(TMessage& message);
    void WMPaint(TMessage& message);
    void WMPrintClient(TMessage& message);
    void PaintOwnTextOn(HDC dc);
    void CMHintShow(TMessage& message);

    std::unique_ptr<TFieldDataLinkGx> FDataLink;
    std::unique_ptr<TEditButtonGx> FEditButton;
    std::unique_ptr<TEditButtonsGx> FEditButtons;
    std::unique_ptr<TEditImageGx> FEditImage;
    std::unique_ptr<TMRUListGx> FMRUList;
    TEditButtonStripGx FButtons{this};
    TMRUDropDownGx FMRUDropDown{this};
    bool FDropDownOpen = false;
    // The open drop-down or MRU list closes unchosen when the editor can no longer have it.
    TPopupTie FDropDownTie{this, [this](TComponent*) { CloseDropDownsUnchosen(); }, [this] { return !FReadOnly; }};
    bool FNoClickCloseUp = false;
    bool FDataPosting = false;
    bool FFocused = false;
    bool FUserTextChanged = false;
    Integer FUserInputDepth = 0;
    String FCompleteKeyText;
    bool FEditMaskAssigned = false;

private:
    void EditButtonsChanged(TObject* sender, TCollectionItem* item);
    void ButtonChanged(TObject* sender) { EditButtonsChanged(sender, nullptr); }
    void MRUDropDownRequest(TObject* sender) { OpenMRUList(); }
    void MRUCloseUpRequest(TObject* sender, bool accept) { CloseMRUList(accept); }
    void MRUFilter(TObject* sender, const String& item, bool& accept);
    void CloseDropDownsUnchosen();
    void PostEditHook(TObject*) { PostEdit(); }
    bool IsAlignmentStored() const { return FAlignmentAssigned; }
    bool IsEditMaskStored() const { return FEditMaskAssigned; }
    bool IsTextStored() const { return IsIndependent() && !Text().empty(); }
    void PaintOwnText(TCanvas* canvas);
    bool PaintsOwnText() const;
    void PaintFlatBorder();
    bool UsesFlatBorder() const;
    void PullBackMaskCaret();
    // A press inside the buttons or the image area that the edit window must not see.
    bool OutsideTextArea(const TMessage& message) const;
    void TakeTrailByte(TMessage& message);

    IInplaceEditHolderGx* FHolderInterface = nullptr;
    TWinControl* FHolder = nullptr;
    bool FFlat = false;
    bool FAlwaysShowBorder = false;
    bool FBorderActive = false;
    bool FMouseAbove = false;
    bool FHighlightRequired = false;
    bool FReadOnly = false;
    bool FTooltips = false;
    bool FOwnShowHint = false;
    bool FWordWrap = false;
    bool FAlignmentAssigned = false;
    TAlignment FAlignment = taLeftJustify;
    Integer FButtonAreaWidth = 0;
    Integer FButtonAreaHeight = 0;
    Integer FImageAreaWidth = 0;
};
