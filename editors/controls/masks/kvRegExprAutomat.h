// kvRegExprAutomat.h - the building blocks of the expression engine: character items, states and state
// sets, quantifiers, the parse tree of alternatives and blocks with the rules that link its states, and
// the automaton that matches one character at a time with a history to step back. The lexer, parser and
// public matcher are in kvRegExpr.h.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/System.h"

// ---- Character items ----

class TkvRegExprItem : public TObject {
    HX_CLASS(TkvRegExprItem, TObject)
public:
    // Whether c belongs to the item; a case-insensitive symbol match hands back the item's own character.
    virtual bool Matches(Char& c, bool caseInsensitive) const = 0;
    virtual TkvRegExprItem* Duplicate() const = 0;
};

class TkvRegExprSymbol : public TkvRegExprItem {
    HX_CLASS(TkvRegExprSymbol, TkvRegExprItem)
public:
    explicit TkvRegExprSymbol(Char symbol) : FSymbol(symbol) {}
    bool Matches(Char& c, bool caseInsensitive) const override;
    TkvRegExprItem* Duplicate() const override { return new TkvRegExprSymbol(FSymbol); }
    Char Symbol() const { return FSymbol; }

private:
    Char FSymbol;
};

// Separators are read from the locale at every test, so a locale change applies at the next keystroke.
class TkvRegExprTimeSeparator : public TkvRegExprItem {
    HX_CLASS(TkvRegExprTimeSeparator, TkvRegExprItem)
public:
    bool Matches(Char& c, bool caseInsensitive) const override;
    TkvRegExprItem* Duplicate() const override { return new TkvRegExprTimeSeparator; }
};

class TkvRegExprDateSeparator : public TkvRegExprItem {
    HX_CLASS(TkvRegExprDateSeparator, TkvRegExprItem)
public:
    bool Matches(Char& c, bool caseInsensitive) const override;
    TkvRegExprItem* Duplicate() const override { return new TkvRegExprDateSeparator; }
};

class TkvRegExprSubrange : public TkvRegExprItem {
    HX_CLASS(TkvRegExprSubrange, TkvRegExprItem)
public:
    TkvRegExprSubrange(Char first, Char last) : FFirst(first), FLast(last) {}
    bool Matches(Char& c, bool caseInsensitive) const override;
    TkvRegExprItem* Duplicate() const override { return new TkvRegExprSubrange(FFirst, FLast); }

private:
    Char FFirst, FLast;
};

class TkvRegExprEnumeration : public TkvRegExprItem {
    HX_CLASS(TkvRegExprEnumeration, TkvRegExprItem)
public:
    explicit TkvRegExprEnumeration(bool inverse) : FInverse(inverse) {}
    bool Inverse() const { return FInverse; }

private:
    bool FInverse;
};

class TkvRegExprUserEnumeration : public TkvRegExprEnumeration {
    HX_CLASS(TkvRegExprUserEnumeration, TkvRegExprEnumeration)
public:
    using TkvRegExprEnumeration::TkvRegExprEnumeration;
    bool Matches(Char& c, bool caseInsensitive) const override;
    TkvRegExprItem* Duplicate() const override;
    void Add(TkvRegExprItem* member) { FMembers.emplace_back(member); }
    Integer Count() const { return Integer(FMembers.size()); }

private:
    std::vector<std::unique_ptr<TkvRegExprItem>> FMembers;
};

#define HX_REGEXPR_CLASS_ITEM(Self)                                                \
    class Self : public TkvRegExprEnumeration {                                    \
        HX_CLASS(Self, TkvRegExprEnumeration)                                      \
    public:                                                                        \
        using TkvRegExprEnumeration::TkvRegExprEnumeration;                        \
        bool Matches(Char& c, bool caseInsensitive) const override;                \
        TkvRegExprItem* Duplicate() const override { return new Self(Inverse()); } \
    };

