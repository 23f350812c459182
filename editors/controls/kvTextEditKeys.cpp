// kvTextEditKeys.cpp - the text editor's keys and typed characters: which keys count as editing, how
// navigation keys move through the lookup items, how a typed character or Backspace completes the text
// from the lookup items (the completed tail stays selected: the find selection), how replacements of the
// selection are checked before they happen, and how the find selection is painted in the list styles.
#include <algorithm>

#include "editors/controls/kvTextEdit.h"
#include "editors/kvVariants.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"

namespace {

// The byte length of the last character (a double-byte character counts whole).
size_t LastCharacterLength(const String& text) {
    if (text.empty()) return 0;
    return ByteType(text, text.size()) == mbTrailByte ? 2 : 1;
}

}  // namespace

// --- Which keys edit ---

bool TkvCustomTextEdit::IsEditingKey(Word key, TShiftState shift) {
    if (TkvCustomEdit::IsEditingKey(key, shift) || key == VK_BACK || key == VK_DELETE) return true;
    if (!LookupUsable() || FLookupData->IsEmpty() || !CanNavigateLookup(false) || IsPopupOpen()) return false;
    return key == VK_PRIOR || key == VK_NEXT || ((key == VK_UP || key == VK_DOWN) && !(shift & Bit(ssAlt)));
}

bool TkvCustomTextEdit::IsEditingChar(char ch) {
    const Byte b = Byte(ch);
    return b == 8 || b == 22 || b == 24 || b >= 32;
}

bool TkvCustomTextEdit::IsValidChar(char ch) {
    return TkvCustomEdit::IsValidChar(ch) || ActiveTextProperties()->AlwaysValidChars()[Byte(ch)];
}

// --- Key down ---

void TkvCustomTextEdit::KeyDown(Word& key, TShiftState shift) {
    const bool reverts = key == VK_ESCAPE && ModifiedAfterEnter();
    TkvCustomEdit::KeyDown(key, shift);
    FEscapeHandled = reverts && key == 0 && !ModifiedAfterEnter();
}

void TkvCustomTextEdit::KeyDownHandler(Word& key, TShiftState shift) {
    const TkvTextEditingStyle style = EditingStyle();
    IkvInnerTextEdit* inner = GetInnerEdit();
    if (style == tesFixedList && (key == VK_LEFT || key == VK_RIGHT || key == VK_DELETE)) {
        SetFindSelection(false);
        DoUnhandledKeyDown(key, shift);
        key = 0;
    }
    if (inner) inner->SetKeyProcessed(true);
    const Word saved = key;
    const bool wasFind = FFindSelection;
    if (key != 0) TkvCustomEdit::KeyDownHandler(key, shift);
    if (saved == VK_RETURN && wasFind) SelectAll();
    if (key == 0) return;
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
            if (!(shift & Bit(ssShift)) && InnerSelLength() > 0) {
                SetInnerSelStart(key == VK_RIGHT ? InnerSelStart() + InnerSelLength() : InnerSelStart());
                SetInnerSelLength(0);
                key = 0;
            }
            SetFindSelection(false);
            break;
        case VK_DELETE:
            if (style == tesEditFixedList) {
                DoUnhandledKeyDown(key, shift);
                key = 0;
            } else {
                SetFindSelection(false);
            }
            break;
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_UP:
        case VK_DOWN: {
            const bool homeOrEnd = key == VK_HOME || key == VK_END;
            if ((!homeOrEnd || style == tesFixedList) && LookupUsable() && CanNavigateLookup(false) &&
                !FLookupData->IsEmpty()) {
                const bool ctrl = shift & Bit(ssCtrl);
                TkvEditLookupDirection direction = ldNext;
                switch (key) {
                    case VK_PRIOR:
                        direction = ctrl ? ldFirst : ldPageUp;
                        break;
                    case VK_NEXT:
                        direction = ctrl ? ldLast : ldPageDown;
                        break;
                    case VK_END:
                        direction = ldLast;
                        break;
                    case VK_HOME:
                        direction = ldFirst;
                        break;
                    case VK_UP:
                        direction = ldPrior;
                        break;
                    default:
                        break;
                }
                NavigateLookup(direction, false);
                key = 0;
            }
            if (!homeOrEnd && key != 0 && !(inner && inner->IsMultiLine())) {
                DoUnhandledKeyDown(key, shift);
                key = 0;
            }
            break;
        }
        default:
            break;
    }
    if (key == VK_END && InnerSelLength() == 0 && style != tesFixedList) SetFindSelection(false);
    if (key != 0 && inner) inner->SetKeyProcessed(false);
}

// --- Typed characters ---

