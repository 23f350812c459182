// kvMaskEditModes.cpp - the common base of the mask edit modes and the picture-mask (standard) mode.
#include "editors/controls/kvMaskEditModes.h"

#include <algorithm>

#include "editors/controls/kvMaskEdit.h"
#include "editors/kvVariants.h"

bool IsMaskTextBlank(const String& mask) {
    return std::all_of(mask.begin(), mask.end(), [](Char c) {
        return c == ' ' || c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
    });
}

// --- TkvMaskEditCustomMode ---

HX_CLASS_IMPL(EkvMaskEditError)
HX_CLASS_IMPL(TkvMaskEditCustomMode)

TkvCustomMaskEditProperties* TkvMaskEditCustomMode::ActiveProperties() const {
    return FEdit ? FEdit->ActiveMaskProperties() : FProperties;
}

bool TkvMaskEditCustomMode::EditAvailable() const { return FEdit && !FEdit->IsInnerEditMissing(); }

bool TkvMaskEditCustomMode::HasWindow() const { return EditAvailable() && FEdit->HandleAllocated(); }

void TkvMaskEditCustomMode::BeepIfEnabled() {
    if (ActiveProperties()->BeepOnError()) MessageBeep(MB_OK);
}

void TkvMaskEditCustomMode::PlaceCaret(Integer position) {
    if (IkvInnerTextEdit* inner = EditAvailable() ? FEdit->GetInnerEdit() : nullptr) inner->SetSelStart(position);
}

void TkvMaskEditCustomMode::SelectLength(Integer length) {
    if (IkvInnerTextEdit* inner = EditAvailable() ? FEdit->GetInnerEdit() : nullptr) inner->SetSelLength(length);
}

void TkvMaskEditCustomMode::SetSelStartThroughEdit(Integer position) { FEdit->SetInnerSelStart(position); }
void TkvMaskEditCustomMode::SetSelLengthThroughEdit(Integer length) { FEdit->SetInnerSelLength(length); }
Integer TkvMaskEditCustomMode::SelStart() const { return FEdit->InnerSelStart(); }
Integer TkvMaskEditCustomMode::SelLength() const { return FEdit->InnerSelLength(); }
Integer TkvMaskEditCustomMode::CaretPosition() const { return FEdit->GetCaretCharIndex(); }
String TkvMaskEditCustomMode::InnerText() const { return FEdit->InnerText(); }
bool TkvMaskEditCustomMode::ShiftSelecting() const { return FEdit->ShiftSelecting(); }
void TkvMaskEditCustomMode::SetShiftSelecting(bool value) { FEdit->SetShiftSelecting(value); }

String TkvMaskEditCustomMode::DisplayText() const {
    String text;
    FEdit->GetDisplayText(text);
    return text;
}

void TkvMaskEditCustomMode::ShowText(const String& text) { FEdit->SetInternalDisplayValue(Variant(text)); }

void TkvMaskEditCustomMode::RefreshEditValue() {
    if (!EditAvailable()) return;
    String text;
    if (FEdit->ModifiedAfterEnter()) {
        text = FitText(DisplayText());
    } else {
        Variant displayValue;
        ActiveProperties()->PrepareDisplayValue(FEdit->EditValue(), displayValue, FEdit->IsEditFocused());
        text = VarToStr(displayValue);
    }
    ShowText(text);
}

// --- TkvMaskEditStandardMode ---

HX_CLASS_IMPL(TkvMaskEditStandardMode)

bool TkvMaskEditStandardMode::IsLiteral(Integer index) const {
    return index >= 0 && index < FMask.Count() && dynamic_cast<TkvStandardMaskLiteralItem*>(FMask.GetItem(index));
}

Integer TkvMaskEditStandardMode::LeadingLiterals() const {
    Integer count = 0;
    while (IsLiteral(count)) ++count;
    return count;
}

void TkvMaskEditStandardMode::LoadMask(const String& mask) {
    FEditMask = mask;
    if (IsMaskTextBlank(mask)) return;
    FMask.SetMask(mask);
    if (!EditAvailable()) FNeedsEmptyValue = true;
}

String TkvMaskEditStandardMode::FitText(const String& text) {
    String fitted = text;
    FMask.Apply(fitted, true);
    return fitted;
}

// With a character case of its own the inner edit converts; the mask's case conversion would fight it.
String TkvMaskEditStandardMode::ValueOfText(const String& text) {
    if (FMask.Count() == 0) return text;
    String value = text;
    FMask.Apply(value, ActiveProperties()->CharCase() == ecNormal);
    FMask.GetValueText(value);
    return value;
}

bool TkvMaskEditStandardMode::IsTextComplete(const String& text) {
    if (FMask.IsValidText(text)) return true;
    return ActiveProperties()->IgnoreMaskBlank() && text == FitText(String());
}

void TkvMaskEditStandardMode::CaretMoved() {
    if (HasWindow() && !IsMaskTextBlank(FEditMask) && SelLength() == 0) SelectLength(1);
}

void TkvMaskEditStandardMode::RefreshEditValue() {
    TkvMaskEditCustomMode::RefreshEditValue();
    CaretMoved();
}

void TkvMaskEditStandardMode::ApplyPendingEmptyValue() {
    if (!FNeedsEmptyValue) return;
    Edit()->SetEditValueIfAllowed(Variant(FMask.GetEmptyText()));
    FNeedsEmptyValue = false;
}

