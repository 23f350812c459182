// MaskPasteBench.cpp - how long a mask editor takes to take a paste of 100,000 characters (the paste sent
// as the system sends it on Ctrl+V, to the editor painted with the text), End and Enter after it, the
// program's text of that length and a character typed before it, against the same in the same editor
// without a mask; and a paste of 100,000 characters against ten of 10,000, which shows whether the time
// grows with the text alone. The texts are words of one to twelve letters.
// Each figure is the median of its rounds, taken in turn with its anchor. Run it under Wine from an
// optimised Windows tree (it needs a display).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editors/controls/kvEditorControlUnits.h"
#include "editors/controls/kvMaskEdit.h"
#include "editors/kvEditorUnits.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"
#include "tools/benchkit/BenchFigures.h"
#include "tools/benchkit/BenchWindows.h"

namespace {

constexpr int kRounds = 5;
constexpr size_t kLong = 100000, kShort = 10000;

HWND InnerWindow(TkvMaskEdit* edit) { return edit->GetInnerEdit()->GetControl()->Handle(); }

// An emptied, focused editor takes the clipboard's text; answers the seconds to the editor painted.
double PasteSeconds(TkvMaskEdit* edit, const String& text) {
    edit->WriteEditValue(Variant(String()));
    edit->SetFocus();
    Clipboard()->SetAsText(text);
    Application->ProcessMessages();
    const double seconds = SecondsOf([&] {
        SendMessageW(InnerWindow(edit), WM_PASTE, 0, 0);
        Application->ProcessMessages();
    });
    String shown;
    edit->GetDisplayText(shown);
    if (shown.size() != text.size()) {
        std::fprintf(stderr, "the editor took %zu of %zu characters\n", shown.size(), text.size());
        std::exit(1);
    }
    return seconds;
}

// Ten pastes of a tenth of the text, each into the emptied editor.
double TenPastesSeconds(TkvMaskEdit* edit, const String& part) {
    double seconds = 0;
    for (int i = 0; i < 10; ++i) seconds += PasteSeconds(edit, part);
    return seconds;
}

// End after a paste takes the text up again from the caret's new place, Enter validates the whole text.
double EndAndEnterSeconds(TkvMaskEdit* edit, const String& text) {
    PasteSeconds(edit, text);
    return SecondsOf([&] {
        SendMessageW(InnerWindow(edit), WM_KEYDOWN, VK_END, 0);
        SendMessageW(InnerWindow(edit), WM_KEYDOWN, VK_RETURN, 0);
        SendMessageW(InnerWindow(edit), WM_CHAR, '\r', 0);
        Application->ProcessMessages();
    });
}

// The program's text for an emptied editor that does not have the focus.
double ProgramTextSeconds(TkvMaskEdit* edit, TWinControl* elsewhere, const String& text) {
    edit->WriteEditValue(Variant(String()));
    elsewhere->SetFocus();
    Application->ProcessMessages();
    return SecondsOf([&] {
        edit->SetText(text);
        Application->ProcessMessages();
    });
}

// A character typed before a pasted text: all of it must still fit behind the character.
double TypedFirstSeconds(TkvMaskEdit* edit, const String& text) {
    PasteSeconds(edit, text);
    SendMessageW(InnerWindow(edit), WM_KEYDOWN, VK_HOME, 0);
    Application->ProcessMessages();
    return SecondsOf([&] {
        SendMessageW(InnerWindow(edit), WM_CHAR, 'a', 0);
        Application->ProcessMessages();
    });
}

TkvMaskEdit* MaskEditor(TForm* form, Integer top, TkvEditMaskKind kind, const char* mask) {
    auto* edit = new TkvMaskEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, top, 380, edit->Height());
    edit->Properties()->WriteMaskKind(kind);
    edit->Properties()->WriteEditMask(mask);
    return edit;
}

}  // namespace

int main() {
    TUnitList units;
    AddPlatformUnits(units);
    AddControlUnits(units);
    AddStdCtrlsUnits(units);
    AddEditorUnits(units, &AddEditorControlUnits);
    units.Start();
    {
        TForm* form = CreateNew<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        TkvMaskEdit* plain = MaskEditor(form, 10, emkRegExpr, "");
        TkvMaskEdit* expression = MaskEditor(form, 50, emkRegExpr, "(\\w|\\s)*");
        TkvMaskEdit* completing = MaskEditor(form, 90, emkRegExprEx, "(\\w|\\s)*");
        auto* elsewhere = new TEdit(form);
        elsewhere->SetParent(form);
        elsewhere->SetBounds(10, 130, 100, elsewhere->Height());
        form->Show();
        Application->ProcessMessages();
        const String text = WordsText(kLong, 20261217), part = WordsText(kShort, 20261217);
        const std::string length = " of " + std::to_string(kLong) + " characters";

        std::vector<double> medians = InterleavedMedians(
            kRounds, {[&] { return PasteSeconds(expression, text); }, [&] { return PasteSeconds(plain, text); }});
        PrintFigure("regular-expression mask, a paste" + length, medians[0], "the editor without a mask",
                    medians[1], 4);
        PrintFigure("regular-expression mask, a paste" + length, medians[0], "half a second", 0.5, 1);
        medians = InterleavedMedians(kRounds, {[&] { return PasteSeconds(expression, text); },
                                               [&] { return TenPastesSeconds(expression, part); }});
        PrintFigure("regular-expression mask, a paste" + length, medians[0],
                    "ten of " + std::to_string(kShort) + ", each into the emptied editor", medians[1], 1.5);
        medians = InterleavedMedians(
            kRounds,
            {[&] { return EndAndEnterSeconds(expression, text); }, [&] { return EndAndEnterSeconds(plain, text); }});
        PrintFigure("regular-expression mask, End and Enter after a paste" + length, medians[0],
                    "the editor without a mask", medians[1], 4);
        PrintFigure("regular-expression mask, End and Enter after a paste" + length, medians[0], "half a second",
                    0.5, 1);
        medians = InterleavedMedians(kRounds, {[&] { return ProgramTextSeconds(expression, elsewhere, text); },
                                               [&] { return ProgramTextSeconds(plain, elsewhere, text); }});
        PrintFigure("regular-expression mask, the program's text" + length, medians[0], "the editor without a mask",
                    medians[1], 4);
        medians = InterleavedMedians(kRounds, {[&] { return TypedFirstSeconds(expression, text); },
                                               [&] { return TypedFirstSeconds(plain, text); }});
        PrintFigure("regular-expression mask, a character typed before a paste" + length, medians[0],
                    "the editor without a mask", medians[1], 4);
        medians = InterleavedMedians(
            kRounds, {[&] { return PasteSeconds(completing, text); }, [&] { return PasteSeconds(plain, text); }});
        PrintFigure("completing regular-expression mask, a paste" + length, medians[0],
                    "the editor without a mask", medians[1], 4);
        delete form;
    }
    units.Finish();
    return 0;
}
