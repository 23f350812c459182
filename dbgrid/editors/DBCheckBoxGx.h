// DBCheckBoxGx.h - the data-aware check box: bound to a field through TFieldDataLinkGx (or holding its
// own value), it maps field values to its three states through two ";"-separated lists of accepted texts
// and paints box and caption itself with the library's face painter, so it can look flat.
//
//   unchecked --click--> (grayed, when AllowGrayed) --click--> checked --click--> unchecked
#pragma once

#include <memory>

#include "dbgrid/editors/DBEditGx.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/ControlCanvas.h"

class TCustomDBCheckBoxGx : public TButtonControl {
    HX_CLASS(TCustomDBCheckBoxGx, TButtonControl)
public:
    explicit TCustomDBCheckBoxGx(TComponent* owner);
    ~TCustomDBCheckBoxGx() override;
    static void Describe(TClassInfoBuilder& builder);

    TFieldDataLinkGx* DataLink() const { return FDataLink.get(); }
    TDataSource* DataSource() const { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource* value);
    const String& DataField() const { return FDataLink->FieldName(); }
    void SetDataField(const String& value) { FDataLink->SetFieldName(value); }
    TField* Field() const { return FDataLink->Field(); }

    // Only taLeftJustify and taRightJustify: the caption's side of the box.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { FAllowGrayed = value; }
    bool AlwaysShowBorder() const { return FAlwaysShowBorder; }
    void SetAlwaysShowBorder(bool value);
    bool Checked() const override { return FState == cbChecked; }
    void SetChecked(bool value) override { SetState(value ? cbChecked : cbUnchecked); }
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool ReadOnly() const { return FDataLink->ReadOnly(); }
    void SetReadOnly(bool value) { FDataLink->SetReadOnly(value); }
    TCheckBoxState State() const { return FState; }
    // Puts a bound data set into edit state and posts.
    void SetState(TCheckBoxState value);
    const String& ValueChecked() const { return FValueChecked; }
    void SetValueChecked(const String& value);
    const String& ValueUnchecked() const { return FValueUnchecked; }
    void SetValueUnchecked(const String& value);
    bool Modified() const { return FModified; }

    // The state the link's value stands for.
    TCheckBoxState StateFromLink() const;
    virtual bool IsIndependent() const { return FDataLink->Independent(); }
    // True when text is one of the ";"-separated entries of list, ignoring case.
    static bool ValueMatches(const String& list, const String& text);

    TUpdateDataEventGx OnUpdateData;

protected:
    virtual void PaintBoxAndCaption();
    virtual void PaintCaptionText(const RECT& rect, bool focused);
    virtual void PaintCheckGlyph(const RECT& rect, TCheckBoxState state, bool down, bool hot, bool focused);
    virtual void PaintInState(TCheckBoxState state, bool focused, bool down, bool hot);
    virtual void PutState(TCheckBoxState state);
    virtual void WriteStateToLink();
    virtual void ToggleState();
    virtual void PostState();

    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void PaintWindow(HDC dc) override;
    void Click() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void DoExit() override;
    void Notification(TComponent* component, TOperation operation) override;
    void WndProc(TMessage& message) override;
    bool ExecuteAction(TBasicAction* action) override;
    bool UpdateAction(TBasicAction* action) override;

private:
    void LinkDataChanged(TObject*);
    void LinkUpdateData(TObject*) { PostState(); }
    bool IsStateStored() const { return IsIndependent() && FState != cbUnchecked; }
    bool CaptionOnLeft() const;

    std::unique_ptr<TControlCanvas> FCanvas;
    std::unique_ptr<TFieldDataLinkGx> FDataLink;
    TAlignment FAlignment = taRightJustify;
    bool FAllowGrayed = false;
    bool FAlwaysShowBorder = false;
    bool FFlat = false;
    bool FMouseAbove = false;
    bool FSpacePressed = false;
    bool FDataPosting = false;
    bool FModified = false;
    bool FClicksDisabled = false;
    TCheckBoxState FState = cbUnchecked;
    String FValueChecked;
    String FValueUnchecked;
};

class TDBCheckBoxGx : public TCustomDBCheckBoxGx {
    HX_CLASS(TDBCheckBoxGx, TCustomDBCheckBoxGx)
public:
    explicit TDBCheckBoxGx(TComponent* owner) : TCustomDBCheckBoxGx(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};
