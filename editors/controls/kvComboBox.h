// kvComboBox.h - the drop-down editor whose popup lists the lookup items. DropDownListStyle chooses between
// free text completed from the items (lsEditList), text that must stay the beginning of an item
// (lsEditFixedList) and pure choice among the items (lsFixedList); the program reads and writes the chosen
// item through GetLookupItemIndex / SetLookupItemIndex.
#pragma once

#include "editors/controls/kvDropDownEdit.h"
#include "platform/ui/StdCtrlSupport.h"

class TkvCustomComboBox;

enum TkvEditDropDownListStyle : Byte { lsEditFixedList, lsEditList, lsFixedList };
HX_ENUM_INFO(TkvEditDropDownListStyle, lsEditFixedList, lsEditList, lsFixedList)

using TkvEditDrawItemEvent = TDelegate<
    void(TkvCustomComboBox* AControl, TkvCanvas* ACanvas, Integer AIndex, const TRect& ARect, TOwnerDrawState AState)>;
using TkvComboBoxMeasureItemEvent =
    TDelegate<void(TkvCustomComboBox* AControl, Integer AIndex, TkvCanvas* ACanvas, Integer& AHeight)>;

class TkvCustomComboBoxProperties : public TkvCustomDropDownEditProperties {
    HX_CLASS(TkvCustomComboBoxProperties, TkvCustomDropDownEditProperties)
public:
    explicit TkvCustomComboBoxProperties(TPersistent* owner);
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
    void Assign(TPersistent* source) override;

    TkvEditDropDownListStyle DropDownListStyle() const { return FDropDownListStyle; }
    void WriteDropDownListStyle(TkvEditDropDownListStyle value) { SetAndChange(FDropDownListStyle, value); }
    Integer DropDownRows() const { return FDropDownRows; }
    // Values up to 0 are ignored.
    void WriteDropDownRows(Integer value);
    Integer ItemHeight() const { return FItemHeight; }
    void WriteItemHeight(Integer value) { SetAndChange(FItemHeight, value); }
    bool Revertable() const { return FRevertable; }
    void WriteRevertable(bool value) { FRevertable = value; }
    TStringList* Items() const { return LookupItems(); }

    TkvEditDrawItemEvent OnDrawItem;
    TkvComboBoxMeasureItemEvent OnMeasureItem;

    bool DropDownOnTextClick() const override { return FDropDownListStyle == lsFixedList; }
    Integer GetLookupRowCount() const override { return FDropDownRows; }
    TLookupDataFactory GetLookupDataClass() const override;
    TkvPopupWindowFactory GetPopupWindowClass() const override;
    TClass GetEditClass() const override;
    TkvTextEditingStyle GetEditingStyle() const override;

private:
    TkvEditDropDownListStyle FDropDownListStyle = lsEditList;
    Integer FDropDownRows = 8;
    Integer FItemHeight = 0;
    bool FRevertable = false;
};