bool TkvMaskEditStandardMode::AtBeginning() {
    const Integer start = SelStart();
    return LeadingLiterals() >= start && (SelLength() < 2 || CaretPosition() == start);
}

bool TkvMaskEditStandardMode::AtEnd() { return SelStart() == Integer(InnerText().size()); }

bool TkvMaskEditStandardMode::DoChar(Char& ch) {
    String text = InnerText();
    const Integer start = SelStart();
    if (text.empty() || start >= Integer(text.size())) return false;
    if (IsLiteral(start)) {
        SetShiftSelecting(false);
        if (SelLength() > 1) SetSelStartThroughEdit(start);
        DoRight();
        if (SelStart() > start) DoChar(ch);
        return false;
    }
    if (start >= FMask.Count() || !FMask.GetItem(start)->Check(ch)) return false;
    if (!Edit()->AcceptCharAt(ch, start + 1)) return false;
    if (ch == '\0') {
        BeepIfEnabled();
        return false;
    }
    text[size_t(start)] = ch;
    ShowText(text);
    SetSelStartThroughEdit(start);
    SetShiftSelecting(false);
    DoRight();
    return false;
}

// Literal positions keep their characters; the caret goes back to where the deletion started.
bool TkvMaskEditStandardMode::DoDelete() {
    const Integer start = SelStart();
    const Integer length = SelLength();
    String text = InnerText();
    for (Integer i = start; i < start + length && i < Integer(text.size()); ++i) {
        if (IsLiteral(i) || i >= FMask.Count()) continue;
        const Char blank = BlankAt(i + 1);
        if (blank == '\0') continue;
        text[size_t(i)] = blank;
        ShowText(text);
        SetSelStartThroughEdit(start);
    }
    return false;
}

bool TkvMaskEditStandardMode::DoBackspace() {
    if (SelLength() <= 1) DoLeft();
    return DoDelete();
}

bool TkvMaskEditStandardMode::DoHome() {
    if (ShiftSelecting()) return true;
    SetSelStartThroughEdit(0);
    if (FMask.Count() > 0 && IsLiteral(0)) DoRight();
    return false;
}

bool TkvMaskEditStandardMode::DoEnd() {
    if (ShiftSelecting()) return true;
    SetSelStartThroughEdit(Integer(InnerText().size()));
    return false;
}

bool TkvMaskEditStandardMode::DoLeft() {
    const Integer start = SelStart();
    const Integer length = SelLength();
    if (ShiftSelecting()) {
        if (length == 1) {
            SetSelStartThroughEdit(start + 1);
            SelectLength(0);
            Edit()->SendKey(VK_LEFT);
            Edit()->SendKey(VK_LEFT);
        }
        return true;
    }
    const String text = InnerText();
    if (length > 1) return LeftWithSelection(start, length, text);
    Integer literals = 0;
    for (Integer i = start - 1; i >= 0 && IsLiteral(i); --i) ++literals;
    if (start > 0) SetSelStartThroughEdit(start >= literals + 1 ? start - (literals + 1) : start);
    return false;
}

// The selection collapses onto its first input position.
bool TkvMaskEditStandardMode::LeftWithSelection(Integer start, Integer length, const String& text) {
    const Integer last = std::min(start + length, Integer(text.size()));
    Integer literals = 0;
    while (start + literals < last && IsLiteral(start + literals)) ++literals;
    if (start + literals >= last) literals = start + length >= Integer(text.size()) ? length : 0;
    SetSelStartThroughEdit(0);
    SetSelStartThroughEdit(start + literals);
    return false;
}

bool TkvMaskEditStandardMode::DoRight() {
    const Integer start = SelStart();
    const Integer length = SelLength();
    if (ShiftSelecting()) {
        if (length == 1 && CaretPosition() == start) SelectLength(0);
        return true;
    }
    const String text = InnerText();
    const Integer n = Integer(text.size());
    if (length >= 2) return RightWithSelection(start, length, text);
    Integer literals = 0;
    for (Integer i = start + 1; i < n && IsLiteral(i); ++i) ++literals;
    const Integer target = start + literals + 1;
    SetSelStartThroughEdit(target > n ? start : target);
    return false;
}

// The selection collapses onto its last input position.
bool TkvMaskEditStandardMode::RightWithSelection(Integer start, Integer length, const String& text) {
    Integer end = start + length;
    if (end < Integer(text.size())) {
        Integer literals = 0;
        for (Integer i = end - 1; i >= start && IsLiteral(i); --i) ++literals;
        if (literals == length) literals = 0;
        end = end - literals - 1;
    }
    SetSelStartThroughEdit(0);
    SetSelStartThroughEdit(end);
    return false;
}

// The inserted text's own length, also when it does not come from the clipboard.
void TkvMaskEditStandardMode::StartPaste() {
    FSavedCaret = SelStart();
    PlaceCaret(FSavedCaret);
    SelectLength(FPasteLength);
}

void TkvMaskEditStandardMode::FinishPaste() {
    SetSelStartThroughEdit(FSavedCaret + FPasteLength);
    const Integer n = Integer(InnerText().size());
    if (SelStart() >= n) SetSelStartThroughEdit(n - 1);
    if (SelStart() < 0) SetSelStartThroughEdit(0);
    if (IsLiteral(SelStart())) {
        SetShiftSelecting(false);
        DoRight();
    }
}
