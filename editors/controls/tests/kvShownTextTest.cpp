// What an editor shows reads back as what it holds, for every editor whose unfocused text and focused
// text take different paths: the text drawn, the window text set back and the focused text typed anew all
// give the value it held, under the tests' locale and one with other separators.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TextEditTestSupport.h"
#include "editors/controls/kvCurrencyEdit.h"
#include "editors/controls/kvDateEdit.h"
#include "editors/controls/kvMaskEdit.h"
#include "editors/controls/kvSpinEdit.h"
#include "editors/controls/kvTextEditViewInfo.h"
#include "editors/controls/kvTimeEdit.h"
#include "editors/kvFormats.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Application.h"

namespace {

// One kind of editor: how it is made and configured, how a value is given to it and what it holds, as a
// text that compares exactly.
struct TShownEditor {
    const char* Name;
    std::function<TkvCustomTextEdit*(TShownForm&)> Make;
    std::function<void(TkvCustomTextEdit*, const Variant&)> Set;
    std::function<String(TkvCustomTextEdit*)> Held;
    // Read in the locale in force: a mask's separators are the locale's.
    std::function<std::vector<Variant>()> Values;
};

// The text with each "/" the locale's date separator.
Variant WithDateSeparator(String text) {
    for (Char& c : text)
        if (c == '/') c = FormatSettings().DateSeparator;
    return Variant(text);
}

String Number(Double value, const char* format) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

Variant DateValue(Integer y, Integer m, Integer d, Integer h = 0, Integer n = 0, Integer s = 0) {
    return Variant::FromDate(EncodeDate(Word(y), Word(m), Word(d)) + EncodeTime(Word(h), Word(n), Word(s), 0));
}

TkvDateEdit* DateEditor(TShownForm& form, TkvCalendarKind kind, TkvInputKind input) {
    auto* edit = form.Add<TkvDateEdit>(10, 220);
    edit->Properties()->WriteKind(kind);
    edit->Properties()->WriteInputKind(input);
    return edit;
}

TShownEditor DateEditorCase(const char* name, TkvCalendarKind kind, TkvInputKind input) {
    std::vector<Variant> values = {DateValue(2024, 5, 6), DateValue(2024, 11, 23), DateValue(1, 1, 1),
                                   DateValue(9999, 12, 31), Variant(Null)};
    if (kind == ckDateTime)
        values.insert(values.end(), {DateValue(2024, 5, 6, 1, 2, 3), DateValue(2024, 11, 23, 13, 4, 5),
                                     DateValue(9999, 12, 31, 23, 59, 59)});
    return {name, [kind, input](TShownForm& form) { return DateEditor(form, kind, input); },
            [](TkvCustomTextEdit* edit, const Variant& value) {
                static_cast<TkvDateEdit*>(edit)->SetDateValue(VarIsNull(value) ? NullDate : value.AsDouble());
            },
            [](TkvCustomTextEdit* edit) {
                const TDateTime d = static_cast<TkvDateEdit*>(edit)->GetDateValue();
                return d == NullDate ? String("null") : Number(d, "%.6f");
            },
            [values] { return values; }};
}

TShownEditor MaskEditorCase(const char* name, TkvEditMaskKind kind, const char* mask, std::vector<String> texts) {
    return {name,
            [kind, mask](TShownForm& form) {
                auto* edit = form.Add<TkvMaskEdit>(10, 220);
                edit->Properties()->WriteMaskKind(kind);
                edit->Properties()->WriteEditMask(mask);
                return edit;
            },
            [](TkvCustomTextEdit* edit, const Variant& value) { edit->WriteEditValue(value); },
            [](TkvCustomTextEdit* edit) { return VarToStr(edit->EditValue()); },
            [texts] {
                std::vector<Variant> values;
                for (const String& text : texts)
                    values.push_back(WithDateSeparator(text));
                return values;
            }};
}

std::vector<Variant> Amounts() { return {Variant(Double(1234.5)), Variant(Double(-7)), Variant(Double(0.25))}; }

std::vector<TShownEditor> ShownEditors() {
    return {
        DateEditorCase("date, picture mask", ckDate, ikMask),
        DateEditorCase("date and time, picture mask", ckDateTime, ikMask),
        DateEditorCase("date, regular expression", ckDate, ikRegExpr),
        DateEditorCase("date and time, regular expression", ckDateTime, ikRegExpr),
        DateEditorCase("date, free text", ckDate, ikStandard),
        MaskEditorCase("picture mask with literals", emkStandard, "!9999/99/99;1;_",
                       {"2024/05/06", "0001/01/01", ""}),
        MaskEditorCase("picture mask without literals", emkStandard, "99:99;0;_",
                       {"0102", "2359", ""}),
        MaskEditorCase("regular expression", emkRegExpr, "\\d\\d?/\\d\\d?",
                       {"5/6", "11/23", ""}),
        {"time", [](TShownForm& form) { return form.Add<TkvTimeEdit>(10, 220); },
         [](TkvCustomTextEdit* edit, const Variant& value) {
             static_cast<TkvTimeEdit*>(edit)->SetTime(VarIsNull(value) ? 0 : value.AsDouble());
         },
         [](TkvCustomTextEdit* edit) { return Number(static_cast<TkvTimeEdit*>(edit)->Time() * 86400, "%.0f"); },
         [] {
             return std::vector<Variant>{Variant::FromDate(EncodeTime(1, 2, 3, 0)),
                                         Variant::FromDate(EncodeTime(13, 4, 5, 0)), Variant::FromDate(0)};
         }},
        {"currency with a display format",
         [](TShownForm& form) {
             auto* edit = form.Add<TkvCurrencyEdit>(10, 220);
             edit->Properties()->WriteDisplayFormat(",0.00;-,0.00");
             return edit;
         },
         [](TkvCustomTextEdit* edit, const Variant& value) { edit->WriteEditValue(value); },
         [](TkvCustomTextEdit* edit) { return Number(static_cast<TkvCurrencyEdit*>(edit)->Value(), "%.4f"); },
         &Amounts},
        {"spin with a display format",
         [](TShownForm& form) {
             auto* edit = form.Add<TkvSpinEdit>(10, 220);
             edit->Properties()->WriteDisplayFormat(",0.00");
             return edit;
         },
         [](TkvCustomTextEdit* edit, const Variant& value) { static_cast<TkvSpinEdit*>(edit)->SetValue(value); },
         [](TkvCustomTextEdit* edit) { return VarToStr(static_cast<TkvSpinEdit*>(edit)->Value()); },
         &Amounts},
    };
}

// Other separators and orders than the tests' locale: day first, a dash between date parts, a dot
// between time parts, a decimal comma.
TFormatSettings OtherSeparators() {
    TFormatSettings fs = FormatSettings();
    fs.ShortDateFormat = "d-M-yyyy";
    fs.DateSeparator = '-';
    fs.LongTimeFormat = "H.mm.ss";
    fs.ShortTimeFormat = "H.mm";
    fs.TimeSeparator = '.';
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = ' ';
    return fs;
}

class kvShownTextTest : public testing::Test {
public:
    void Raised(TObject*, const Exception& e) { FErrors.push_back(e.Message()); }

protected:
    void SetUp() override {
        FOther = FForm.Add<TkvTextEdit>(60);
        Application->OnException = TExceptionEvent::Of<&kvShownTextTest::Raised>(this);
    }
    void TearDown() override {
        Application->OnException = nullptr;
        GetFormatController().RegionalSettingsChanged();
    }
    static String Shown(TkvCustomTextEdit* edit) {
        String text;
        edit->GetDisplayText(text);
        return text;
    }
    static String Drawn(TkvCustomTextEdit* edit) {
        return static_cast<TkvCustomTextEditViewInfo*>(edit->EditViewInfo())->Text;
    }
    void Leave() { FForm.FocusNotingRefusal(FOther, FErrors); }
    // Every editor with every value: what it shows unfocused and focused, and what each reads back as.
    void CheckEveryEditor() {
        for (const TShownEditor& kind : ShownEditors()) {
            std::unique_ptr<TkvCustomTextEdit> edit(kind.Make(FForm));
            for (const Variant& value : kind.Values()) {
                SCOPED_TRACE(std::string(kind.Name) + ", value " + std::string(VarToStr(value)));
                CheckValue(kind, edit.get(), value);
            }
        }
    }
    void CheckValue(const TShownEditor& kind, TkvCustomTextEdit* edit, const Variant& value) {
        kind.Set(edit, value);
        const String held = kind.Held(edit);
        const String unfocused = Shown(edit);
        EXPECT_EQ(Drawn(edit), unfocused);
        EXPECT_EQ(edit->Text(), unfocused) << "the window text";
        try {
            edit->SetText(edit->Text());
        } catch (const Exception& e) {
            ADD_FAILURE() << "the window text set back raised " << e.Message();
        }
        EXPECT_EQ(kind.Held(edit), held) << "after the window text '" << edit->Text() << "' was set back";
        EXPECT_EQ(Shown(edit), unfocused);
        FForm.Focus(edit);
        const String focused = Shown(edit);
        EXPECT_EQ(Drawn(edit), focused);
        edit->SelectAll();
        KeyInto(edit, VK_DELETE);
        if (!VarIsNull(value)) TypeInto(edit, focused);
        Leave();
        EXPECT_EQ(kind.Held(edit), held) << "after '" << focused << "' was typed over a selection";
        EXPECT_EQ(Shown(edit), unfocused) << "after '" << focused << "' was typed over a selection";
        EXPECT_TRUE(FErrors.empty()) << FErrors.front();
        FErrors.clear();
    }

    TShownForm FForm;
    TkvTextEdit* FOther = nullptr;
    std::vector<String> FErrors;
};

TEST_F(kvShownTextTest, WhatEveryEditorShowsReadsBackAsWhatItHolds) {
    {
        SCOPED_TRACE("the tests' locale");
        CheckEveryEditor();
    }
    TFormatSettingsScope other(OtherSeparators());
    GetFormatController().RegionalSettingsChanged();
    SCOPED_TRACE("other separators");
    CheckEveryEditor();
}

}  // namespace