HX_REGEXPR_CLASS_ITEM(TkvRegExprDigit)
HX_REGEXPR_CLASS_ITEM(TkvRegExprIdLetter)
HX_REGEXPR_CLASS_ITEM(TkvRegExprSpace)
#undef HX_REGEXPR_CLASS_ITEM

class TkvRegExprAll : public TkvRegExprItem {
    HX_CLASS(TkvRegExprAll, TkvRegExprItem)
public:
    bool Matches(Char&, bool) const override { return true; }
    TkvRegExprItem* Duplicate() const override { return new TkvRegExprAll; }
};

// Space, #0, tab, line feed, form feed, carriage return: the engine's white space.
bool IsRegExprSpace(Char c);

// ---- States and state sets ----

class TkvRegExprStates;

class TkvRegExprState : public TObject {
    HX_CLASS(TkvRegExprState, TObject)
public:
    TkvRegExprState();
    ~TkvRegExprState() override;

    virtual TkvRegExprStates* Accept(Char& c, bool caseInsensitive);
    virtual TkvRegExprState* Duplicate() const { return new TkvRegExprState; }
    // The character-consuming states this state stands for.
    virtual TkvRegExprStates* Resolve();

    void AddTransition(TkvRegExprState* state);
    void AddTransitions(TkvRegExprStates* states);
    const TkvRegExprStates& Successors() const { return *FSuccessors; }
    TkvRegExprStates* FollowingStates() const;
    TkvRegExprStates* StepFrom(Char& c, bool caseInsensitive) const;

private:
    std::unique_ptr<TkvRegExprStates> FSuccessors;
};

class TkvRegExprItem;

class TkvRegExprSimpleState : public TkvRegExprState {
    HX_CLASS(TkvRegExprSimpleState, TkvRegExprState)
public:
    explicit TkvRegExprSimpleState(TkvRegExprItem* item) : FItem(item) {}
    // Whether the state consumes c (the start state consumes nothing); c as Accept hands it back.
    bool Takes(Char& c, bool caseInsensitive) const;
    TkvRegExprStates* Accept(Char& c, bool caseInsensitive) override;
    TkvRegExprState* Duplicate() const override;
    void MarkFinal() { FFinal = true; }
    bool Final() const { return FFinal; }
    const TkvRegExprItem* Item() const { return FItem.get(); }

private:
    bool FFinal = false;
    std::unique_ptr<TkvRegExprItem> FItem;  // null for the automaton's start state
};

// Entry or exit of a block; consumes nothing.
class TkvRegExprBlockState : public TkvRegExprState {
    HX_CLASS(TkvRegExprBlockState, TkvRegExprState)
public:
    TkvRegExprStates* Accept(Char& c, bool caseInsensitive) override;
    TkvRegExprState* Duplicate() const override { return new TkvRegExprBlockState; }
    TkvRegExprStates* Resolve() override;
};

// A set of state references. A state is held once: ambiguous repetitions would otherwise double the set
// at every step. The history keeps one set per typed character, so a set is a bare list.
class TkvRegExprStates : public TObject {
    HX_CLASS(TkvRegExprStates, TObject)
public:
    void Add(TkvRegExprState* state);
    // Appends without the membership test, for callers that know the state is new or accept a repeat.
    void AddNew(TkvRegExprState* state) { FItems.push_back(state); }
    void TakeAll(TkvRegExprStates* states);
    Integer Count() const { return Integer(FItems.size()); }
    TkvRegExprState* Items(Integer index) const { return FItems.at(size_t(index)); }
    bool Contains(const TkvRegExprState* state) const;
    bool HasFinal() const;
    TkvRegExprStates* StepAll(Char& c, bool caseInsensitive) const;
    TkvRegExprStates* FollowingStates() const;
    // True with the character when every member is a simple state standing for the same fixed character.
    bool FixedChar(Char& c) const;

private:
    std::vector<TkvRegExprState*> FItems;
};

