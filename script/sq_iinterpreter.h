// sq_iinterpreter.h - the script object through which a host declares names, compiles and runs programs;
// the statements of a compiled program; the binding-module list and the engine's message texts. Items
// are in sq_itools, expressions and designators in sq_iexpression, the parser and builder in sq_iilparser.
#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StackLimits.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/System.h"
#include "script/sq_iexpression.h"
#include "script/sq_itools.h"

class TsqScript;
class TsqStatement;
class TsqExpression;
class TsqSetExpression;
class TsqDesignator;

// Asks the host for a used unit's text (or its already-built program tree).
using TsqGetUnitEvent = std::function<void(TsqScript* sender, const String& unitName, String& unitText)>;
// Tells the host which statement runs next.
using TsqRunLineEvent = std::function<void(TsqScript* sender, const String& unitName, const String& sourcePos)>;
// Tells the host, every so often while a program runs, that it still runs: a chance to serve the host's
// messages and to call Terminate.
using TsqRunningEvent = std::function<void(TsqScript* sender)>;

// The engine's message texts; a host may replace them with localised texts at start-up.
extern String SLangNotFound;
extern String SInvalidLanguage;
extern String SIdRedeclared;
extern String SUnknownType;
extern String SIncompatibleTypes;
extern String SExpressionExpected;
extern String SStatementExpected;
extern String SExpressionNestedTooDeep;
extern String SStatementNestedTooDeep;
extern String SIdUndeclared;
extern String SClassRequired;
extern String SIndexRequired;
extern String SStringError;
extern String SClassError;
extern String SArrayRequired;
extern String SVarRequired;
extern String SNotEnoughParams;
extern String STooManyParams;
extern String SLeftCantAssigned;
extern String SForError;
extern String SEventError;
extern String SObjectRequired;
extern String SFreeError;

// Replaces the first "%s" of a message text with the argument.
String FormatMessage(const String& text, const String& argument);

// Base of the binding modules: each registers its classes, functions and constants in its constructor.
class TsqRTTIModule : public TObject {
    HX_CLASS(TsqRTTIModule, TObject)
public:
    explicit TsqRTTIModule(TsqScript* script) : OwnerScript(script) {}
    TsqScript* OwnerScript;
};

using TsqRTTIModuleClass = TsqRTTIModule* (*)(TsqScript* script);
// The process-wide list of binding modules, in registration order.
std::vector<TsqRTTIModuleClass>& GetBindingModules();
void RegisterBindingModule(TsqRTTIModuleClass module);
void UnregisterBindingModule(TsqRTTIModuleClass module);

class TsqScript : public TComponent {
    HX_CLASS(TsqScript, TComponent)
public:
    explicit TsqScript(TComponent* owner = nullptr);
    ~TsqScript() override;

    // Name table: lookups ignore case; the newest of equal names is found first.
    void AddNamedItem(const String& name, TObject* item);
    Integer ItemCount() const { return Integer(FNames.size()); }
    TObject* ItemAt(Integer index) const { return FNames.at(size_t(index)).Item; }
    void DetachItem(TObject* item);
    TsqCustomVariable* FindOwn(const String& name) const;
    TsqCustomVariable* Find(const String& name) const;
    TsqClassVariable* FindClassVariable(const String& name) const;
    void AssignVariable(const String& name, const Variant& value);
    void Clear();
    void RemoveRegistrantItems(NativeInt registrant);
    void FreeRegistrantItems(NativeInt registrant);
    void CreateModuleInstances();
    void DestroyModuleInstances();

    void SetLines(TStrings* lines) { Lines->Assign(lines); }
    bool Compile();
    void Execute();
    Variant CallProcedure(const String& name, const Variant& params);
    Variant CallProcedureByRef(const String& name, Variant& params);
    // Stops the run: every statement and every level of calls leaves. From another thread than the one
    // that runs the program, the request is seen within a bounded number of loop turns and calls. While
    // nothing runs it does nothing, from any thread.
    void Terminate();
    // Tells the first OnRunLine up the outer chain; inline, as every statement asks.
    void ReportLine(const String& unitName, const String& sourcePos) {
        for (TsqScript* script = this; script; script = script->OuterScript) {
            if (script->OnRunLine) {
                script->OnRunLine(this, unitName, sourcePos);
                return;
            }
        }
    }
    void RecordStatementLine(const String& unitName, const String& sourcePos);

