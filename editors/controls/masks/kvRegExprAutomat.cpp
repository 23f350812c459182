// kvRegExprAutomat.cpp - character items, state closure, tree linking and the incremental automaton.
// Block states are passed through by an explicit walk with a visited set, so shared paths are
// resolved once and no chain of block states can recurse without end.
#include "editors/controls/masks/kvRegExprAutomat.h"

#include <algorithm>
#include <unordered_set>

#include "platform/rtl/FormatSettings.h"
#include "editors/controls/masks/kvRegExpr.h"

HX_CLASS_IMPL(TkvRegExprItem)
HX_CLASS_IMPL(TkvRegExprSymbol)
HX_CLASS_IMPL(TkvRegExprTimeSeparator)
HX_CLASS_IMPL(TkvRegExprDateSeparator)
HX_CLASS_IMPL(TkvRegExprSubrange)
HX_CLASS_IMPL(TkvRegExprEnumeration)
HX_CLASS_IMPL(TkvRegExprUserEnumeration)
HX_CLASS_IMPL(TkvRegExprDigit)
HX_CLASS_IMPL(TkvRegExprIdLetter)
HX_CLASS_IMPL(TkvRegExprSpace)
HX_CLASS_IMPL(TkvRegExprAll)
HX_CLASS_IMPL(TkvRegExprState)
HX_CLASS_IMPL(TkvRegExprSimpleState)
HX_CLASS_IMPL(TkvRegExprBlockState)
HX_CLASS_IMPL(TkvRegExprStates)
HX_CLASS_IMPL(TkvRegExprQuantifier)
HX_CLASS_IMPL(TkvRegExprSimpleQuantifier)
HX_CLASS_IMPL(TkvRegExprQuestionQuantifier)
HX_CLASS_IMPL(TkvRegExprStarQuantifier)
HX_CLASS_IMPL(TkvRegExprPlusQuantifier)
HX_CLASS_IMPL(TkvRegExprParserItem)
HX_CLASS_IMPL(TkvRegExprParserSimpleItem)
HX_CLASS_IMPL(TkvRegExprParserBlockItem)
HX_CLASS_IMPL(TkvRegExprParserAlt)
HX_CLASS_IMPL(TkvRegExprParserAlts)
HX_CLASS_IMPL(TkvRegExprAutomat)

namespace {

// Upper case of the single-byte letters; bytes of double-byte characters never change.
Char UpperCase(Char c) { return c >= 'a' && c <= 'z' ? Char(c - 'a' + 'A') : c; }

bool InRange(Char c, Char first, Char last) { return Byte(first) <= Byte(c) && Byte(c) <= Byte(last); }

bool IsDigitChar(Char c) { return InRange(c, '0', '9'); }

// Adds to out the consuming states reached from the successors of every state in from, walking through
// block states; visited is shared so that each block is passed once.
void CollectFollowing(const std::vector<const TkvRegExprState*>& from, TkvRegExprStates& out) {
    std::unordered_set<const TkvRegExprState*> visited;  // blocks passed and states collected
    std::vector<TkvRegExprState*> pending;
    auto pushSuccessors = [&pending](const TkvRegExprState* state) {
        const TkvRegExprStates& next = state->Successors();
        for (Integer i = next.Count() - 1; i >= 0; --i)
            pending.push_back(next.Items(i));
    };
    for (auto it = from.rbegin(); it != from.rend(); ++it)
        pushSuccessors(*it);
    while (!pending.empty()) {
        TkvRegExprState* state = pending.back();
        pending.pop_back();
        if (!visited.insert(state).second) continue;
        if (state->Is<TkvRegExprBlockState>())
            pushSuccessors(state);
        else
            out.AddNew(state);
    }
}

// Keeps the members of candidates that accept c, in order. Each is tested with the typed character: a
// case-insensitive symbol that matched first must not hide the character from «[a-z]» after it. c comes
// back as the first accepting member gives it.
TkvRegExprStates* Accepting(TkvRegExprStates* candidates, Char& c, bool caseInsensitive) {
    auto* result = new TkvRegExprStates;
    const Char typed = c;
    for (Integer i = 0; i < candidates->Count(); ++i) {
        Char tested = typed;
        // Candidates are distinct consuming states, each accepting only itself; asked directly, no set is
        // made for each (a long text paid an allocation per candidate and character).
        TkvRegExprState* candidate = candidates->Items(i);
        auto* simple = dynamic_cast<TkvRegExprSimpleState*>(candidate);
        if (simple) {
            if (!simple->Takes(tested, caseInsensitive)) continue;
            if (result->Count() == 0) c = tested;
            result->AddNew(simple);
            continue;
        }
        std::unique_ptr<TkvRegExprStates> accepted(candidate->Accept(tested, caseInsensitive));
        if (accepted->Count() > 0 && result->Count() == 0) c = tested;
        for (Integer j = 0; j < accepted->Count(); ++j)
            result->AddNew(accepted->Items(j));
    }
    delete candidates;
    return result;
}

}  // namespace

