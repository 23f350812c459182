// kvRegExpr.cpp - compilation driver, error records and the incremental matcher. The lexer and parser
// passes are in kvRegExprLexer.cpp and kvRegExprParser.cpp.
#include "editors/controls/masks/kvRegExpr.h"

#include <string>

#include "editors/controls/masks/kvRegExprConsts.h"
#include "platform/rtl/NumberParse.h"

HX_CLASS_IMPL(TkvLexems)
HX_CLASS_IMPL(TkvRegExprError)
HX_CLASS_IMPL(TkvRegExprErrors)
HX_CLASS_IMPL(EkvRegExprError)
HX_CLASS_IMPL(TkvRegExpr)

void TkvRegExprErrors::Add(Integer line, Integer column, const String& message) {
    FItems.emplace_back(new TkvRegExprError(line, column, message));
}

// Stand-in for the run-time library's IntToStr until it is available.
String FormatRegExprError(const TkvRegExprError& error) {
    if (error.Line() <= 0) return error.Message();
    String text = LoadResString(SkvRegExprLine) + IntToStr(error.Line());
    if (error.Column() > 0) text += ", " + LoadResString(SkvRegExprChar) + IntToStr(error.Column());
    return text + ": " + error.Message();
}

TkvRegExpr::TkvRegExpr() = default;

TkvRegExpr::~TkvRegExpr() { Discard(); }

void TkvRegExpr::Discard() {
    FSource.clear();
    FErrors.Clear();
    FLexems.Clear();
    FGroups.clear();
    FRetired.clear();
    FCopiedStates = 0;
    FAutomat.reset();
    FReadPos = 0;
    FNextLexem = 0;
    FLine = 1;
    FColumn = 0;
    FCompiled = false;
}

void TkvRegExpr::RaiseErrors() const { throw EkvRegExprError(&FErrors); }

void TkvRegExpr::Compile(const String* source) {
    if (!FFirstCompilation) Discard();
    FFirstCompilation = false;
    if (!source) {
        FErrors.Add(0, 0, LoadResString(SkvRegExprSourceNotAssigned));
        RaiseErrors();
    }
    FSource = *source;
    bool blank = true;
    for (Char c : FSource)
        blank = blank && IsRegExprSpace(c);
    if (blank) {
        FErrors.Add(0, 0, LoadResString(SkvRegExprSourceEmpty));
        RaiseErrors();
    }
    Tokenize();
    if (FErrors.Count() > 0) RaiseErrors();
    BuildAutomaton();
    if (FErrors.Count() > 0) RaiseErrors();
    FCompiled = true;
    if (FUpdateOn) FAutomat->CompleteFixed();
}

void TkvRegExpr::CheckCompiled() const {
    if (!FCompiled) throw Exception(LoadResString(SkvRegExprNotCompiled));
}

bool TkvRegExpr::StepForward(Char& c) {
    CheckCompiled();
    if (!FAutomat->Advance(c, FCaseInsensitive)) return false;
    if (FUpdateOn && !FAutomat->InFinalState()) FAutomat->CompleteFixed();
    return true;
}

String TkvRegExpr::FeedText(const String& text) {
    CheckCompiled();
    String accepted;
    for (Char c : text) {
        Char tested = c;
        if (FAutomat->Advance(tested, FCaseInsensitive)) accepted += c;
    }
    return accepted;
}

bool TkvRegExpr::StepBack() {
    CheckCompiled();
    if (FUpdateOn) FAutomat->RemoveFixed();
    return FAutomat->GoBack();
}

void TkvRegExpr::Restart() {
    CheckCompiled();
    FAutomat->Restart();
}

bool TkvRegExpr::IsFinalState() const {
    CheckCompiled();
    return FAutomat->InFinalState();
}

bool TkvRegExpr::AtStart() const {
    CheckCompiled();
    return FAutomat->AtStart();
}

void TkvRegExpr::SetUpdateOn(bool value) {
    FUpdateOn = value;
    if (value && FCompiled) FAutomat->CompleteFixed();
}

void TkvRegExpr::DoCharAdded(Char c) {
    if (OnCharAdded) OnCharAdded(this, c);
}

void TkvRegExpr::DoCharRemoved() {
    if (OnCharRemoved) OnCharRemoved(this);
}