    // Makes a host class visible; none when the name is already declared.
    TsqClassVariable* DeclareClass(TClass classRef, const String& ancestorName);
    void DeclareConstant(const String& name, const String& typeName, const Variant& value);
    void DeclareEnumeration(const String& typeName, const String& names);
    void DeclareEnumerationSet(const String& typeName, const String& names);
    TsqMethodHelper* DeclareModuleMethod(const String& syntax,
                                         const String& category,
                                         TsqModuleCallback callback,
                                         const String& description = "");
    TsqMethodHelper* DeclareMethod(const String& syntax,
                                   const String& category,
                                   TsqArrayCallback callback,
                                   const String& description = "");
    // Declares a form's or data module's class with the components it owns as members, then the object.
    void DeclareComponents(TComponent* component);
    void DeclareForm(TComponent* form) { DeclareComponents(form); }
    void DeclareObject(const String& name, TObject* instance);
    void DeclareVariable(const String& name, const String& typeName, const Variant& value);
    void DeclareType(const String& typeName, Byte typeCode);

    NativeInt CurrentRegistrant = 0;
    bool BreakFlag = false;
    bool ContinueFlag = false;
    bool ExitFlag = false;
    String LastErrorText;
    String LastErrorPos;  // line:column
    String LastErrorUnit;
    bool WideIdentChars = false;
    bool Running = false;
    TStringList* Lines;  // the program text
    bool RunsAsProgram = false;
    TsqGetUnitEvent OnGetILUnit;
    TsqGetUnitEvent OnGetUnit;
    TsqRunLineEvent OnRunLine;
    TsqRunningEvent OnRunning;  // at most about every 20 ms of a run; the first one up the outer chain
    TsqScript* OuterScript = nullptr;
    TsqScript* ActiveLocalScript = nullptr;
    bool ModulesCreated = false;
    // The state of a run, kept by the outermost script of the calling chain (TsqRunLevel).
    Integer CallDepth = 0;                  // programs and procedures running nested in this chain
    bool Stopping = false;                  // a stop is in force: every level leaves
    std::atomic<bool> StopPending{false};   // Terminate from another thread, taken up at the next check
    std::atomic<std::thread::id> Runner{};  // the thread that runs the chain; none between runs
    const char* StackFloor = nullptr;       // no level starts below this stack position
    Integer TurnsLeft = kTurnsPerCheck;     // loop turns (and, in the outermost script, calls) to the next check
    TsqStatement* ProgramStmt;
    String SyntaxType = "PascalScript";
    bool StopRequested = false;
    std::vector<String> StatementLines;  // "unit=line,line,"

    // Counted down by loop turns and calls; at zero the run looks for a stop and tells the host it runs.
    static constexpr Integer kTurnsPerCheck = 4096;
    // Called when this script's TurnsLeft is used up: starts counting again and checks the run.
    void TurnsUsedUp();
    // In the outermost script: takes up a stop request from another thread, tells the host now and then
    // that the run goes on, and stops the script that runs when a stop is in force.
    void CheckRun(TsqScript* running);
    // Makes this script's statements and loops leave.
    void StopHere() { ExitFlag = StopRequested = true; }
    TsqScript* OutermostScript() {
        TsqScript* outermost = this;
        while (outermost->OuterScript)
            outermost = outermost->OuterScript;
        return outermost;
    }
    // In the outermost script: a run starts on the calling thread, or ends.
    void BeginRun();
    void EndRun();

private:
    struct TEntry {
        String Key;  // the name in upper case
        TObject* Item;
    };
    void MarkTerminated();
    void DeclareEnumerationItems(const String& typeName, const String& names, bool asSet);
    size_t FirstEntry(const String& key) const;
    void DeleteEntries(const std::function<bool(TObject*)>& doomed);

    std::vector<TEntry> FNames;
    std::chrono::steady_clock::time_point FLastRunning;  // the last OnRunning of the run (outermost script)
};

// Raised where a call returns into the expression that made it while a stop is in force: the call has no
// value, and what its caller was computing ends where it stands, level after level, up to the run's start,
// which ends quietly. An EAbort, which a host that meets it anyway shows no message for.
class EsqRunStopped : public EAbort {
    HX_CLASS(EsqRunStopped, EAbort)
public:
    explicit EsqRunStopped(TsqScript* run) : EAbort("Script stopped"), Run(run) {}
    TsqScript* Run;  // the outermost script of the stopped run
};

// One level of a run: a program or a procedure running in a script. The outermost script of the chain
// counts the levels and refuses one beyond the call limit or below the stack floor ("Stack overflow");
// the first level starts a run and the last one to leave ends it, clearing the run's stop.
class TsqRunLevel {
public:
    explicit TsqRunLevel(TsqScript* script) : FRoot(script->OutermostScript()), FStartsRun(FRoot->CallDepth == 0) {
        if (FStartsRun) {
            FRoot->BeginRun();
        } else {
            if (FRoot->CallDepth >= kMaxCallDepth || StackPosition() < FRoot->StackFloor) RaiseStackOverflow();
            if (--FRoot->TurnsLeft <= 0) FRoot->TurnsUsedUp();
        }
        ++FRoot->CallDepth;
    }
    ~TsqRunLevel() {
        if (--FRoot->CallDepth == 0) FRoot->EndRun();
    }
    TsqRunLevel(const TsqRunLevel&) = delete;
    TsqRunLevel& operator=(const TsqRunLevel&) = delete;

