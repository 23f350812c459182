// SearchFooter.h - the string grid's search footer: TSearchFooter (its published settings) and TSearchPanel,
// the strip docked at the bottom of the grid with a close button, a find edit, Find next, Find previous, a
// Highlight toggle and a Match case box. The search and the footer's handlers are LxGridSearch.cpp's.
#pragma once

#include "grid/model/SettingFields.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/ExtCtrls.h"

class TLxCheckBox;
class TLxStringGrid;
class TLxGridButton;
class TRetEdit;

enum TSearchDirection { sdTopBottom, sdLeftRight };
HX_ENUM_INFO(TSearchDirection, sdTopBottom, sdLeftRight)
enum TSearchAction { saFindFirst, saFindPrevious, saFindNext };

using TSearchEditChangeEvent = TDelegate<void(TObject* Sender, const String& Value, bool& DefaultSearch)>;

// Settings whose setters always fire OnChange.
#define HX_SEARCH_FOOTER_FIELDS(X)                 \
    X(bool, AlwaysHighLight, false)                \
    X(bool, AutoSearch, true)                      \
    X(TColor, Color, clWhite)                      \
    X(TColor, ColorTo, clBtnFace)                  \
    X(String, FindNextCaption, "")                 \
    X(String, FindPrevCaption, "")                 \
    X(String, HighLightCaption, "")                \
    X(String, HintClose, "")                       \
    X(String, HintFindNext, "")                    \
    X(String, HintFindPrev, "")                    \
    X(String, HintHighlight, "")                   \
    X(String, MatchCaseCaption, "")                \
    X(bool, SearchActiveColumnOnly, false)         \
    X(Integer, SearchColumn, -1)                   \
    X(bool, SearchMatchStart, false)               \
    X(bool, SearchFixedCells, false)               \
    X(bool, SearchHiddenRows, false)               \
    X(TSearchDirection, SearchDirection, sdTopBottom) \
    X(bool, ShowClose, true)

// Settings whose setters fire OnChange only when the value changes.
#define HX_SEARCH_FOOTER_CHANGED_FIELDS(X) \
    X(bool, ShowFindNext, true)            \
    X(bool, ShowFindPrev, true)            \
    X(bool, ShowHighLight, true)           \
    X(bool, ShowMatchCase, true)           \
    X(bool, Visible, false)

class TSearchFooter : public TPersistent {
    HX_CLASS(TSearchFooter, TPersistent)
public:
    TSearchFooter();
    ~TSearchFooter() override;
    static void Describe(TClassInfoBuilder& b);
    // Copies every published value and the font, without OnChange.
    void Assign(TPersistent* source) override;
    // The eight default captions and hints a newly placed grid gets in the designer.
    void SetDesignDefaults();

#define HX_SEARCH_FOOTER_ACCESSORS(Type, Name, Init) \
    const Type& Name() const { return F##Name; }        \
    void Set##Name(const Type& value);
    HX_SEARCH_FOOTER_FIELDS(HX_SEARCH_FOOTER_ACCESSORS)
    HX_SEARCH_FOOTER_CHANGED_FIELDS(HX_SEARCH_FOOTER_ACCESSORS)
#undef HX_SEARCH_FOOTER_ACCESSORS
    TFont* Font() const { return FFont; }
    void SetFont(TFont* value);
    // A copy of the grid's AutoThemeAdapt.
    bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
    void SetAutoThemeAdapt(bool value);
    // The text of the last button search (while AutoSearch is off).
    String LastSearch;

    TNotifyEvent OnChange;

private:
    void Changed();

#define HX_SEARCH_FOOTER_STORE(Type, Name, Init) Type F##Name = Init;
    HX_SEARCH_FOOTER_FIELDS(HX_SEARCH_FOOTER_STORE)
    HX_SEARCH_FOOTER_CHANGED_FIELDS(HX_SEARCH_FOOTER_STORE)
#undef HX_SEARCH_FOOTER_STORE
    TFont* FFont;
    bool FAutoThemeAdapt = false;
};

class TSearchPanel : public TPanel {
    HX_CLASS(TSearchPanel, TPanel)
public:
    // Owned, parented and placed by its grid.
    explicit TSearchPanel(TComponent* owner);
    static void Describe(TClassInfoBuilder& b);

    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor value);
    TRetEdit* FindEdit() const { return FEdit; }
    TLxGridButton* CloseButton() const { return FClose; }
    TLxGridButton* NextButton() const { return FNext; }
    TLxGridButton* PrevButton() const { return FPrev; }
    TLxGridButton* HighlightButton() const { return FHighlight; }
    TLxCheckBox* MatchCase() const { return FMatchCase; }
    // The captions and hints of the buttons, set by the grid from the footer's settings.
    void SetTexts(const TSearchFooter* footer);
    // The Match case box's place follows the Highlight button.
    void Arrange();

    TNotifyEvent OnForwardClick;
    TNotifyEvent OnBackwardClick;
    TNotifyEvent OnEditChange;
    TNotifyEvent OnHighlightClick;
    TNotifyEvent OnExitClick;
    TNotifyEvent OnCreated;

protected:
    void CreateWnd() override;
    void Paint() override;
    void Resize() override;

private:
    void EditChanged(TObject* sender);
    void ForwardClick(TObject* sender);
    void BackwardClick(TObject* sender);
    void HighlightClick(TObject* sender);
    void ExitClick(TObject* sender);
    void Place(TControl* control, Integer left, Integer top, Integer width, Integer height, bool mirrored);

    TLxStringGrid* FGrid;  // the owner, when it is a grid
    TColor FColorTo = clNone;
    TLxGridButton* FClose;
    TRetEdit* FEdit;
    TLxGridButton* FNext;
    TLxGridButton* FPrev;
    TLxGridButton* FHighlight;
    TLxCheckBox* FMatchCase;
};