class TkvComboBoxProperties : public TkvCustomComboBoxProperties {
    HX_CLASS(TkvComboBoxProperties, TkvCustomComboBoxProperties)
public:
    explicit TkvComboBoxProperties(TPersistent* owner) : TkvCustomComboBoxProperties(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
};

// The list inside the combo box popup.
class TkvComboBoxListBox : public TkvCustomEditListBox {
    HX_CLASS(TkvComboBoxListBox, TkvCustomEditListBox)
public:
    explicit TkvComboBoxListBox(TComponent* owner) : TkvCustomEditListBox(owner) {}
    TkvCustomComboBox* Edit() const;
    Integer GetItemHeight(Integer index) override;
    Integer GetItemsHeight(Integer count) override;
    bool DrawItemHook(Integer index, const TRect& r, TOwnerDrawState state) override;
    void AfterPrepare() override;
    void SetItemIndex(Integer value) override;
    // The next mouse move is ignored (the item under a resting cursor must not be chosen).
    void IgnoreNextMouseMove() { FIgnoreNextMouseMove = true; }
    // The width the horizontal scroll bar scrolls over.
    Integer ScrollWidth();
    void SetScrollWidth(Integer value);

protected:
    void MeasureItem(Integer index, Integer& height) override { height = GetItemHeight(index); }
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void Resize() override;

private:
    bool FIgnoreNextMouseMove = false;
    bool FPrepared = false;
    bool FVariableHeights = false;
    Integer FFixedItemHeight = 0;
};

class TkvComboBoxLookupData : public TkvCustomTextEditLookupData {
    HX_CLASS(TkvComboBoxLookupData, TkvCustomTextEditLookupData)
public:
    using TkvCustomTextEditLookupData::TkvCustomTextEditLookupData;
    TListFactory GetListClass() override;
    void PositionList(const TRect& r) override;
    void GetListPreferredSize(Integer heightLimit, Integer widthLimit, TSize& size) override;
    bool CanResizeList(TSize& size, Integer heightLimit) override;
};

// The combo box popup sizes itself around the list and keeps a size the user gave it.
class TkvComboBoxPopupWindow : public TkvCustomEditPopupWindow {
    HX_CLASS(TkvComboBoxPopupWindow, TkvCustomEditPopupWindow)
public:
    using TkvCustomEditPopupWindow::TkvCustomEditPopupWindow;

protected:
    void CalculateSize(const TRect& extents, const TSize& minSize, const TSize& content) override;
};

// In lsFixedList with owner drawing the edit area is drawn through OnDrawItem.
class TkvCustomComboBoxViewInfo : public TkvCustomTextEditViewInfo {
    HX_CLASS(TkvCustomComboBoxViewInfo, TkvCustomTextEditViewInfo)
public:
    Integer ItemIndex = -1;
    bool OwnerDrawing = false;
    TkvCustomComboBox* ComboBox = nullptr;
    TkvCustomComboBoxProperties* ComboProperties = nullptr;
    bool PaintOwnerDrawn(TkvCanvas* canvas, const TRect& r) override;
};

class TkvCustomComboBoxViewData : public TkvCustomDropDownEditViewData {
    HX_CLASS(TkvCustomComboBoxViewData, TkvCustomDropDownEditViewData)
public:
    using TkvCustomDropDownEditViewData::TkvCustomDropDownEditViewData;
    bool IsComboBoxLike() const override { return true; }
    void Calculate(TkvCanvas* canvas,
                   const TRect& bounds,
                   bool isMouseEvent,
                   TkvCustomEditViewInfo* viewInfo,
                   TShiftState shift,
                   Integer mouseButton,
                   TPoint p) override;
};

class TkvCustomComboBoxInnerEdit : public TkvCustomDropDownInnerEdit {
    HX_CLASS(TkvCustomComboBoxInnerEdit, TkvCustomDropDownInnerEdit)
public:
    using TkvCustomDropDownInnerEdit::TkvCustomDropDownInnerEdit;

protected:
    // A mouse release never clicks: the item change does.
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
};

class TkvCustomComboBox : public TkvCustomDropDownEdit {
    HX_CLASS(TkvCustomComboBox, TkvCustomDropDownEdit)
public:
    explicit TkvCustomComboBox(TComponent* owner) : TkvCustomComboBox(owner, ComboBoxClasses()) {}
    static void Describe(TClassInfoBuilder&) {}
    static const TkvEditClasses& ComboBoxClasses();

    TkvCustomComboBoxProperties* ActiveComboProperties() {
        return static_cast<TkvCustomComboBoxProperties*>(ActiveProperties());
    }
    TkvComboBoxLookupData* ComboLookupData() const { return static_cast<TkvComboBoxLookupData*>(LookupData()); }
    // OnDrawItem or OnMeasureItem on the own or the active properties.
    bool IsOwnerDrawn();
    bool HasVariableItemHeights();
    void DoDrawItem(TkvCanvas* canvas, Integer index, const TRect& r, TOwnerDrawState state);
    void DoMeasureItem(Integer index, TkvCanvas* canvas, Integer& height);
    // The height limit for the list: the larger room above or below the editor.
    void GetPopupRoom(Integer& heightLimit, Integer& widthLimit);

    bool CanDropDown() override;
    void GetPopupContentSize(TSize& size) override;
    void InitPopupWindow() override;
    void Activate(TkvCustomEditData*& editData) override;
    void EditModified(TObject* sender = nullptr) override;
    void DblClick() override;

protected:
    TkvCustomComboBox(TComponent* owner, const TkvEditClasses& classes);
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void PopupWindowShowed(TObject* sender) override;
};

class TkvComboBox : public TkvCustomComboBox {
    HX_CLASS(TkvComboBox, TkvCustomComboBox)
public:
    explicit TkvComboBox(TComponent* owner) : TkvCustomComboBox(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    TkvComboBoxProperties* Properties() const { return static_cast<TkvComboBoxProperties*>(OwnProperties()); }
    void SetProperties(TkvComboBoxProperties* value) { OwnProperties()->Assign(value); }
};
