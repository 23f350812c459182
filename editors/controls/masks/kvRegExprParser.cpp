// kvRegExprParser.cpp - the parser pass of the expression compiler: lexems become the tree of
// alternatives and blocks, quantifiers and counts are applied, and a clean tree becomes the automaton.
#include "editors/controls/masks/kvRegExpr.h"

#include "editors/controls/masks/kvRegExprConsts.h"

namespace {

// Counts above this are refused, and so is a tree that counts and references would grow beyond
// kMaxCopiedStates: each copy costs memory and time at every keystroke.
const Integer kMaxCount = 1000;
const Integer kMaxCopiedStates = 20000;

bool IsOperator(const TkvLexem& lexem, Char op) { return lexem.Kind == lkOperator && lexem.Text[0] == op; }

// The character item of a class lexem, or null for other kinds.
TkvRegExprItem* ClassItem(Integer kind) {
    switch (kind) {
        case lkAll:
            return new TkvRegExprAll;
        case lkIdLetter:
            return new TkvRegExprIdLetter(false);
        case lkNotIdLetter:
            return new TkvRegExprIdLetter(true);
        case lkDigit:
            return new TkvRegExprDigit(false);
        case lkNotDigit:
            return new TkvRegExprDigit(true);
        case lkSpace:
            return new TkvRegExprSpace(false);
        case lkNotSpace:
            return new TkvRegExprSpace(true);
        case lkDateSeparator:
            return new TkvRegExprDateSeparator;
        case lkTimeSeparator:
            return new TkvRegExprTimeSeparator;
        default:
            return nullptr;
    }
}

TkvRegExprItem* SetMember(const TkvLexem& lexem) {
    TkvRegExprItem* item = ClassItem(lexem.Kind);
    return item ? item : new TkvRegExprSymbol(lexem.Text[0]);
}

}  // namespace

bool TkvRegExpr::NextLexem(TkvLexem& lexem) {
    if (FNextLexem >= FLexems.Count()) return false;
    lexem = FLexems.GetLexem(FNextLexem++);
    return true;
}

void TkvRegExpr::BuildAutomaton() {
    std::unique_ptr<TkvRegExprParserAlts> alts(new TkvRegExprParserAlts);
    while (ParseAlternative(alts->AddNew(), true)) {
    }
    FGroups.clear();
    FRetired.clear();
    if (FErrors.Count() > 0) return;
    alts->BuildTransitions();
    alts->MarkFinal();
    FAutomat.reset(new TkvRegExprAutomat(alts.release(), this));
}

TkvRegExprParserItem* TkvRegExpr::ParseGroup() {
    auto* group = new TkvRegExprParserBlockItem;
    FGroups.push_back(group);
    while (ParseAlternative(group->Alts().AddNew(), false)) {
    }
    return group;
}

bool TkvRegExpr::ParseAlternative(TkvRegExprParserAlt* alt, bool topLevel) {
    TkvLexem lexem;
    if (!NextLexem(lexem)) {
        FErrors.Add(0, 0, LoadResString(SkvRegExprEmptyAlternative));
        return false;
    }
    if (IsOperator(lexem, '|')) {
        AddError(lexem, LoadResString(SkvRegExprEmptyAlternative));
        return true;
    }
    if (IsOperator(lexem, ')') && !topLevel) {
        AddError(lexem, LoadResString(SkvRegExprEmptyBlock));
        return false;
    }
    do {
        bool ends = false;
        bool another = HandleLexem(lexem, alt, topLevel, ends);
        if (ends) return another;
    } while (NextLexem(lexem));
    return false;
}