bool IsRegExprSpace(Char c) { return c == ' ' || c == 0 || c == 9 || c == 10 || c == 12 || c == 13; }

// ---- Character items ----

bool TkvRegExprSymbol::Matches(Char& c, bool caseInsensitive) const {
    if (c == FSymbol) return true;
    if (!caseInsensitive || UpperCase(c) != UpperCase(FSymbol)) return false;
    c = FSymbol;
    return true;
}

bool TkvRegExprTimeSeparator::Matches(Char& c, bool) const { return c == FormatSettings().TimeSeparator; }
bool TkvRegExprDateSeparator::Matches(Char& c, bool) const { return c == FormatSettings().DateSeparator; }
bool TkvRegExprSubrange::Matches(Char& c, bool) const { return InRange(c, FFirst, FLast); }

bool TkvRegExprUserEnumeration::Matches(Char& c, bool caseInsensitive) const {
    for (const auto& member : FMembers)
        if (member->Matches(c, caseInsensitive)) return !Inverse();
    return Inverse();
}

TkvRegExprItem* TkvRegExprUserEnumeration::Duplicate() const {
    auto* copy = new TkvRegExprUserEnumeration(Inverse());
    for (const auto& member : FMembers)
        copy->Add(member->Duplicate());
    return copy;
}

bool TkvRegExprDigit::Matches(Char& c, bool) const { return IsDigitChar(c) != Inverse(); }

bool TkvRegExprIdLetter::Matches(Char& c, bool) const {
    bool letter = InRange(c, 'a', 'z') || InRange(c, 'A', 'Z') || IsDigitChar(c) || c == '_';
    return letter != Inverse();
}

bool TkvRegExprSpace::Matches(Char& c, bool) const { return IsRegExprSpace(c) != Inverse(); }

// ---- States ----

TkvRegExprState::TkvRegExprState() : FSuccessors(new TkvRegExprStates) {}
TkvRegExprState::~TkvRegExprState() = default;

TkvRegExprStates* TkvRegExprState::Accept(Char&, bool) { return new TkvRegExprStates; }

TkvRegExprStates* TkvRegExprState::Resolve() {
    auto* result = new TkvRegExprStates;
    result->Add(this);
    return result;
}

// Successor lists take states as they come: a long run of optional items links every item to all that
// follow, and checking each link against the list would cost a cube of the run's length. The walk over
// successors skips repeats anyway.
void TkvRegExprState::AddTransition(TkvRegExprState* state) { FSuccessors->AddNew(state); }

void TkvRegExprState::AddTransitions(TkvRegExprStates* states) {
    for (Integer i = 0; i < states->Count(); ++i)
        FSuccessors->AddNew(states->Items(i));
    delete states;
}

TkvRegExprStates* TkvRegExprState::FollowingStates() const {
    auto* result = new TkvRegExprStates;
    CollectFollowing({this}, *result);
    return result;
}

