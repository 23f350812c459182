// Edit.h - TCustomEdit/TEdit, a subclassed system EDIT window with its text, selection (in code-page-936
// bytes), limits and clipboard commands, and OnChange for every change of the text, the program's own
// included; TCustomMemo/TMemo, its multi-line form, whose Lines are a view over the window. The masked
// edit builds on TCustomEdit in its own unit.
#pragma once

#include "platform/rtl/StringList.h"
#include "platform/ui/StdCtrlSupport.h"

class TCustomEdit : public TWinControl {
    HX_CLASS(TCustomEdit, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TCustomEdit(TComponent* owner);
    ~TCustomEdit() override;
    static void Describe(TClassInfoBuilder& builder);

    // In bytes of Text; 0 for no limit. Only the user's input is limited.
    Integer MaxLength() const { return FMaxLength; }
    void SetMaxLength(Integer value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char value);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value);
    bool OEMConvert() const { return FOEMConvert; }
    void SetOEMConvert(bool value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool Modified() const;
    void SetModified(bool value);
    bool CanUndo();

    // Offsets and lengths in bytes of Text.
    Integer SelStart();
    void SetSelStart(Integer value);
    Integer SelLength();
    void SetSelLength(Integer value);
    String SelText();
    void SetSelText(const String& value);
    void SelectAll();
    void Clear();
    void ClearSelection();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void Undo();

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;
    virtual void Change();
    void DoEnter() override;
    // Sets the height from the font when AutoSize is on and the border is single.
    void AdjustHeight();
    virtual void GetSel(Integer& start, Integer& finish);
    // The system limits characters; MaxLength counts bytes, so a user's change beyond it is taken back.
    void RejectOverlongChange();
    virtual void SetSel(Integer start, Integer finish);

    void WMSetText(TMessage& message);
    void CNCommand(TMessage& message);
    void CNCtlColor(TMessage& message);
    void CMFontChanged(TMessage& message);

    Integer FMaxLength = 0;
    bool FReadOnly = false;
    char FPasswordChar = '\0';
    TEditCharCase FCharCase = ecNormal;
    bool FOEMConvert = false;
    bool FHideSelection = true;
    bool FAutoSelect = true;
    bool FAutoSize = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FModified = false;     // kept while there is no window
    bool FChangeSeen = false;   // the system reported EN_CHANGE for the text being set
    bool FProgramText = false;  // the program is writing the text: MaxLength does not apply
    bool FRestoring = false;    // a change that broke MaxLength is being taken back
    String FAccepted;           // the text after the last accepted change
    TCtlColorBrush FColorBrush;
};

class TEdit : public TCustomEdit {
    HX_CLASS(TEdit, TCustomEdit)
public:
    explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};

class TCustomMemo : public TCustomEdit {
    HX_CLASS(TCustomMemo, TCustomEdit)
    HX_MESSAGE_MAP()
public:
    explicit TCustomMemo(TComponent* owner);
    ~TCustomMemo() override;
    static void Describe(TClassInfoBuilder& builder);

    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* value) { FLines->Assign(value); }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool value) { FWantReturns = value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value) { FWantTabs = value; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void WMGetDlgCode(TMessage& message);

private:
    std::unique_ptr<TStrings> FLines;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    bool FWantReturns = true;
    bool FWantTabs = false;
    TAlignment FAlignment = taLeftJustify;
};

class TMemo : public TCustomMemo {
    HX_CLASS(TMemo, TCustomMemo)
public:
    explicit TMemo(TComponent* owner) : TCustomMemo(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};