// ---- Quantifiers ----

class TkvRegExprQuantifier : public TObject {
    HX_CLASS(TkvRegExprQuantifier, TObject)
public:
    virtual bool AllowsAbsence() const = 0;
    virtual bool AllowsRepeat() const = 0;
    virtual TkvRegExprQuantifier* Duplicate() const = 0;
    virtual String DumpText() const = 0;
};

#define HX_REGEXPR_QUANTIFIER(Self, Absence, Repeat, Text)                    \
    class Self : public TkvRegExprQuantifier {                                \
        HX_CLASS(Self, TkvRegExprQuantifier)                                  \
    public:                                                                   \
        bool AllowsAbsence() const override { return Absence; }               \
        bool AllowsRepeat() const override { return Repeat; }                 \
        TkvRegExprQuantifier* Duplicate() const override { return new Self; } \
        String DumpText() const override { return Text; }                     \
    };

HX_REGEXPR_QUANTIFIER(TkvRegExprSimpleQuantifier, false, false, "")
HX_REGEXPR_QUANTIFIER(TkvRegExprQuestionQuantifier, true, false, "?")
HX_REGEXPR_QUANTIFIER(TkvRegExprStarQuantifier, true, true, "*")
HX_REGEXPR_QUANTIFIER(TkvRegExprPlusQuantifier, false, true, "+")
#undef HX_REGEXPR_QUANTIFIER

// ---- Parse tree ----

class TkvRegExprParserAlts;

class TkvRegExprParserItem : public TObject {
    HX_CLASS(TkvRegExprParserItem, TObject)
public:
    explicit TkvRegExprParserItem(TkvRegExprQuantifier* quantifier = nullptr);

    virtual bool CanMatchEmpty() const = 0;
    virtual TkvRegExprParserItem* Duplicate() const = 0;
    virtual String DumpText() const = 0;
    virtual void MarkFinal() = 0;
    virtual TkvRegExprState* EntryState() const = 0;
    virtual TkvRegExprState* ExitState() const = 0;
    // The number of states the item holds, which bounds what copying it costs.
    virtual Integer StateCount() const = 0;

    bool AllowsAbsence() const { return FQuantifier->AllowsAbsence(); }
    bool AllowsRepeat() const { return FQuantifier->AllowsRepeat(); }
    bool IsPlain() const { return FQuantifier->Is<TkvRegExprSimpleQuantifier>(); }
    void ReplaceQuantifier(TkvRegExprQuantifier* quantifier);
    const TkvRegExprQuantifier& Quantifier() const { return *FQuantifier; }

private:
    std::unique_ptr<TkvRegExprQuantifier> FQuantifier;
};

class TkvRegExprParserSimpleItem : public TkvRegExprParserItem {
    HX_CLASS(TkvRegExprParserSimpleItem, TkvRegExprParserItem)
public:
    explicit TkvRegExprParserSimpleItem(TkvRegExprItem* item, TkvRegExprQuantifier* quantifier = nullptr);
    bool CanMatchEmpty() const override { return AllowsAbsence(); }
    TkvRegExprParserItem* Duplicate() const override;
    String DumpText() const override;
    void MarkFinal() override { FState->MarkFinal(); }
    TkvRegExprState* EntryState() const override { return FState.get(); }
    TkvRegExprState* ExitState() const override { return FState.get(); }
    Integer StateCount() const override { return 1; }
    TkvRegExprSimpleState* State() const { return FState.get(); }

private:
    std::unique_ptr<TkvRegExprSimpleState> FState;
};

class TkvRegExprParserAlt : public TObject {
    HX_CLASS(TkvRegExprParserAlt, TObject)
public:
    void Add(TkvRegExprParserItem* item) { FItems.emplace_back(item); }
    Integer Count() const { return Integer(FItems.size()); }
    TkvRegExprParserItem* Items(Integer index) const { return FItems.at(size_t(index)).get(); }
    TkvRegExprParserItem* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
    // Puts item in the last place and hands the displaced item back to the caller.
    std::unique_ptr<TkvRegExprParserItem> ReplaceLast(TkvRegExprParserItem* item);