    bool StartsRun() const { return FStartsRun; }
    // A stop is in force and this level is not the run's own: it leaves, and so does its caller.
    bool Stopping() const { return !FStartsRun && FRoot->Stopping; }
    // Runs the level's statements; at the run's start, the run's EsqRunStopped ends there.
    inline void Run(TsqStatement* statements);
    // A call that returns while Stopping: EsqRunStopped instead of a value.
    void LeaveIfStopping() const {
        if (Stopping()) RaiseStopped();
    }

    // Levels beyond this raise rather than run the host's stack low.
    static constexpr Integer kMaxCallDepth = 500;

private:
    [[noreturn]] static void RaiseStackOverflow();
    [[noreturn]] void RaiseStopped() const;

    TsqScript* FRoot;
    bool FStartsRun;
};

// A statement is a list of child statements that it may run; control flow goes through the owner
// script's break, continue, exit and stop flags.
class TsqStatement : public TsqItemList {
    HX_CLASS(TsqStatement, TsqItemList)
public:
    TsqStatement(TsqScript* ownerScript, const String& sourcePos, const String& unitName)
        : OwnerScript(ownerScript), SourcePos(sourcePos), UnitName(unitName) {}
    virtual void Execute();  // runs the children as a statement list
    TsqStatement* GetStatement(Integer index) const { return static_cast<TsqStatement*>(GetItem(index)); }
    void SignalLine() { OwnerScript->ReportLine(UnitName, SourcePos); }

    TsqScript* OwnerScript;
    String SourcePos;
    String UnitName;

protected:
    bool Stopped() const { return OwnerScript->StopRequested; }
    bool Leaving() const { return OwnerScript->BreakFlag || OwnerScript->ExitFlag; }
    // Ends a loop turn: true when the loop leaves (break, exit or a stop). Counting the turns is all a
    // turn costs; every so many of them the run is checked.
    bool TurnEnds() {
        if (--OwnerScript->TurnsLeft <= 0) OwnerScript->TurnsUsedUp();
        return Leaving();
    }
};

void TsqRunLevel::Run(TsqStatement* statements) {
    try {
        statements->Execute();
    } catch (const EsqRunStopped& stop) {
        if (!FStartsRun || stop.Run != FRoot) throw;
    }
}

class TsqAssignmentStmt : public TsqStatement {
    HX_CLASS(TsqAssignmentStmt, TsqStatement)
public:
    using TsqStatement::TsqStatement;
    ~TsqAssignmentStmt() override;
    void Execute() override;
    void ResolveOperands();

    TsqDesignator* Target = nullptr;
    TsqExpression* Source = nullptr;
    TsqCustomVariable* TargetItem = nullptr;
    TsqCustomVariable* SourceItem = nullptr;

protected:
    // The compound forms combine the target's value with the source's by this operator; none for ":=".
    virtual TsqOpKind CombineKind() const { return opNone; }

private:
    static Variant Combine(TsqOpKind kind, const Variant& current, const Variant& value);
    bool SourceNumber(TsqNumber& number) const;
    void JoinInPlace();

    Variant* FPlainTarget = nullptr;         // the target's stored value when it may be written in place
    const Variant* FDirectSource = nullptr;  // the source's stored value when it is a constant or plain variable
    bool FNumberSource = false;              // the source may be read as a number (TsqExpressionNode::NumberValue)
    TsqOpKind FKind = opNone;                // CombineKind, kept for the runs
    TsqOperatorNode* FJoin = nullptr;        // the source's "+" where the target is text joined in place
};

#define HX_SQ_COMPOUND_ASSIGNMENT(Self, Kind)                   \
    class Self : public TsqAssignmentStmt {                     \
        HX_CLASS(Self, TsqAssignmentStmt)                       \
    public:                                                     \
        using TsqAssignmentStmt::TsqAssignmentStmt;             \
                                                                \
    protected:                                                  \
        TsqOpKind CombineKind() const override { return Kind; } \
    };
HX_SQ_COMPOUND_ASSIGNMENT(TsqAssignPlusStmt, opPlus)
HX_SQ_COMPOUND_ASSIGNMENT(TsqAssignMinusStmt, opMinus)
HX_SQ_COMPOUND_ASSIGNMENT(TsqAssignMulStmt, opMul)
HX_SQ_COMPOUND_ASSIGNMENT(TsqAssignDivStmt, opDivFloat)
#undef HX_SQ_COMPOUND_ASSIGNMENT

