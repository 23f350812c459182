// kvMaskEditRegExprModes.cpp - the regular-expression mode: the matcher has consumed exactly the text
// before the caret (the head); every keystroke is checked against it, and the text after the caret (the
// tail) must still be able to follow, else it is dropped.
#include <algorithm>

#include "editors/controls/kvMaskEdit.h"
#include "editors/controls/kvMaskEditModes.h"

namespace {

KV_RESOURCESTRING(scxRegExprErrors, "Regular expression errors:")

// An error is reported as the mask editor's own, one formatted compiler message per line.
[[noreturn]] void RaiseMaskErrors(const EkvRegExprError& error) {
    String message = LoadResString(scxRegExprErrors);
    for (Integer i = 0; i < error.Errors().Count(); ++i) message += "\r\n" + FormatRegExprError(error.Errors().Items(i));
    throw EkvMaskEditError(message);
}

void CompileMask(TkvRegExpr& matcher, const String* source) {
    try {
        matcher.Compile(source);
    } catch (const EkvRegExprError& error) {
        RaiseMaskErrors(error);
    }
}

}  // namespace

// --- TkvMaskEditRegExprMode ---

HX_CLASS_IMPL(TkvMaskEditRegExprMode)

TkvMaskEditRegExprMode::TkvMaskEditRegExprMode(TkvCustomMaskEdit* edit, TkvCustomMaskEditProperties* properties)
    : TkvMaskEditCustomMode(edit, properties), FRegExpr(std::make_unique<TkvRegExpr>()) {
    FRegExpr->SetCaseInsensitive(CaseInsensitive());
}

TkvMaskEditRegExprMode::~TkvMaskEditRegExprMode() = default;

bool TkvMaskEditRegExprMode::CaseInsensitive() const { return ActiveProperties()->CaseInsensitive(); }

void TkvMaskEditRegExprMode::LoadMask(const String& mask) {
    FEditMask = mask;
    if (!IsMaskTextBlank(mask)) CompileMask(*FRegExpr, &mask);
}

bool TkvMaskEditRegExprMode::CompileCopy(TkvRegExpr& matcher) {
    if (!FRegExpr->Compiled()) return false;
    try {
        CompileMask(matcher, FRegExpr->SourceStream());
    } catch (const EkvMaskEditError&) {
        return false;
    }
    return true;
}

String TkvMaskEditRegExprMode::FitText(const String& text) {
    if (!FRegExpr->Compiled()) return String();
    FRegExpr->Restart();
    String accepted;
    for (Char c : text)
        if (FRegExpr->StepForward(c)) accepted += c;
    return accepted;
}

// With IgnoreMaskBlank every prefix of a match counts as complete.
bool TkvMaskEditRegExprMode::IsTextComplete(const String& text) {
    if (text.empty()) return true;
    TkvRegExpr matcher;
    matcher.SetCaseInsensitive(CaseInsensitive());
    if (!CompileCopy(matcher)) return false;
    for (Char c : text)
        if (!matcher.StepForward(c)) return false;
    return ActiveProperties()->IgnoreMaskBlank() || matcher.IsFinalState();
}

bool TkvMaskEditRegExprMode::AtEnd() { return SelStart() == Integer(InnerText().size()); }

// Head and tail are rebuilt from the text and the caret after a move from outside.
void TkvMaskEditRegExprMode::Resynchronize() {
    const String text = InnerText();
    if (!FResyncPending && !(FHead.empty() && FTail.empty() && !text.empty())) return;
    FResyncPending = false;
    FRegExpr->Restart();
    FTail = text;
    FHead.clear();
    const Integer caret = std::min<Integer>(CaretPosition(), Integer(text.size()));
    for (Integer i = 0; i < caret; ++i) {
        Char c = text[size_t(i)];
        FRegExpr->StepForward(c);
        FHead += FTail.front();
        FTail.erase(0, 1);
    }
}

bool TkvMaskEditRegExprMode::TailFits() {
    Integer fed = 0;
    bool fits = true;
    for (Char c : FTail) {
        if (!FRegExpr->StepForward(c)) {
            fits = false;
            break;
        }
        ++fed;
    }
    for (; fed > 0; --fed) FRegExpr->StepBack();
    return fits;
}

// The tail is always the end of the text (behind the caret and any selection or pending cut).
void TkvMaskEditRegExprMode::DropTail() {
    String text = DisplayText();
    text.erase(text.size() - std::min(text.size(), FTail.size()));
    ShowText(text);
    PlaceCaret(Integer(text.size()));
    FTail.clear();
}

void TkvMaskEditRegExprMode::MoveLeft() {
    if (FHead.empty()) return;
    FRegExpr->StepBack();
    FTail.insert(0, 1, FHead.back());
    FHead.pop_back();
}

void TkvMaskEditRegExprMode::MoveRight() {
    if (FTail.empty()) return;
    Char c = FTail.front();
    FRegExpr->StepForward(c);
    FHead += FTail.front();
    FTail.erase(0, 1);
}