    bool AllCanMatchEmpty() const;
    TkvRegExprStates* EntryStates() const;
    void BuildTransitions();
    void LinkExitsTo(TkvRegExprState* exit);
    void MarkFinal();
    String DumpText() const;
    TkvRegExprParserAlt* Duplicate() const;
    Integer StateCount() const;

private:
    void LinkForward(TkvRegExprState* from, size_t index);

    std::vector<std::unique_ptr<TkvRegExprParserItem>> FItems;
};

class TkvRegExprParserAlts : public TObject {
    HX_CLASS(TkvRegExprParserAlts, TObject)
public:
    TkvRegExprParserAlt* AddNew();
    TkvRegExprParserAlt* Last() const { return FAlts.empty() ? nullptr : FAlts.back().get(); }
    Integer Count() const { return Integer(FAlts.size()); }
    TkvRegExprParserAlt* Items(Integer index) const { return FAlts.at(size_t(index)).get(); }

    bool AnyCanMatchEmpty() const;
    TkvRegExprStates* EntryStates() const;
    void BuildTransitions();
    void MarkFinal();
    String DumpText() const;
    TkvRegExprParserAlts* Duplicate() const;
    Integer StateCount() const;

private:
    std::vector<std::unique_ptr<TkvRegExprParserAlt>> FAlts;
};

class TkvRegExprParserBlockItem : public TkvRegExprParserItem {
    HX_CLASS(TkvRegExprParserBlockItem, TkvRegExprParserItem)
public:
    explicit TkvRegExprParserBlockItem(TkvRegExprQuantifier* quantifier = nullptr);
    bool CanMatchEmpty() const override { return AllowsAbsence() || FAlts->AnyCanMatchEmpty(); }
    TkvRegExprParserItem* Duplicate() const override;
    String DumpText() const override;
    void MarkFinal() override { FAlts->MarkFinal(); }
    TkvRegExprState* EntryState() const override { return FEntry.get(); }
    TkvRegExprState* ExitState() const override { return FExit.get(); }
    Integer StateCount() const override { return 2 + FAlts->StateCount(); }
    TkvRegExprParserAlts& Alts() const { return *FAlts; }
    void BuildTransitions();

private:
    std::unique_ptr<TkvRegExprParserAlts> FAlts;
    std::unique_ptr<TkvRegExprBlockState> FEntry, FExit;
};

// ---- Automaton ----

class TkvRegExpr;

class TkvRegExprAutomat : public TObject {
    HX_CLASS(TkvRegExprAutomat, TObject)
public:
    // Takes ownership of alts, whose transitions and final marks are built.
    TkvRegExprAutomat(TkvRegExprParserAlts* alts, TkvRegExpr* owner);
    ~TkvRegExprAutomat() override;

    bool Advance(Char& c, bool caseInsensitive);
    bool GoBack();
    void Restart();
    bool InFinalState() const { return FCurrent->HasFinal(); }
    bool AtStart() const { return FCurrent->Count() > 0 && FCurrent->Items(0) == FStart.get(); }
    TkvRegExprStates* FollowingStates() const { return FCurrent->FollowingStates(); }
    void CompleteFixed();
    void RemoveFixed();
    Integer HistoryDepth() const { return Integer(FHistory.size()); }

private:
    std::unique_ptr<TkvRegExprParserAlts> FAlts;
    TkvRegExpr* FOwner;  // not owned: the matcher that created the automaton
    std::unique_ptr<TkvRegExprSimpleState> FStart;
    std::unique_ptr<TkvRegExprStates> FCurrent;
    std::vector<std::unique_ptr<TkvRegExprStates>> FHistory;
};