class TsqCallStmt : public TsqStatement {
    HX_CLASS(TsqCallStmt, TsqStatement)
public:
    using TsqStatement::TsqStatement;
    ~TsqCallStmt() override;
    void Execute() override;

    TsqDesignator* Callee = nullptr;
    String Modifier;  // empty, "+" or "-"
};

class TsqIfStmt : public TsqStatement {
    HX_CLASS(TsqIfStmt, TsqStatement)
public:
    TsqIfStmt(TsqScript* ownerScript, const String& sourcePos, const String& unitName);
    ~TsqIfStmt() override;
    void Execute() override;

    TsqExpression* Condition = nullptr;
    TsqStatement* ElseBranch;
};

class TsqCaseSelector : public TsqStatement {
    HX_CLASS(TsqCaseSelector, TsqStatement)
public:
    using TsqStatement::TsqStatement;
    ~TsqCaseSelector() override;
    bool Matches(const Variant& value) const;

    TsqSetExpression* Values = nullptr;
};

class TsqCaseStmt : public TsqStatement {
    HX_CLASS(TsqCaseStmt, TsqStatement)
public:
    TsqCaseStmt(TsqScript* ownerScript, const String& sourcePos, const String& unitName);
    ~TsqCaseStmt() override;
    void Execute() override;

    TsqExpression* Selector = nullptr;
    TsqStatement* ElseBranch;
};

class TsqRepeatStmt : public TsqStatement {
    HX_CLASS(TsqRepeatStmt, TsqStatement)
public:
    using TsqStatement::TsqStatement;
    ~TsqRepeatStmt() override;
    void Execute() override;

    TsqExpression* Condition = nullptr;
    bool Negate = false;
};

class TsqWhileStmt : public TsqStatement {
    HX_CLASS(TsqWhileStmt, TsqStatement)
public:
    using TsqStatement::TsqStatement;
    ~TsqWhileStmt() override;
    void Execute() override;

    TsqExpression* Condition = nullptr;
};

class TsqForStmt : public TsqStatement {
    HX_CLASS(TsqForStmt, TsqStatement)
public:
    using TsqStatement::TsqStatement;
    ~TsqForStmt() override;
    void Execute() override;

    TsqExpression* FirstValue = nullptr;
    bool Downward = false;
    TsqExpression* LastValue = nullptr;
    TsqCustomVariable* LoopVariable = nullptr;
};

// The Basic-style counting loop: Variant arithmetic with a step, the end evaluated once.
class TsqVbForStmt : public TsqStatement {
    HX_CLASS(TsqVbForStmt, TsqStatement)
public:
    using TsqStatement::TsqStatement;
    ~TsqVbForStmt() override;
    void Execute() override;

    TsqExpression* FirstValue = nullptr;
    TsqExpression* LastValue = nullptr;
    TsqExpression* StepValue = nullptr;  // none: a step of 1
    TsqCustomVariable* LoopVariable = nullptr;
};

// The C-style loop: initialisation, condition and step statements.
class TsqCppForStmt : public TsqStatement {
    HX_CLASS(TsqCppForStmt, TsqStatement)
public:
    TsqCppForStmt(TsqScript* ownerScript, const String& sourcePos, const String& unitName);
    ~TsqCppForStmt() override;
    void Execute() override;

    TsqStatement* InitStmts;
    TsqExpression* Condition = nullptr;
    TsqStatement* StepStmts;
};

class TsqTryStmt : public TsqStatement {
    HX_CLASS(TsqTryStmt, TsqStatement)
public:
    TsqTryStmt(TsqScript* ownerScript, const String& sourcePos, const String& unitName);
    ~TsqTryStmt() override;
    void Execute() override;

    bool IsExcept = false;
    TsqStatement* HandlerStmts;

private:
    void RunFinally();
};

class TsqBreakStmt : public TsqStatement {
    HX_CLASS(TsqBreakStmt, TsqStatement)
public:
    using TsqStatement::TsqStatement;
    void Execute() override { OwnerScript->BreakFlag = true; }
};

class TsqContinueStmt : public TsqStatement {
    HX_CLASS(TsqContinueStmt, TsqStatement)
public:
    using TsqStatement::TsqStatement;
    void Execute() override { OwnerScript->ContinueFlag = true; }
};

class TsqExitStmt : public TsqStatement {
    HX_CLASS(TsqExitStmt, TsqStatement)
public:
    using TsqStatement::TsqStatement;
    void Execute() override;
};

class TsqWithStmt : public TsqStatement {
    HX_CLASS(TsqWithStmt, TsqStatement)
public:
    using TsqStatement::TsqStatement;
    ~TsqWithStmt() override;
    void Execute() override;

    TsqDesignator* WithSource = nullptr;
    TsqCustomVariable* WithVariable = nullptr;
};