TkvRegExprStates* TkvRegExprState::StepFrom(Char& c, bool caseInsensitive) const {
    return Accepting(FollowingStates(), c, caseInsensitive);
}

bool TkvRegExprSimpleState::Takes(Char& c, bool caseInsensitive) const {
    return FItem && FItem->Matches(c, caseInsensitive);
}

TkvRegExprStates* TkvRegExprSimpleState::Accept(Char& c, bool caseInsensitive) {
    auto* result = new TkvRegExprStates;
    if (Takes(c, caseInsensitive)) result->Add(this);
    return result;
}

TkvRegExprState* TkvRegExprSimpleState::Duplicate() const {
    return new TkvRegExprSimpleState(FItem ? FItem->Duplicate() : nullptr);
}

TkvRegExprStates* TkvRegExprBlockState::Accept(Char& c, bool caseInsensitive) {
    return Accepting(Resolve(), c, caseInsensitive);
}

TkvRegExprStates* TkvRegExprBlockState::Resolve() { return FollowingStates(); }

// ---- State sets ----

void TkvRegExprStates::Add(TkvRegExprState* state) {
    if (!Contains(state)) FItems.push_back(state);
}

bool TkvRegExprStates::Contains(const TkvRegExprState* state) const {
    return std::find(FItems.begin(), FItems.end(), state) != FItems.end();
}

void TkvRegExprStates::TakeAll(TkvRegExprStates* states) {
    for (TkvRegExprState* state : states->FItems)
        Add(state);
    delete states;
}

bool TkvRegExprStates::HasFinal() const {
    for (TkvRegExprState* state : FItems) {
        auto* simple = dynamic_cast<TkvRegExprSimpleState*>(state);
        if (simple && simple->Final()) return true;
    }
    return false;
}

TkvRegExprStates* TkvRegExprStates::StepAll(Char& c, bool caseInsensitive) const {
    return Accepting(FollowingStates(), c, caseInsensitive);
}

TkvRegExprStates* TkvRegExprStates::FollowingStates() const {
    auto* result = new TkvRegExprStates;
    CollectFollowing({FItems.begin(), FItems.end()}, *result);
    return result;
}

namespace {

// The character a simple state stands for, when it stands for exactly one.
bool StateFixedChar(const TkvRegExprState* state, Char& c) {
    auto* simple = dynamic_cast<const TkvRegExprSimpleState*>(state);
    const TkvRegExprItem* item = simple ? simple->Item() : nullptr;
    if (auto* symbol = dynamic_cast<const TkvRegExprSymbol*>(item))
        c = symbol->Symbol();
    else if (dynamic_cast<const TkvRegExprTimeSeparator*>(item))
        c = FormatSettings().TimeSeparator;
    else if (dynamic_cast<const TkvRegExprDateSeparator*>(item))
        c = FormatSettings().DateSeparator;
    else
        return false;
    return true;
}

}  // namespace

bool TkvRegExprStates::FixedChar(Char& c) const {
    if (FItems.empty()) return false;
    Char first = 0;
    for (size_t i = 0; i < FItems.size(); ++i) {
        Char own = 0;
        if (!StateFixedChar(FItems[i], own)) return false;
        if (i == 0) first = own;
        if (own != first) return false;
    }
    c = first;
    return true;
}

// ---- Parse tree ----

TkvRegExprParserItem::TkvRegExprParserItem(TkvRegExprQuantifier* quantifier)
    : FQuantifier(quantifier ? quantifier : new TkvRegExprSimpleQuantifier) {}

void TkvRegExprParserItem::ReplaceQuantifier(TkvRegExprQuantifier* quantifier) {
    if (quantifier) FQuantifier.reset(quantifier);
}

TkvRegExprParserSimpleItem::TkvRegExprParserSimpleItem(TkvRegExprItem* item, TkvRegExprQuantifier* quantifier)
    : TkvRegExprParserItem(quantifier), FState(new TkvRegExprSimpleState(item)) {}

