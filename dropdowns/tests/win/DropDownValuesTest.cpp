// What every drop-down shows against what it holds: after the program sets a value (also one out of range or
// unreadable), while its popup is open, and after the popup closes by Escape, Enter, F4 or a click outside
// without a choice, the edit shows the value the control holds, and the value is the one from before the popup.
#include <functional>
#include <vector>

#include "dropdowns/LxCalculatorDropdown.h"
#include "dropdowns/LxColorPickerDropDown.h"
#include "dropdowns/LxDetailDropDown.h"
#include "dropdowns/LxImagePickerDropDown.h"
#include "dropdowns/LxMemoDropDown.h"
#include "dropdowns/LxMultiColumnDropDown.h"
#include "dropdowns/LxTimePickerDropDown.h"
#include "dropdowns/LxTrackBarDropDown.h"
#include "dropdowns/LxWatch.h"
#include "dropdowns/tests/win/DropDownTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/RangeControls.h"
#include "platform/ui/StdCtrls.h"

namespace {

using TValueText = std::function<String(TLxCustomDropDown*)>;
using TProgramSet = std::pair<const char*, std::function<void(TLxCustomDropDown*)>>;

struct TValueCase {
    const char* Name;
    std::function<TLxCustomDropDown*(TForm*)> Make;  // made on the form, filled, holding a value
    TValueText Shown;                                 // what the edit area shows
    TValueText Held;                                  // the value held, as the edit area would show it
    TValueText InPopup;                               // the value the open popup shows, likewise
    std::vector<TProgramSet> Sets;
};

template <class T>
T* As(TLxCustomDropDown* control) {
    return static_cast<T*>(control);
}

template <class T>
T* Placed(TForm* form) {
    T* control = new T(form);
    control->SetParent(form);
    control->SetBounds(10, 10, 200, 24);
    return control;
}

// An entry's caption, "invalid" for an index that names none and is not -1.
String EntryCaption(TCollection* items, Integer index, const String& none) {
    if (index == -1) return none;
    if (index < -1 || index >= items->Count()) return "invalid index " + IntToStr(index);
    return static_cast<TPickerItem*>(items->Items(index))->Caption();
}

String ColourHeld(TLxColorPickerDropDown* p, Integer index) {
    if (index < -1 || index >= p->Colors()->Count()) return "invalid index " + IntToStr(index);
    if (index >= 0 && p->Colors()->Items(index)->Color() != p->SelectedColor()) return "entry of another colour";
    return IntToHex(Integer(p->SelectedColor()), 8) + (index >= 0 ? " " + p->Colors()->Items(index)->Caption() : "");
}

String MemoSummary(TStrings* lines) {
    if (lines->Count() == 0) return "";
    return lines->Count() == 1 ? lines->Strings(0) : lines->Strings(0) + "...";
}

String MultiColumnKey(TLxMultiColumnDropDown* m, Integer index) {
    if (index == -1) return m->GetText();
    if (index < -1 || index >= m->Items()->Count()) return "invalid index " + IntToStr(index);
    return m->Items()->Items(index)->Text()->Strings(0);
}

String ClockText(TDateTime time) { return FormatDateTime("hh:nn:ss", time); }

const TValueCase kValueCases[] = {
    {"colour picker",
     [](TForm* f) -> TLxCustomDropDown* {
         auto* p = Placed<TLxColorPickerDropDown>(f);
         p->AddDefaultColors();
         p->SetShowText(true);
         p->SetItemIndex(3);
         return p;
     },
     [](TLxCustomDropDown* c) {
         auto* p = As<TLxColorPickerDropDown>(c);
         String text;
         p->GetColorText(text);
         return IntToHex(Integer(p->SelectedColor()), 8) + (p->ItemIndex() >= 0 ? " " + text : "");
     },
     [](TLxCustomDropDown* c) { return ColourHeld(As<TLxColorPickerDropDown>(c), As<TLxColorPickerDropDown>(c)->ItemIndex()); },
     [](TLxCustomDropDown* c) {
         auto* p = As<TLxColorPickerDropDown>(c);
         return ColourHeld(p, p->List()->GetItemIndex());
     },
     {{"an entry", [](TLxCustomDropDown* c) { As<TLxColorPickerDropDown>(c)->SetItemIndex(5); }},
      {"an index past the entries", [](TLxCustomDropDown* c) { As<TLxColorPickerDropDown>(c)->SetItemIndex(99); }},
      {"an index below -1", [](TLxCustomDropDown* c) { As<TLxColorPickerDropDown>(c)->SetItemIndex(-5); }},
      {"a colour of no entry",
       [](TLxCustomDropDown* c) { As<TLxColorPickerDropDown>(c)->SetSelectedColor(TColor(0x123456)); }}}},
    {"image picker",
     [](TForm* f) -> TLxCustomDropDown* {
         auto* p = Placed<TLxImagePickerDropDown>(f);
         for (const char* caption : {"one", "two", "three"})
             p->Items()->Add()->SetCaption(caption);
         p->SetItemIndex(1);
         return p;
     },
     [](TLxCustomDropDown* c) {
         auto* p = As<TLxImagePickerDropDown>(c);
         return p->ItemIndex() >= 0 && p->ItemIndex() < p->Items()->Count() ? p->Items()->GetItem(p->ItemIndex())->Caption()
                                                                           : String();
     },
     [](TLxCustomDropDown* c) {
         auto* p = As<TLxImagePickerDropDown>(c);
         return EntryCaption(p->Items(), p->ItemIndex(), "");
     },
     [](TLxCustomDropDown* c) {
         auto* p = As<TLxImagePickerDropDown>(c);
         return EntryCaption(p->Items(), p->List()->GetItemIndex(), "");
     },
     {{"an entry", [](TLxCustomDropDown* c) { As<TLxImagePickerDropDown>(c)->SetItemIndex(2); }},
      {"an index past the entries", [](TLxCustomDropDown* c) { As<TLxImagePickerDropDown>(c)->SetItemIndex(99); }},
      {"an index below -1", [](TLxCustomDropDown* c) { As<TLxImagePickerDropDown>(c)->SetItemIndex(-5); }}}},
    {"detail picker",
     [](TForm* f) -> TLxCustomDropDown* {
         auto* p = Placed<TLxDetailDropDown>(f);
         for (const char* caption : {"Apple", "Apricot", "Banana"})
             p->Items()->Add()->SetCaption(caption);
         p->SetItemIndex(1);
         return p;
     },
     [](TLxCustomDropDown* c) { return c->GetText(); },
     [](TLxCustomDropDown* c) {
         auto* p = As<TLxDetailDropDown>(c);
         return EntryCaption(p->Items(), p->ItemIndex(), p->GetText());
     },
     [](TLxCustomDropDown* c) {
         auto* p = As<TLxDetailDropDown>(c);
         return EntryCaption(p->Items(), p->List()->GetItemIndex(), p->GetText());
     },
     {{"an entry", [](TLxCustomDropDown* c) { As<TLxDetailDropDown>(c)->SetItemIndex(2); }},
      {"an index past the entries", [](TLxCustomDropDown* c) { As<TLxDetailDropDown>(c)->SetItemIndex(99); }},
      {"an index below -1", [](TLxCustomDropDown* c) { As<TLxDetailDropDown>(c)->SetItemIndex(-5); }},
      {"a text of no entry", [](TLxCustomDropDown* c) { c->SetText("Cherry"); }}}},
    {"multi-column drop-down",
     [](TForm* f) -> TLxCustomDropDown* {
         auto* m = Placed<TLxMultiColumnDropDown>(f);
         m->Columns()->Add();
         for (const char* key : {"Akey", "Bkey", "Ckey"})
             m->Items()->Add()->Text()->Add(key);
         m->SetItemIndex(1);
         return m;
     },
     [](TLxCustomDropDown* c) { return c->GetText(); },
     [](TLxCustomDropDown* c) {
         auto* m = As<TLxMultiColumnDropDown>(c);
         return MultiColumnKey(m, m->ItemIndex());
     },
     nullptr,
     {{"an item", [](TLxCustomDropDown* c) { As<TLxMultiColumnDropDown>(c)->SetItemIndex(2); }},
      {"an index past the items", [](TLxCustomDropDown* c) { As<TLxMultiColumnDropDown>(c)->SetItemIndex(99); }},
      {"an index below -1", [](TLxCustomDropDown* c) { As<TLxMultiColumnDropDown>(c)->SetItemIndex(-5); }},
      {"a text of no item", [](TLxCustomDropDown* c) { c->SetText("Zkey"); }}}},
    {"memo drop-down",
     [](TForm* f) -> TLxCustomDropDown* {
         auto* m = Placed<TLxMemoDropDown>(f);
         m->MemoText()->SetText("one\r\ntwo");
         return m;
     },
     [](TLxCustomDropDown* c) { return c->GetText(); },
     [](TLxCustomDropDown* c) { return MemoSummary(As<TLxMemoDropDown>(c)->MemoText()); },
     [](TLxCustomDropDown* c) { return MemoSummary(As<TLxMemoDropDown>(c)->Memo()->Lines()); },
     {{"lines", [](TLxCustomDropDown* c) { c->SetText("p\r\nq"); }},
      {"one line", [](TLxCustomDropDown* c) { As<TLxMemoDropDown>(c)->MemoText()->SetText("single"); }},
      {"nothing", [](TLxCustomDropDown* c) { c->SetText(""); }}}},
    {"track-bar drop-down",
     [](TForm* f) -> TLxCustomDropDown* {
         auto* t = Placed<TLxTrackBarDropDown>(f);
         t->SetMax(10);
         t->SetPosition(3);
         return t;
     },
     [](TLxCustomDropDown* c) { return c->GetText(); },
     [](TLxCustomDropDown* c) { return IntToStr(As<TLxTrackBarDropDown>(c)->Position()); },
     [](TLxCustomDropDown* c) { return IntToStr(As<TLxTrackBarDropDown>(c)->TrackBar()->Position()); },
     {{"a number", [](TLxCustomDropDown* c) { c->SetText("7"); }},
      {"a number past the end", [](TLxCustomDropDown* c) { c->SetText("40"); }},
      {"a number below the start", [](TLxCustomDropDown* c) { c->SetText("-3"); }},
      {"a position past the end", [](TLxCustomDropDown* c) { As<TLxTrackBarDropDown>(c)->SetPosition(40); }},
      {"a text that is no number", [](TLxCustomDropDown* c) { c->SetText("abc"); }}}},
    {"calculator",
     [](TForm* f) -> TLxCustomDropDown* {
         auto* k = Placed<TLxCalculatorDropdown>(f);
         k->SetText("12");
         return k;
     },
     [](TLxCustomDropDown* c) { return c->GetText(); },
     [](TLxCustomDropDown* c) { return c->GetText(); },
     nullptr,
     {{"a number", [](TLxCustomDropDown* c) { c->SetText("34.5"); }},
      {"a text that is no number", [](TLxCustomDropDown* c) { c->SetText("abc"); }},
      {"nothing", [](TLxCustomDropDown* c) { c->SetText(""); }}}},
    {"clock time picker",
     [](TForm* f) -> TLxCustomDropDown* {
         auto* t = Placed<TLxTimePickerDropDown>(f);
         t->SetTime(EncodeTime(10, 20, 30, 0));
         return t;
     },
     [](TLxCustomDropDown* c) { return c->GetText(); },
     [](TLxCustomDropDown* c) { return ClockText(As<TLxTimePickerDropDown>(c)->Time()); },
     [](TLxCustomDropDown* c) { return ClockText(As<TLxTimePickerDropDown>(c)->Watch()->Time()); },
     {{"a time", [](TLxCustomDropDown* c) { c->SetText("11:22:33"); }},
      {"fields past their ranges", [](TLxCustomDropDown* c) { c->SetText("99:99:99"); }},
      {"a text that is no time", [](TLxCustomDropDown* c) { c->SetText("abc"); }},
      {"a time with a date", [](TLxCustomDropDown* c) { As<TLxTimePickerDropDown>(c)->SetTime(1.75); }}}},
};

class DropDownValuesTest : public TDropDownFixture<TEdit> {};

TEST_F(DropDownValuesTest, EveryDropDownShowsWhatItHoldsBeforeDuringAndAfterItsPopup) {
    const struct {
        const char* Name;
        std::function<void(TLxCustomDropDown*)> Close;
    } closings[] = {
        {"Escape", [](TLxCustomDropDown* c) { PressKey(c, VK_ESCAPE); }},
        {"Enter",
         [](TLxCustomDropDown* c) {
             PressKey(c, VK_RETURN);
             if (PopupShowing(c)) PressKey(c, VK_ESCAPE);  // a popup that keeps Enter (the memo's lines)
         }},
        {"F4", [](TLxCustomDropDown* c) { PressKey(c, VK_F4); }},
        {"a click outside",
         [](TLxCustomDropDown* c) {
             SendMessageW(c->PopupForm()->Handle(), WM_ACTIVATE, WA_INACTIVE,
                          reinterpret_cast<LPARAM>(c->GetParentForm()->Handle()));
             if (PopupShowing(c)) PressKey(c, VK_ESCAPE);  // a popup that stays open for it
         }},
    };
    for (const TValueCase& kind : kValueCases) {
        SCOPED_TRACE(kind.Name);
        TLxCustomDropDown* control = kind.Make(Form);
        control->SetFocus();
        Pump();
        std::vector<TProgramSet> sets{{"as made", [](TLxCustomDropDown*) {}}};
        sets.insert(sets.end(), kind.Sets.begin(), kind.Sets.end());
        for (const TProgramSet& set : sets) {
            SCOPED_TRACE(set.first);
            set.second(control);
            Pump();
            const String held = kind.Held(control);
            EXPECT_EQ(kind.Shown(control), held) << "set by the program";
            for (const auto& closing : closings) {
                SCOPED_TRACE(closing.Name);
                Clock.Tick += 1000;
                PressKey(control, VK_F4);
                ASSERT_TRUE(PopupShowing(control)) << "F4 opens";
                EXPECT_EQ(kind.Shown(control), held) << "while open";
                if (kind.InPopup) {
                    EXPECT_EQ(kind.InPopup(control), held) << "in the popup";
                }
                closing.Close(control);
                Pump();
                EXPECT_FALSE(PopupShowing(control));
                EXPECT_EQ(kind.Held(control), held) << "nothing chosen, nothing changed";
                EXPECT_EQ(kind.Shown(control), held) << "after the popup";
            }
        }
        delete control;
        Pump();
    }
}

}  // namespace