void TkvCustomTextEdit::KeyPress(char& key) {
    if (key == char(VK_ESCAPE) && FEscapeHandled && FPopupClosedByKey && !IsPopupOpen()) FPopupClosedByKey = false;
    TkvCustomEdit::KeyPress(key);
}

// A typed character or Backspace completes the text from the lookup items; in the list styles a
// character that leads to no item is refused.
void TkvCustomTextEdit::KeyPressHandler(char& key) {
    IkvInnerTextEdit* inner = GetInnerEdit();
    if (inner) inner->SetKeyProcessed(true);
    TkvCustomEdit::KeyPressHandler(key);
    if (key == 0) return;
    FLookupTextLocked = false;
    const TkvTextEditingStyle style = EditingStyle();
    TkvCustomTextEditProperties* properties = ActiveTextProperties();
    const bool lookup = LookupUsable();
    const Variant old = lookup ? FLookupData->CurrentKeyAsVariant() : Variant(Null);
    const bool wasFind = FFindSelection;
    bool found = false;
    {
        TkvUserChangingScope changing(this);
        TkvCountScope clickLock(FClickLock);
        if (style == tesFixedList && key == '\b' && !properties->MarkFoundText()) {
            key = 0;
            SetFindSelection(false);
        }
        String text;
        GetDisplayText(text);
        if (key == '\b' && lookup) {
            if (style == tesEditFixedList && !text.empty() && !FFindSelection) {
                SetInnerSelLength(Integer(text.size()) - InnerSelStart());
                SetFindSelection(true);
            }
            if (FFindSelection) {
                String typed = text.substr(0, size_t(std::max<Integer>(0, Integer(text.size()) - InnerSelLength())));
                typed.erase(typed.size() - LastCharacterLength(typed));
                FLookupTextLocked = true;
                found = CompleteText(typed);
            }
            if (style == tesFixedList) key = 0;
        } else if (Byte(key) > 31 && lookup && CanCompleteAtCaret()) {
            FLookupTextLocked = true;
            String search;
            if (InnerSelLength() > 0) {
                search = text.substr(0, size_t(InnerSelStart())) + key;
            } else if (style == tesFixedList) {
                if (FFindSelection) {
                    search = text + key;
                    found = CompleteText(search);
                }
                if (!found) search = String(1, key);
            } else {
                search = text;
                search.insert(std::min<size_t>(size_t(InnerSelStart()), search.size()), 1, key);
            }
            if (!found) found = CompleteText(search);
            if (style == tesFixedList && !properties->MarkFoundText() && !found) {
                search = String(1, key);
                found = CompleteText(search);
            }
            if ((style == tesEditFixedList || style == tesFixedList) && !found) {
                key = 0;
                if (style == tesEditFixedList) {
                    GetDisplayText(text);
                    if (!text.empty()) SetFindSelection(true);
                } else if (properties->MarkFoundText() && wasFind) {
                    SetFindSelection(true);
                }
            }
        }
    }
    if (lookup && !VariantsEqual(old, FLookupData->CurrentKeyAsVariant())) {
        SetModifiedAndClick();
        WithChangeEventsLocked([&] {
            if (!found || !CanPostEditValue() || !ActiveProperties()->ImmediatePost() || !ValidateValue(true)) return;
            const bool keepFind = FFindSelection;
            TkvFinally restore([&] { SetFindSelection(keepFind); });
            PostByKey();
        });
    }
    if (found) key = 0;
    if (key != 0 && inner) inner->SetKeyProcessed(false);
}

// The first item that starts with text becomes current; text takes the item's spelling and the rest of
// the item follows, selected.
bool TkvCustomTextEdit::CompleteText(String& text) {
    IkvInnerTextEdit* inner = GetInnerEdit();
    const Char trail = inner ? inner->GetImeTrailByte() : Char(0);
    String search = text;
    if (trail) search += trail;
    String tail;
    const bool found = FLookupData->LocateText(search, tail, false);
    if (found) {
        text = search;
        // The edit control inserts the trail byte itself when its WM_CHAR arrives.
        if (trail) {
            tail.insert(0, 1, text.back());
            text.pop_back();
        }
    }
    FFindSelection = found;
    if (text.empty()) {
        if (EditingStyle() != tesFixedList) SetInternalValue(Variant(String()));
        FFindSelection = false;
    }
    if (found) {
        DataBinding()->SetDisplayValue(Variant(text + tail));
        SetInnerSelStart(Integer(text.size()));
        SetInnerSelLength(Integer(tail.size()));
    }
    UpdateDrawValue();
    return found;
}