TkvRegExprParserItem* TkvRegExprParserSimpleItem::Duplicate() const {
    auto* state = static_cast<TkvRegExprSimpleState*>(FState->Duplicate());
    auto* copy = new TkvRegExprParserSimpleItem(nullptr, Quantifier().Duplicate());
    copy->FState.reset(state);
    return copy;
}

String TkvRegExprParserSimpleItem::DumpText() const { return "item --> " + Quantifier().DumpText() + "\r\n"; }

TkvRegExprParserBlockItem::TkvRegExprParserBlockItem(TkvRegExprQuantifier* quantifier)
    : TkvRegExprParserItem(quantifier),
      FAlts(new TkvRegExprParserAlts),
      FEntry(new TkvRegExprBlockState),
      FExit(new TkvRegExprBlockState) {}

TkvRegExprParserItem* TkvRegExprParserBlockItem::Duplicate() const {
    auto* copy = new TkvRegExprParserBlockItem(Quantifier().Duplicate());
    copy->FAlts.reset(FAlts->Duplicate());
    return copy;
}

String TkvRegExprParserBlockItem::DumpText() const {
    return "<Start_Block>\r\n" + FAlts->DumpText() + "<Finish_Block> --> " + Quantifier().DumpText() + "\r\n";
}

// A block whose alternative can match empty is passed from entry to exit, whether the emptiness comes from
// its quantifiers or from nested groups such as «((b*))».
void TkvRegExprParserBlockItem::BuildTransitions() {
    if (AllowsRepeat()) FExit->AddTransition(FEntry.get());
    FEntry->AddTransitions(FAlts->EntryStates());
    if (FAlts->AnyCanMatchEmpty()) FEntry->AddTransition(FExit.get());
    FAlts->BuildTransitions();
    for (Integer i = 0; i < FAlts->Count(); ++i)
        FAlts->Items(i)->LinkExitsTo(FExit.get());
}

std::unique_ptr<TkvRegExprParserItem> TkvRegExprParserAlt::ReplaceLast(TkvRegExprParserItem* item) {
    std::unique_ptr<TkvRegExprParserItem> old(FItems.back().release());
    FItems.back().reset(item);
    return old;
}

bool TkvRegExprParserAlt::AllCanMatchEmpty() const {
    for (const auto& item : FItems)
        if (!item->CanMatchEmpty()) return false;
    return true;
}

TkvRegExprStates* TkvRegExprParserAlt::EntryStates() const {
    auto* result = new TkvRegExprStates;
    for (const auto& item : FItems) {
        result->Add(item->EntryState());
        if (!item->AllowsAbsence()) break;
    }
    return result;
}

void TkvRegExprParserAlt::LinkForward(TkvRegExprState* from, size_t index) {
    for (size_t j = index + 1; j < FItems.size(); ++j) {
        from->AddTransition(FItems[j]->EntryState());
        if (!FItems[j]->AllowsAbsence()) break;
    }
}

void TkvRegExprParserAlt::BuildTransitions() {
    for (size_t i = 0; i < FItems.size(); ++i) {
        TkvRegExprParserItem* item = FItems[i].get();
        LinkForward(item->ExitState(), i);
        if (auto* block = dynamic_cast<TkvRegExprParserBlockItem*>(item))
            block->BuildTransitions();
        else if (item->AllowsRepeat())
            item->EntryState()->AddTransition(item->EntryState());
    }
}

void TkvRegExprParserAlt::LinkExitsTo(TkvRegExprState* exit) {
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        (*it)->ExitState()->AddTransition(exit);
        if (!(*it)->CanMatchEmpty()) break;
    }
}

// The text may end after an item when everything behind it can match empty, groups such as «(b*)»
// included.
void TkvRegExprParserAlt::MarkFinal() {
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        (*it)->MarkFinal();
        if (!(*it)->CanMatchEmpty()) break;
    }
}

String TkvRegExprParserAlt::DumpText() const {
    String text = "<Start_Alt>\r\n";
    for (const auto& item : FItems)
        text += item->DumpText();
    return text + "<Finish_Alt>\r\n";
}