// Handles one lexem of an alternative; sets ends when the alternative is over, and then returns whether
// another alternative follows.
bool TkvRegExpr::HandleLexem(const TkvLexem& lexem, TkvRegExprParserAlt* alt, bool topLevel, bool& ends) {
    TkvRegExprParserItem* last = alt->Last();
    if (lexem.Kind == lkSymbol) {
        alt->Add(new TkvRegExprParserSimpleItem(new TkvRegExprSymbol(lexem.Text[0])));
    } else if (TkvRegExprItem* item = ClassItem(lexem.Kind)) {
        alt->Add(new TkvRegExprParserSimpleItem(item));
    } else if (lexem.Kind == lkInteger) {
        AddError(lexem, LoadResString(SkvRegExprIllegalInteger));
    } else if (lexem.Kind == lkReference) {
        ParseReference(lexem, alt);
    } else if (lexem.Kind == lkOperator) {
        switch (lexem.Text[0]) {
            case '(':
                alt->Add(ParseGroup());
                break;
            case ')':
                if (!topLevel)
                    ends = true;
                else
                    AddError(lexem, FormatRegExprMessage(SkvRegExprIllegal, ')'));
                return false;
            case '*':
            case '+':
                if (!last)
                    AddError(lexem, FormatRegExprMessage(SkvRegExprIllegalQuantifier, lexem.Text[0]));
                else if (last->CanMatchEmpty())
                    AddError(lexem, LoadResString(lexem.Text[0] == '*' ? SkvRegExprStarNotApplicable
                                                                       : SkvRegExprPlusNotApplicable));
                else if (lexem.Text[0] == '*')
                    ApplyQuantifier(alt, new TkvRegExprStarQuantifier);
                else
                    ApplyQuantifier(alt, new TkvRegExprPlusQuantifier);
                break;
            case '?':
                if (!last)
                    AddError(lexem, FormatRegExprMessage(SkvRegExprIllegalQuantifier, '?'));
                else
                    ApplyQuantifier(alt, new TkvRegExprQuestionQuantifier);
                break;
            case '{': {
                Integer n = 0, m = 0;
                if (!last)
                    AddError(lexem, LoadResString(SkvRegExprIncorrectCount));
                else if (ParseCount(n, m))
                    ApplyCount(alt, n, m, lexem);
                break;
            }
            case '[':
                alt->Add(ParseSet());
                break;
            case '|':
                ends = true;
                return true;
            case '-':
            case ']':
            case '}':
                AddError(lexem, FormatRegExprMessage(SkvRegExprIllegal, lexem.Text[0]));
                break;
            default:
                break;
        }
    }
    return false;
}

void TkvRegExpr::ParseReference(const TkvLexem& lexem, TkvRegExprParserAlt* alt) {
    size_t n = size_t(lexem.Text[0] - '0');
    if (n > FGroups.size() || !ReserveCopies(*FGroups[n - 1], 1)) {
        AddError(lexem, LoadResString(SkvRegExprTooBigReference));
        return;
    }
    alt->Add(FGroups[n - 1]->Duplicate());
}

// A plain item takes the quantifier; any other is wrapped in an unnumbered group that takes it.
void TkvRegExpr::ApplyQuantifier(TkvRegExprParserAlt* alt, TkvRegExprQuantifier* quantifier) {
    TkvRegExprParserItem* last = alt->Last();
    if (last->IsPlain()) {
        last->ReplaceQuantifier(quantifier);
        return;
    }
    auto* group = new TkvRegExprParserBlockItem(quantifier);
    group->Alts().AddNew()->Add(alt->ReplaceLast(group).release());
}

// Reads a count value; a number that does not fit, or one above kMaxCount, is recorded and refused.
bool TkvRegExpr::ReadCountNumber(const TkvLexem& lexem, Integer& value) {
    if (lexem.Kind != lkInteger) {
        AddError(lexem, LoadResString(SkvRegExprIncorrectCount));
        return false;
    }
    Int64 number = 0;
    for (Char c : lexem.Text)
        number = number > Int64(INT32_MAX) ? number : number * 10 + (c - '0');
    if (number > INT32_MAX) {
        AddError(lexem, LoadResString(SkvRegExprIllegalInteger));
        return false;
    }
    if (number > kMaxCount) {
        AddError(lexem, LoadResString(SkvRegExprIncorrectCount));
        return false;
    }
    value = Integer(number);
    return true;
}