// Typing in the middle of a free text does not complete.
bool TkvCustomTextEdit::CanCompleteAtCaret() {
    const TkvTextEditingStyle style = EditingStyle();
    if (style == tesEditFixedList || style == tesFixedList) return true;
    String text;
    GetDisplayText(text);
    if (InnerSelLength() == 0 && InnerSelStart() == Integer(text.size())) return true;
    return FFindSelection || InnerSelLength() > 0;
}

// A typed or pasted text under a length limit is cut to the limit, a double-byte character counting once.
bool TkvCustomTextEdit::CanReplaceSelection(const String& text, String& newText, Integer& newSelStart) {
    const TkvTextEditingStyle style = EditingStyle();
    if (UserChanging() && style == tesNoEdit) return false;
    if (style == tesFixedList || style == tesNoEdit) SelectAll();
    TkvCustomTextEditProperties* properties = ActiveTextProperties();
    String current;
    GetDisplayText(current);
    const size_t start = std::min<size_t>(size_t(InnerSelStart()), current.size());
    const size_t end = std::min<size_t>(start + size_t(InnerSelLength()), current.size());
    const Integer maxLength = properties->MaxLength();
    if (UserChanging() && (style == tesEdit || style == tesNoEdit) && maxLength > 0) {
        newText = current.substr(0, start) + text;
        newSelStart = BytesOfCharacters(newText, std::min(CharacterCount(newText), maxLength));
        if (newSelStart < Integer(start)) return false;
        newText += current.substr(end);
        if (CharacterCount(newText) > maxLength) newText.resize(size_t(BytesOfCharacters(newText, maxLength)));
    } else {
        newText = style == tesFixedList ? text : current.substr(0, start) + text + current.substr(end);
        newSelStart = Integer(start + text.size());
    }
    Variant displayValue(newText);
    if (!properties->IsDisplayValueValid(displayValue, IsEditFocused())) return false;
    if (UserChanging() && !CheckEditing()) return false;
    newText = VarToStr(displayValue);
    return true;
}

// --- Changes made through the inner edit ---

void TkvCustomTextEdit::EditModified(TObject* sender) {
    WithChangeEventsLocked([&] {
        TkvCustomEdit::EditModified(sender);
        if (!EditViewInfo()->InnerEditVisible) UpdateDrawValue();
        TkvCustomTextEditProperties* properties = ActiveTextProperties();
        if (IsEditFocused() && properties->IsNumericKind() && properties->UsesThousandSeparator(FSettingInnerValue))
            ReformatThousandSeparators();
    });
}

// The caret stays behind the same digit.
void TkvCustomTextEdit::ReformatThousandSeparators() {
    String text;
    GetDisplayText(text);
    String formatted = text;
    InsertThousandSeparators(formatted);
    const Char separator = FormatSettings().ThousandSeparator;
    String plain = formatted;
    plain.erase(std::remove(plain.begin(), plain.end(), separator), plain.end());
    double number = 0;
    if (!TextToFloat(plain, number)) return;
    const size_t caret = std::min<size_t>(size_t(InnerSelStart()), text.size());
    const auto digitsBefore = std::count_if(text.begin(), text.begin() + caret, [&](Char c) { return c != separator; });
    SetInternalDisplayValue(Variant(formatted));
    Integer position = 0;
    for (auto seen = digitsBefore; seen > 0 && position < Integer(formatted.size()); ++position)
        if (formatted[size_t(position)] != separator) --seen;
    SetInnerSelStart(position);
}

// In the list styles the editor paints its text itself: the completed tail, or within a selection bar the
// typed part, is marked.
void TkvCustomTextEdit::PaintFindSelection() {
    const TkvTextEditingStyle style = EditingStyle();
    auto* viewInfo = dynamic_cast<TkvCustomTextEditViewInfo*>(EditViewInfo());
    if ((style != tesFixedList && style != tesNoEdit) || !viewInfo) return;
    viewInfo->LayoutValid = false;
    if (style == tesNoEdit || !FFindSelection || !ActiveTextProperties()->MarkFoundText()) {
        viewInfo->SelLength = 0;
        return;
    }
    if (viewInfo->SelectionBar) {
        viewInfo->SelStart = 0;
        viewInfo->SelLength = Integer(viewInfo->Text.size()) - InnerSelLength();
        viewInfo->SelBackgroundColor = clHighlightText;
        viewInfo->SelTextColor = clHighlight;
        return;
    }
    viewInfo->SelStart = InnerSelStart();
    viewInfo->SelLength = InnerSelLength();
    viewInfo->SelBackgroundColor = clHighlight;
    viewInfo->SelTextColor = clHighlightText;
}
