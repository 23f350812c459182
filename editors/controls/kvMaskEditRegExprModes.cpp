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
    const size_t caret = size_t(std::clamp<Integer>(CaretPosition(), 0, Integer(text.size())));
    FHead = text.substr(0, caret);
    FTail = text.substr(caret);
    FRegExpr->FeedText(FHead);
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

// Characters cross between head and tail together: one at a time a long selection took a square of its length.
void TkvMaskEditRegExprMode::MoveLeft(Integer count) {
    const size_t moved = std::min(size_t(count), FHead.size());
    for (size_t i = 0; i < moved; ++i) FRegExpr->StepBack();
    FTail.insert(0, FHead, FHead.size() - moved, moved);
    FHead.erase(FHead.size() - moved);
}

void TkvMaskEditRegExprMode::MoveRight(Integer count) {
    const size_t moved = std::min(size_t(count), FTail.size());
    for (size_t i = 0; i < moved; ++i) {
        Char c = FTail[i];
        FRegExpr->StepForward(c);
    }
    FHead.append(FTail, 0, moved);
    FTail.erase(0, moved);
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
        if (CaretPosition() == SelStart() + length) MoveLeft(length);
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
        if (CaretPosition() == SelStart()) MoveRight(length);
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

TkvMaskEditRegExprExMode::TkvMaskEditRegExprExMode(TkvCustomMaskEdit* edit, TkvCustomMaskEditProperties* properties)
    : TkvMaskEditRegExprMode(edit, properties) {
    FRegExpr->OnCharAdded = [this](TObject*, Char c) { FCompletion += c; };
    FRegExpr->OnCharRemoved = [this](TObject*) { ++FRemovedCount; };
}

void TkvMaskEditRegExprExMode::ClearCompletion() {
    FCompletion.clear();
    FRemovedCount = 0;
}

void TkvMaskEditRegExprExMode::Complete() {
    FRegExpr->SetUpdateOn(true);
    FRegExpr->SetUpdateOn(false);
}

void TkvMaskEditRegExprExMode::LoadMask(const String& mask) {
    TkvMaskEditRegExprMode::LoadMask(mask);
    FPrefix.clear();
    if (FRegExpr->Compiled() && !IsMaskTextBlank(mask)) {
        FRegExpr->Restart();
        ClearCompletion();
        Complete();
        FPrefix = FCompletion;
        FRegExpr->Restart();
    }
    FResyncPending = true;
    if (!EditAvailable()) FNeedsEmptyValue = true;
}

void TkvMaskEditRegExprExMode::ApplyPendingEmptyValue() {
    if (!FNeedsEmptyValue) return;
    Edit()->SetEditValueIfAllowed(Variant(FPrefix));
    FNeedsEmptyValue = false;
}

// The accepted characters, each followed by the fixed characters that must come after it.
String TkvMaskEditRegExprExMode::FitText(const String& text) {
    if (!FRegExpr->Compiled()) return String();
    FRegExpr->Restart();
    ClearCompletion();
    Complete();
    String fitted = FCompletion;
    for (Char c : text) {
        if (!FRegExpr->StepForward(c)) continue;
        fitted += c;
        ClearCompletion();
        Complete();
        fitted += FCompletion;
    }
    return fitted;
}

// Nothing but the leading fixed characters counts as an empty, complete input.
bool TkvMaskEditRegExprExMode::IsTextComplete(const String& text) {
    TkvRegExpr matcher;
    matcher.SetCaseInsensitive(CaseInsensitive());
    if (!CompileCopy(matcher)) return text.empty();
    if (text == FPrefix) return true;
    for (Char c : text)
        if (!matcher.StepForward(c)) return false;
    return ActiveProperties()->IgnoreMaskBlank() || matcher.IsFinalState();
}

// The matcher stands where its completion has already run, so switching it on consumes nothing new.
Integer TkvMaskEditRegExprExMode::StepBackGroup() {
    ClearCompletion();
    FRegExpr->SetUpdateOn(true);
    const Integer consumed = Integer(FCompletion.size());
    FRemovedCount = 0;
    const bool back = FRegExpr->StepBack();
    FRegExpr->SetUpdateOn(false);
    return FRemovedCount - consumed + (back ? 1 : 0);
}

bool TkvMaskEditRegExprExMode::StepRightGroup(size_t& taken) {
    Char c = FTail[taken];
    if (!FRegExpr->StepForward(c)) return false;
    FHead += FTail[taken++];
    ClearCompletion();
    Complete();
    TakeCompletion(taken);
    return true;
}

void TkvMaskEditRegExprExMode::TakeCompletion(size_t& taken) {
    size_t present = 0;
    while (present < FCompletion.size() && taken + present < FTail.size() &&
           FTail[taken + present] == FCompletion[present])
        ++present;
    FHead += FCompletion.substr(0, present);
    taken += present;
    if (present == FCompletion.size()) return;
    FHead += FCompletion.substr(present);
    FCompletionInserted = true;
}

void TkvMaskEditRegExprExMode::CutTaken(size_t taken) {
    FTail.erase(0, taken);
    if (!FCompletionInserted) return;
    FCompletionInserted = false;
    ShowText(FHead + FTail);
}

void TkvMaskEditRegExprExMode::Sync() {
    const String text = InnerText();
    if (!FResyncPending && FHead + FTail == text) return;
    FResyncPending = false;
    const Integer caret = CaretPosition();
    FRegExpr->Restart();
    ClearCompletion();
    Complete();
    FHead.clear();
    FTail = text;
    size_t taken = 0;
    TakeCompletion(taken);
    while (Integer(FHead.size()) < caret && taken < FTail.size() && StepRightGroup(taken)) {
    }
    CutTaken(taken);
    if (Integer(FHead.size()) != caret) PlaceCaret(Integer(FHead.size()));
}

void TkvMaskEditRegExprExMode::FinishEdit() {
    if (!TailFits()) DropTail();
}

// The inner edit removes the selection; head and tail are rebuilt from what is left.
void TkvMaskEditRegExprExMode::DeleteSelection() {
    Edit()->SendKey(VK_DELETE);
    FResyncPending = true;
    Sync();
}

bool TkvMaskEditRegExprExMode::DoChar(Char& ch) {
    if (SelLength() > 0)
        DeleteSelection();
    else
        Sync();
    Char accepted = ch;
    if (!FRegExpr->StepForward(accepted)) {
        BeepIfEnabled();
        return false;
    }
    ClearCompletion();
    Complete();
    const String added = String(1, accepted) + FCompletion;
    FHead += added;
    for (Char c : added) Edit()->SendCharKey(c);
    FinishEdit();
    return false;
}

bool TkvMaskEditRegExprExMode::DoBackspace() {
    if (SelLength() > 0) {
        DeleteSelection();
        FinishEdit();
        return false;
    }
    Sync();
    if (FHead.empty()) return false;
    const Integer group = StepBackGroup();
    if (FRegExpr->AtStart() && FHead == FPrefix) {
        ClearCompletion();
        Complete();
        BeepIfEnabled();
        return false;
    }
    FHead.erase(FHead.size() - size_t(std::min<Integer>(group, Integer(FHead.size()))));
    for (Integer i = 0; i < group; ++i) Edit()->SendCharKey('\b');
    FinishEdit();
    return false;
}

bool TkvMaskEditRegExprExMode::DoDelete() {
    if (SelLength() > 0) return DoBackspace();
    const bool inPrefix = CaretPosition() < Integer(FPrefix.size());
    Sync();
    if (inPrefix) {
        BeepIfEnabled();
        return false;
    }
    if (FTail.empty()) return false;
    Char c = FTail.front();
    Integer count = 1;
    if (FRegExpr->StepForward(c)) {
        ClearCompletion();
        Complete();
        while (count <= Integer(FCompletion.size()) && count < Integer(FTail.size()) &&
               FTail[size_t(count)] == FCompletion[size_t(count - 1)])
            ++count;
        for (size_t i = 0; i <= FCompletion.size(); ++i) FRegExpr->StepBack();
    }
    for (Integer i = 0; i < count; ++i) Edit()->SendKey(VK_DELETE);
    FTail.erase(0, size_t(count));
    FinishEdit();
    return false;
}

bool TkvMaskEditRegExprExMode::DoLeft() {
    if (SelLength() > 0 || ShiftSelecting()) {
        FResyncPending = true;
        return true;
    }
    Sync();
    if (FHead.empty()) return true;
    if (FHead == FPrefix) return false;  // the leading fixed characters are no place for the caret
    const Integer group = std::min<Integer>(StepBackGroup(), Integer(FHead.size()));
    FTail.insert(0, FHead.substr(FHead.size() - size_t(group)));
    FHead.erase(FHead.size() - size_t(group));
    for (Integer i = 1; i < group; ++i) Edit()->SendKey(VK_LEFT);
    return true;
}

bool TkvMaskEditRegExprExMode::DoRight() {
    if (SelLength() > 0 || ShiftSelecting()) {
        FResyncPending = true;
        return true;
    }
    Sync();
    if (FTail.empty()) return true;
    const size_t before = FHead.size();
    size_t taken = 0;
    const bool stepped = StepRightGroup(taken);
    CutTaken(taken);
    if (!stepped) {
        FResyncPending = true;
        return true;
    }
    for (size_t i = before + 1; i < FHead.size(); ++i) Edit()->SendKey(VK_RIGHT);
    return true;
}

bool TkvMaskEditRegExprExMode::DoHome() {
    FResyncPending = true;
    return true;
}

bool TkvMaskEditRegExprExMode::DoEnd() {
    FResyncPending = true;
    return true;
}

void TkvMaskEditRegExprExMode::TextChanged(const String&) {
    FHead.clear();
    FTail.clear();
    FResyncPending = true;
    FPasteLength = 0;
}

void TkvMaskEditRegExprExMode::RefreshEditValue() {
    TkvMaskEditCustomMode::RefreshEditValue();
    if (EditAvailable()) SetSelStartThroughEdit(Integer(InnerText().size()));
    FResyncPending = true;
}