void TkvMaskEditRegExprMode::CutSelection() {
    const Integer start = SelStart();
    const Integer length = SelLength();
    const Integer headLength = Integer(FHead.size());
    if (start == headLength) {
        FCut = FTail.substr(0, size_t(length));
        FTail.erase(0, size_t(length));
        FCutAtStart = true;
    } else if (start + length == headLength) {
        FCut = FHead.substr(size_t(headLength - length));
        FHead.erase(size_t(headLength - length));
        for (Integer i = 0; i < length; ++i) FRegExpr->StepBack();
        FCutAtStart = false;
    }
}

void TkvMaskEditRegExprMode::RestoreCut() {
    if (FCutAtStart) {
        FTail.insert(0, FCut);
        return;
    }
    for (Char c : FCut) {
        FRegExpr->StepForward(c);
        FHead += c;
    }
}

void TkvMaskEditRegExprMode::CaretToEnd() {
    Resynchronize();
    FRegExpr->FeedText(FTail);
    FHead += FTail;
    FTail.clear();
}

bool TkvMaskEditRegExprMode::DoEnd() {
    CaretToEnd();
    return true;
}

bool TkvMaskEditRegExprMode::DoHome() {
    Resynchronize();
    if (!FHead.empty()) {
        FTail.insert(0, FHead);
        FHead.clear();
        FRegExpr->Restart();
    }
    return true;
}

bool TkvMaskEditRegExprMode::DoLeft() {
    Resynchronize();
    if (FHead.empty()) return true;
    const Integer length = SelLength();
    if (length > 0 && !ShiftSelecting()) {
        if (CaretPosition() == SelStart() + length)
            for (Integer i = 0; i < length; ++i) MoveLeft();
        return true;
    }
    MoveLeft();
    return true;
}

bool TkvMaskEditRegExprMode::DoRight() {
    Resynchronize();
    if (FTail.empty()) return true;
    const Integer length = SelLength();
    if (length > 0 && !ShiftSelecting()) {
        if (CaretPosition() == SelStart())
            for (Integer i = 0; i < length; ++i) MoveRight();
        return true;
    }
    MoveRight();
    return true;
}

bool TkvMaskEditRegExprMode::DoChar(Char& ch) {
    Resynchronize();
    const bool selection = SelLength() > 0;
    if (selection) CutSelection();
    bool pass = false;
    if (FRegExpr->StepForward(ch)) {
        FHead += ch;
        pass = true;
        if (!TailFits()) {
            if (!FCut.empty()) {
                Edit()->SendKey(VK_DELETE);
                Edit()->SendCharKey(ch);
                pass = false;
            }
            DropTail();
        }
    } else {
        RestoreCut();
    }
    FCut.clear();
    if (!pass) BeepIfEnabled();
    return pass;
}

bool TkvMaskEditRegExprMode::DoBackspace() {
    Resynchronize();
    bool pass = true;
    if (SelLength() > 0) {
        CutSelection();
        if (!TailFits()) {
            Edit()->SendCharKey('\b');
            DropTail();
            pass = false;
        }
    } else if (!FHead.empty()) {
        FRegExpr->StepBack();
        // The head loses its last character in both cases: the inner edit deletes it.
        FHead.pop_back();
        if (!TailFits()) DropTail();
    }
    FCut.clear();
    if (!pass) BeepIfEnabled();
    return pass;
}

bool TkvMaskEditRegExprMode::DoDelete() {
    Resynchronize();
    bool pass = true;
    if (SelLength() > 0) {
        CutSelection();
        if (!TailFits()) {
            Edit()->SendKey(VK_DELETE);
            DropTail();
            pass = false;
        }
    } else if (!FTail.empty()) {
        FCut = FTail.substr(0, 1);
        FTail.erase(0, 1);
        if (!TailFits()) {
            // The inner edit's own Delete then removes the character at the caret.
            const Integer start = SelStart();
            DropTail();
            PlaceCaret(start);
        }
    }
    FCut.clear();
    if (!pass) BeepIfEnabled();
    return pass;
}

void TkvMaskEditRegExprMode::TextChanged(const String& text) {
    if (FRegExpr->Compiled()) FRegExpr->Restart();
    if (FPasteLength < 1 || text.empty()) {
        FHead.clear();
        FTail = text;
        return;
    }
    const size_t split = size_t(std::min<Integer>(SelStart() + FPasteLength, Integer(text.size())));
    FHead = text.substr(0, split);
    FTail = text.substr(split);
    if (FRegExpr->Compiled()) FRegExpr->FeedText(FHead);
    FPasteLength = 0;
}

void TkvMaskEditRegExprMode::RefreshEditValue() {
    TkvMaskEditCustomMode::RefreshEditValue();
    if (!EditAvailable()) return;
    const String text = InnerText();
    SetSelStartThroughEdit(Integer(text.size()));
    FHead = text;
    FTail.clear();
    if (!FRegExpr->Compiled()) return;
    FRegExpr->Restart();
    FRegExpr->FeedText(FHead);
}

// --- TkvMaskEditRegExprExMode ---

HX_CLASS_IMPL(TkvMaskEditRegExprExMode)