TkvRegExprParserAlt* TkvRegExprParserAlt::Duplicate() const {
    auto* copy = new TkvRegExprParserAlt;
    for (const auto& item : FItems)
        copy->Add(item->Duplicate());
    return copy;
}

Integer TkvRegExprParserAlt::StateCount() const {
    Integer count = 0;
    for (const auto& item : FItems)
        count += item->StateCount();
    return count;
}

TkvRegExprParserAlt* TkvRegExprParserAlts::AddNew() {
    FAlts.emplace_back(new TkvRegExprParserAlt);
    return FAlts.back().get();
}

bool TkvRegExprParserAlts::AnyCanMatchEmpty() const {
    for (const auto& alt : FAlts)
        if (alt->AllCanMatchEmpty()) return true;
    return false;
}

TkvRegExprStates* TkvRegExprParserAlts::EntryStates() const {
    auto* result = new TkvRegExprStates;
    for (const auto& alt : FAlts)
        result->TakeAll(alt->EntryStates());
    return result;
}

void TkvRegExprParserAlts::BuildTransitions() {
    for (const auto& alt : FAlts)
        alt->BuildTransitions();
}

void TkvRegExprParserAlts::MarkFinal() {
    for (const auto& alt : FAlts)
        alt->MarkFinal();
}

String TkvRegExprParserAlts::DumpText() const {
    String text;
    for (const auto& alt : FAlts)
        text += alt->DumpText();
    return text;
}

TkvRegExprParserAlts* TkvRegExprParserAlts::Duplicate() const {
    auto* copy = new TkvRegExprParserAlts;
    for (const auto& alt : FAlts)
        copy->FAlts.emplace_back(alt->Duplicate());
    return copy;
}

Integer TkvRegExprParserAlts::StateCount() const {
    Integer count = 0;
    for (const auto& alt : FAlts)
        count += alt->StateCount();
    return count;
}

// ---- Automaton ----

TkvRegExprAutomat::TkvRegExprAutomat(TkvRegExprParserAlts* alts, TkvRegExpr* owner)
    : FAlts(alts), FOwner(owner), FStart(new TkvRegExprSimpleState(nullptr)) {
    FStart->AddTransitions(FAlts->EntryStates());
    if (FAlts->AnyCanMatchEmpty()) FStart->MarkFinal();
    Restart();
}

TkvRegExprAutomat::~TkvRegExprAutomat() = default;

bool TkvRegExprAutomat::Advance(Char& c, bool caseInsensitive) {
    std::unique_ptr<TkvRegExprStates> next(FCurrent->StepAll(c, caseInsensitive));
    if (next->Count() == 0) return false;
    FHistory.push_back(std::move(FCurrent));
    FCurrent = std::move(next);
    return true;
}

bool TkvRegExprAutomat::GoBack() {
    if (FHistory.empty()) return false;
    FCurrent = std::move(FHistory.back());
    FHistory.pop_back();
    return true;
}

void TkvRegExprAutomat::Restart() {
    FHistory.clear();
    FCurrent.reset(new TkvRegExprStates);
    FCurrent->Add(FStart.get());
}

void TkvRegExprAutomat::CompleteFixed() {
    if (InFinalState()) return;
    std::unique_ptr<TkvRegExprStates> next(FollowingStates());
    Char c = 0;
    while (next->FixedChar(c)) {
        FOwner->DoCharAdded(c);
        FHistory.push_back(std::move(FCurrent));
        FCurrent = std::move(next);
        if (InFinalState()) return;
        next.reset(FollowingStates());
    }
}

void TkvRegExprAutomat::RemoveFixed() {
    Char c = 0;
    while (!FHistory.empty() && FCurrent->FixedChar(c)) {
        const TkvRegExprStates& previous = *FHistory.back();
        std::unique_ptr<TkvRegExprStates> following(previous.FollowingStates());
        if (!following->FixedChar(c) || previous.HasFinal()) return;
        GoBack();
        FOwner->DoCharRemoved();
    }
}