// Reads "n}", "n,}" or "n,m}" after "{". On a malformed count the rest of the braces is skipped, so one
// mistake gives one error. The lexer guarantees a closing "}".
bool TkvRegExpr::ParseCount(Integer& n, Integer& m) {
    TkvLexem lexem;
    auto refuse = [&](bool record) {
        if (record) AddError(lexem, LoadResString(SkvRegExprIncorrectCount));
        while (!IsOperator(lexem, '}') && NextLexem(lexem)) {
        }
        return false;
    };
    if (!NextLexem(lexem)) return false;
    if (!ReadCountNumber(lexem, n)) return refuse(false);
    if (!NextLexem(lexem)) return false;
    m = n;
    if (IsOperator(lexem, '}')) return true;
    if (!IsOperator(lexem, ',') || !NextLexem(lexem)) return refuse(true);
    m = -1;
    if (IsOperator(lexem, '}')) return true;
    if (!ReadCountNumber(lexem, m)) return refuse(false);
    if (m < n) return refuse(true);
    if (!NextLexem(lexem)) return false;
    return IsOperator(lexem, '}') || refuse(true);
}

bool TkvRegExpr::ReserveCopies(const TkvRegExprParserItem& item, Integer copies) {
    Int64 states = Int64(item.StateCount()) * copies;
    if (FCopiedStates + states > kMaxCopiedStates) return false;
    FCopiedStates += Integer(states);
    return true;
}

// Unbounded repetition of an item that can match empty would let the automaton loop without consuming a
// character, so it is refused like "*" after such an item.
void TkvRegExpr::ApplyCount(TkvRegExprParserAlt* alt, Integer n, Integer m, const TkvLexem& brace) {
    const TkvRegExprParserItem& last = *alt->Last();
    if (last.AllowsAbsence() || (m == -1 && last.CanMatchEmpty())) {
        AddError(brace, LoadResString(SkvRegExprCountNotApplicable));
        return;
    }
    if (!ReserveCopies(last, m == -1 ? n + 1 : m)) {
        AddError(brace, LoadResString(SkvRegExprIncorrectCount));
        return;
    }
    auto* group = new TkvRegExprParserBlockItem;
    TkvRegExprParserAlt* body = group->Alts().AddNew();
    for (Integer i = 0; i < n; ++i)
        body->Add(last.Duplicate());
    if (m == -1) {
        TkvRegExprParserItem* tail = last.Duplicate();
        tail->ReplaceQuantifier(new TkvRegExprStarQuantifier);
        body->Add(tail);
    } else if (m > n) {
        body->Add(ExpandOptional(last, n, m));
    }
    // The replaced item may be a numbered group that a later reference copies.
    FRetired.push_back(alt->ReplaceLast(group));
}

TkvRegExprParserItem* TkvRegExpr::ExpandOptional(const TkvRegExprParserItem& item, Integer d, Integer m) {
    if (d < m - 1) {
        auto* group = new TkvRegExprParserBlockItem(new TkvRegExprQuestionQuantifier);
        TkvRegExprParserAlt* body = group->Alts().AddNew();
        body->Add(item.Duplicate());
        body->Add(ExpandOptional(item, d + 1, m));
        return group;
    }
    TkvRegExprParserItem* copy = item.Duplicate();
    copy->ReplaceQuantifier(new TkvRegExprQuestionQuantifier);
    return copy;
}

TkvRegExprParserItem* TkvRegExpr::ParseSet() {
    TkvLexem current;
    bool any = NextLexem(current);
    bool inverse = any && IsOperator(current, '^');
    if (inverse) any = NextLexem(current);
    auto* set = new TkvRegExprUserEnumeration(inverse);
    auto* result = new TkvRegExprParserSimpleItem(set);
    if (any && IsOperator(current, ']')) AddError(current, LoadResString(SkvRegExprEmptyEnumeration));
    while (any && !IsOperator(current, ']')) {
        TkvLexem next;
        if (!NextLexem(next)) break;
        if (!IsOperator(next, '-')) {
            set->Add(SetMember(current));
            current = next;
            continue;
        }
        TkvLexem last;
        if (!NextLexem(last)) break;
        if (Byte(current.Text[0]) < Byte(last.Text[0]))
            set->Add(new TkvRegExprSubrange(current.Text[0], last.Text[0]));
        else
            AddError(last, LoadResString(SkvRegExprSubrangeOrder));
        any = NextLexem(current);
        while (any && IsOperator(current, '-')) {
            AddError(current, FormatRegExprMessage(SkvRegExprIllegal, '-'));
            any = NextLexem(current);
        }
    }
    return result;
}
