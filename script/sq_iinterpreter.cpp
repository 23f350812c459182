// sq_iinterpreter.cpp - the script's name table, declarations, compile and run steps, the binding-module
// list, the message texts and the statements' Execute.
#include "script/sq_iinterpreter.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StackLimits.h"
#include "platform/rtl/SysUtils.h"
#include "script/sq_iclassesrtti.h"
#include "script/sq_iexpression.h"
#include "script/sq_iilparser.h"
#include "script/sq_iinirtti.h"
#include "script/sq_isysrtti.h"

HX_CLASS_IMPL(EsqRunStopped)
HX_CLASS_IMPL(TsqRTTIModule)
HX_CLASS_IMPL(TsqScript)
HX_CLASS_IMPL(TsqStatement)
HX_CLASS_IMPL(TsqAssignmentStmt)
HX_CLASS_IMPL(TsqAssignPlusStmt)
HX_CLASS_IMPL(TsqAssignMinusStmt)
HX_CLASS_IMPL(TsqAssignMulStmt)
HX_CLASS_IMPL(TsqAssignDivStmt)
HX_CLASS_IMPL(TsqCallStmt)
HX_CLASS_IMPL(TsqIfStmt)
HX_CLASS_IMPL(TsqCaseSelector)
HX_CLASS_IMPL(TsqCaseStmt)
HX_CLASS_IMPL(TsqRepeatStmt)
HX_CLASS_IMPL(TsqWhileStmt)
HX_CLASS_IMPL(TsqForStmt)
HX_CLASS_IMPL(TsqVbForStmt)
HX_CLASS_IMPL(TsqCppForStmt)
HX_CLASS_IMPL(TsqTryStmt)
HX_CLASS_IMPL(TsqBreakStmt)
HX_CLASS_IMPL(TsqContinueStmt)
HX_CLASS_IMPL(TsqExitStmt)
HX_CLASS_IMPL(TsqWithStmt)

String SLangNotFound = "Language '%s' not found";
String SInvalidLanguage = "Invalid language definition";
String SIdRedeclared = "Identifier redeclared: ";
String SUnknownType = "Unknown type: ";
String SIncompatibleTypes = "Incompatible types";
String SExpressionExpected = "Expression expected";
String SStatementExpected = "Statement expected";
String SExpressionNestedTooDeep = "Expression nested too deep";
String SStatementNestedTooDeep = "Statement nested too deep";
String SIdUndeclared = "Undeclared identifier: ";
String SClassRequired = "Class type required";
String SIndexRequired = "Index required";
String SStringError = "Strings doesn't have properties or methods";
String SClassError = "Class %s does not have a default property";
String SArrayRequired = "Array type required";
String SVarRequired = "Variable required";
String SNotEnoughParams = "Not enough actual parameters";
String STooManyParams = "Too many actual parameters";
String SLeftCantAssigned = "Left side cannot be assigned to";
String SForError = "For loop variable must be numeric variable";
String SEventError = "Event handler must be a procedure";
String SObjectRequired = "Object of class %s expected";
String SFreeError = "Object of class %s belongs to the host and cannot be freed by the script";

String FormatMessage(const String& text, const String& argument) {
    String result = text;
    size_t at = result.find("%s");
    if (at != String::npos) result.replace(at, 2, argument);
    return result;
}

std::vector<TsqRTTIModuleClass>& GetBindingModules() {
    static std::vector<TsqRTTIModuleClass> modules{&TsqSysFunctions::Make, &sq_iinirtti::TFunctions::Make,
                                                   &sq_iclassesrtti::TFunctions::Make};
    return modules;
}

void RegisterBindingModule(TsqRTTIModuleClass module) { GetBindingModules().push_back(module); }

void UnregisterBindingModule(TsqRTTIModuleClass module) {
    auto& modules = GetBindingModules();
    modules.erase(std::remove(modules.begin(), modules.end(), module), modules.end());
}

// TsqScript

TsqScript::TsqScript(TComponent* owner)
    : TComponent(owner), Lines(new TStringList), ProgramStmt(new TsqStatement(this, "", "")) {}

TsqScript::~TsqScript() {
    Clear();
    DestroyModuleInstances();
    DeleteEntries([](TObject*) { return true; });  // items registered for good by a host without modules
    delete ProgramStmt;
    delete Lines;
}

void TsqScript::AddNamedItem(const String& name, TObject* item) {
    String key = AnsiUpperCase(name);
    auto at = std::lower_bound(FNames.begin(), FNames.end(), key,
                               [](const TEntry& entry, const String& k) { return entry.Key < k; });
    FNames.insert(at, TEntry{key, item});  // before older entries of the name, so the newest is found first
    if (auto* variable = dynamic_cast<TsqCustomVariable*>(item)) variable->Registrant = CurrentRegistrant;
}

size_t TsqScript::FirstEntry(const String& key) const {
    auto at = std::lower_bound(FNames.begin(), FNames.end(), key,
                               [](const TEntry& entry, const String& k) { return entry.Key < k; });
    return at != FNames.end() && at->Key == key ? size_t(at - FNames.begin()) : String::npos;
}

void TsqScript::DetachItem(TObject* item) {
    auto at = std::find_if(FNames.begin(), FNames.end(), [&](const TEntry& entry) { return entry.Item == item; });
    if (at != FNames.end()) FNames.erase(at);
}

TsqCustomVariable* TsqScript::FindOwn(const String& name) const {
    size_t at = FirstEntry(AnsiUpperCase(name));
    return at == String::npos ? nullptr : dynamic_cast<TsqCustomVariable*>(FNames[at].Item);
}

TsqCustomVariable* TsqScript::Find(const String& name) const {
    TsqCustomVariable* item = FindOwn(name);
    return item || !OuterScript ? item : OuterScript->Find(name);
}

TsqClassVariable* TsqScript::FindClassVariable(const String& name) const {
    return dynamic_cast<TsqClassVariable*>(Find(name));
}

void TsqScript::AssignVariable(const String& name, const Variant& value) {
    if (TsqCustomVariable* item = Find(name))
        item->SetValue(value);
    else
        DeclareVariable(name, "Variant", value);
}

void TsqScript::DeleteEntries(const std::function<bool(TObject*)>& doomed) {
    std::vector<TObject*> freed;
    auto kept = std::stable_partition(FNames.begin(), FNames.end(), [&](const TEntry& e) { return !doomed(e.Item); });
    for (auto it = kept; it != FNames.end(); ++it)
        freed.push_back(it->Item);
    FNames.erase(kept, FNames.end());
    for (TObject* item : freed)
        delete item;
}

namespace {

bool IsModuleItem(TObject* item) {
    auto* variable = dynamic_cast<TsqCustomVariable*>(item);
    return item->Is<TsqRTTIModule>() || (variable && variable->Registrant == 1);
}

}  // namespace

void TsqScript::Clear() {
    DeleteEntries([](TObject* item) { return !IsModuleItem(item); });
    ProgramStmt->Clear();
    StatementLines.clear();
    LastErrorPos.clear();
    LastErrorText.clear();
    LastErrorUnit.clear();
}

void TsqScript::RemoveRegistrantItems(NativeInt registrant) {
    FreeRegistrantItems(registrant);
    ProgramStmt->Clear();
    StatementLines.clear();
}

void TsqScript::FreeRegistrantItems(NativeInt registrant) {
    DeleteEntries([&](TObject* item) {
        auto* variable = dynamic_cast<TsqCustomVariable*>(item);
        return variable && variable->Registrant == registrant;
    });
}

void TsqScript::CreateModuleInstances() {
    if (ModulesCreated) return;
    CurrentRegistrant = 1;
    for (TsqRTTIModuleClass module : GetBindingModules())
        AddNamedItem("", module(this));
    CurrentRegistrant = 0;
    ModulesCreated = true;
}

void TsqScript::DestroyModuleInstances() {
    if (!ModulesCreated) return;
    DeleteEntries(IsModuleItem);
    ModulesCreated = false;
}

bool TsqScript::Compile() {
    LastErrorText.clear();
    String text = Lines->Text();
    TsqILParser parser(this);
    parser.ApplyLanguage(SyntaxType);
    bool built = parser.BuildProgramTree(text);
    if (built) parser.BuildScript();
    if (!LastErrorText.empty()) return false;
    LastErrorPos.clear();
    return built;  // a grammar may fail without a message of its own; that is still a failed compile
}

void TsqScript::Execute() {
    TsqRunLevel level(this);
    // A stray break or continue of an earlier run must not cut this one short.
    BreakFlag = ContinueFlag = false;
    ExitFlag = StopRequested = level.Stopping();
    Running = RunsAsProgram = true;
    TScopeExit reset([this] { ExitFlag = StopRequested = Running = false; });
    level.Run(ProgramStmt);
}

Variant TsqScript::CallProcedureByRef(const String& name, Variant& params) {
    auto* proc = dynamic_cast<TsqProcVariable*>(FindOwn(name));
    if (!proc) return Null;
    Integer high = VarIsArray(params) ? VarArrayHighBound(params, 1) : -1;
    if (high >= proc->GetCount())
        throw EListError("List index out of bounds (" + std::to_string(proc->GetCount()) + ")");
    for (Integer i = 0; i <= high; ++i)
        proc->GetParam(i)->SetValue(VarArrayGet(params, {i}));
    Variant result = proc->GetValue();
    for (Integer i = 0; i <= high; ++i)
        VarArrayPut(params, proc->GetParam(i)->GetValue(), {i});
    return result;
}

Variant TsqScript::CallProcedure(const String& name, const Variant& params) {
    Variant copy = params;
    return CallProcedureByRef(name, copy);
}

void TsqScript::Terminate() {
    TsqScript* outermost = OutermostScript();
    const std::thread::id runner = outermost->Runner.load();
    // Nothing runs: nothing to stop, and the next run starts afresh anyway. Another thread must not touch the
    // names then either: the script may be compiling.
    if (runner == std::thread::id()) return;
    if (runner != std::this_thread::get_id()) {
        outermost->StopPending = true;  // the names may change under a running program: its thread marks them
        return;
    }
    MarkTerminated();
    outermost->Stopping = true;
}

void TsqScript::MarkTerminated() {
    StopHere();
    for (const TEntry& entry : FNames)
        if (auto* proc = dynamic_cast<TsqProcVariable*>(entry.Item)) proc->LocalScript->MarkTerminated();
}

namespace {

// The stack a level leaves below itself: enough for the statements and expressions down to the next call
// (the grammars bound their nesting), a host callback and the unwinding of the error.
const std::ptrdiff_t kStackReserve = 256 * 1024;
// How often at most a run tells its host that it runs.
constexpr auto kRunningInterval = std::chrono::milliseconds(20);

}  // namespace

void TsqScript::TurnsUsedUp() {
    TurnsLeft = kTurnsPerCheck;
    OutermostScript()->CheckRun(this);
}

void TsqScript::CheckRun(TsqScript* running) {
    if (!Stopping) {
        const auto now = std::chrono::steady_clock::now();
        if (now - FLastRunning >= kRunningInterval) {
            FLastRunning = now;
            for (TsqScript* script = running; script; script = script->OuterScript) {
                if (script->OnRunning) {
                    script->OnRunning(running);
                    break;
                }
            }
        }
    }
    if (StopPending.exchange(false)) Stopping = true;
    if (Stopping) running->StopHere();
}

void TsqScript::BeginRun() {
    Stopping = false;
    StopPending = false;
    Runner = std::this_thread::get_id();
    const char* floor = ThreadStackFloor();
    StackFloor = floor ? floor + kStackReserve : nullptr;
}

void TsqScript::EndRun() {
    Stopping = false;
    StopPending = false;
    Runner = std::thread::id();
}

void TsqRunLevel::RaiseStackOverflow() { throw Exception("Stack overflow"); }

void TsqRunLevel::RaiseStopped() const { throw EsqRunStopped(FRoot); }

void TsqScript::RecordStatementLine(const String& unitName, const String& sourcePos) {
    String prefix = unitName + "=";
    auto entry = std::find_if(StatementLines.begin(), StatementLines.end(),
                              [&](const String& line) { return AnsiSameText(line.substr(0, prefix.size()), prefix); });
    if (entry == StatementLines.end()) entry = StatementLines.insert(StatementLines.end(), prefix);
    String line = sourcePos.substr(0, sourcePos.find(':')) + ",";
    String values = "," + entry->substr(prefix.size());
    if (values.find("," + line) == String::npos) *entry += line;
}

// Declarations

TsqClassVariable* TsqScript::DeclareClass(TClass classRef, const String& ancestorName) {
    if (Find(classRef->Name)) return nullptr;
    auto* classVariable = new TsqClassVariable(classRef, ancestorName);
    classVariable->OwnerScript = this;
    AddNamedItem(classVariable->Name, classVariable);
    if (TsqClassVariable* ancestor = FindClassVariable(ancestorName))
        classVariable->DefaultProperty = ancestor->DefaultProperty;
    return classVariable;
}

namespace {

// Whether the class is the named class or descends from it.
bool DescendsFrom(TClass cls, const char* name) {
    for (; cls; cls = cls->Parent)
        if (AnsiSameText(cls->Name, name)) return true;
    return false;
}

}  // namespace

void TsqScript::DeclareComponents(TComponent* component) {
    TsqClassVariable* classVariable = FindClassVariable(component->ClassName());
    for (const char* base : {"TForm", "TDataModule"})
        if (!classVariable && DescendsFrom(component->ClassType(), base))
            classVariable = DeclareClass(component->ClassType(), base);
    if (!classVariable) return;
    for (Integer i = 0; i < component->ComponentCount(); ++i)
        classVariable->AddComponentMember(component->Components(i));
    DeclareObject(component->Name(), component);
}

void TsqScript::DeclareObject(const String& name, TObject* instance) {
    DeclareVariable(name, instance->ClassName(), ObjectToVariant(instance));
}

void TsqScript::DeclareConstant(const String& name, const String& typeName, const Variant& value) {
    if (Find(name)) return;
    auto* constant = new TsqVariable(name, typeName, GetVariableType(typeName, this));
    constant->SetValue(value);
    constant->ReadOnly = true;
    AddNamedItem(name, constant);
}

void TsqScript::DeclareEnumerationItems(const String& typeName, const String& names, bool asSet) {
    AddNamedItem(typeName, new TsqVariable(typeName, typeName, sqEnum));
    Integer index = 0;
    for (size_t start = 0; start <= names.size(); ++index) {
        size_t comma = names.find(',', start);
        String name = Trim(names.substr(start, comma == String::npos ? String::npos : comma - start));
        auto* item = new TsqVariable(name, typeName, sqEnum);
        item->SetValue(asSet ? Integer(1u << (index & 31)) : index);
        item->ReadOnly = true;
        AddNamedItem(name, item);
        if (comma == String::npos) break;
        start = comma + 1;
    }
}

void TsqScript::DeclareEnumeration(const String& typeName, const String& names) {
    DeclareEnumerationItems(typeName, names, false);
}

void TsqScript::DeclareEnumerationSet(const String& typeName, const String& names) {
    DeclareEnumerationItems(typeName, names, true);
}

TsqMethodHelper* TsqScript::DeclareModuleMethod(const String& syntax,
                                                const String& category,
                                                TsqModuleCallback callback,
                                                const String& description) {
    auto* method = new TsqMethodHelper(syntax, this);
    method->ModuleCallback = std::move(callback);
    method->Description = description.empty() ? method->Name : description;
    method->Category = category;
    AddNamedItem(method->Name, method);
    return method;
}

TsqMethodHelper* TsqScript::DeclareMethod(const String& syntax,
                                          const String& category,
                                          TsqArrayCallback callback,
                                          const String& description) {
    auto* method = new TsqMethodHelper(syntax, this);
    method->ArrayCallback = std::move(callback);
    method->Description = description.empty() ? method->Name : description;
    method->Category = category;
    AddNamedItem(method->Name, method);
    return method;
}

void TsqScript::DeclareVariable(const String& name, const String& typeName, const Variant& value) {
    if (Find(name)) return;
    auto* variable = new TsqVariable(name, typeName, GetVariableType(typeName, this));
    variable->SetValue(value);
    AddNamedItem(name, variable);
}

void TsqScript::DeclareType(const String& typeName, Byte typeCode) {
    if (!Find(typeName)) AddNamedItem(typeName, new TsqTypeVariable(typeName, "", typeCode));
}

// Statements

void TsqStatement::Execute() {
    for (TObject* child : FItems) {
        if (OwnerScript->StopRequested) return;
        static_cast<TsqStatement*>(child)->Execute();
        if (OwnerScript->BreakFlag || OwnerScript->ContinueFlag || OwnerScript->ExitFlag) return;
    }
}

TsqAssignmentStmt::~TsqAssignmentStmt() {
    delete Target;
    delete Source;
}

void TsqAssignmentStmt::ResolveOperands() {
    TargetItem = Target->Is<TsqVariableDesignator>() ? Target->LinkedItem : Target;
    TsqCustomVariable* single = Source->SingleOperand();
    SourceItem = single ? single : Source->Root;
    FPlainTarget = TargetItem->ReadOnly ? nullptr : PlainValue(TargetItem);
    FDirectSource = Source->Root->DirectValue();
    FNumberSource = Source->Root->MayBeNumber();
    FKind = CombineKind();
    const bool text = TargetItem->ClassType() == TsqStringVariable::StaticClass() && !TargetItem->ReadOnly;
    FJoin = text && FKind == opNone ? Source->AdditionTo(TargetItem) : nullptr;
}

Variant TsqAssignmentStmt::Combine(TsqOpKind kind, const Variant& current, const Variant& value) {
    switch (kind) {
        case opPlus:
            return AddScriptValues(current, value);
        case opMinus:
            return current - value;
        case opMul:
            return current * value;
        default:
            return current / value;
    }
}

// The source as a number where it may be one: read where it is stored when it is a constant or a plain
// variable.
inline bool TsqAssignmentStmt::SourceNumber(TsqNumber& number) const {
    if (!FNumberSource) return false;
    return FDirectSource ? number.Read(*FDirectSource) : Source->Root->NumberValue(number);
}

// s := s + x, s a text variable: x is added where s is stored rather than to a copy of s. x is computed
// first, so s is kept aside should computing x change it.
void TsqAssignmentStmt::JoinInPlace() {
    auto* variable = static_cast<TsqStringVariable*>(TargetItem);
    TsqStringVariable::TKeeper keeper;
    keeper.Outer = variable->Keepers;
    variable->Keepers = &keeper;
    Variant added;
    {
        TScopeExit release([&] { variable->Keepers = keeper.Outer; });
        added = FJoin->Right->GetValue();
    }
    const bool text = VarType(added) == varString;
    if (keeper.Kept || !(text || FJoin->StrCat)) {
        variable->SetValue(FJoin->Apply(keeper.Kept ? Variant(keeper.Text) : variable->GetValue(), added));
        return;
    }
    const String converted = text ? String() : added.AsString();  // "&" joins any value as text
    const String& tail = text ? added.RawString() : converted;
    CheckScriptTextLength(Int64(variable->StrValue.size()) + Int64(tail.size()));
    variable->BeforeChange();
    variable->StrValue.append(tail);
}

void TsqAssignmentStmt::Execute() {
    SignalLine();
    if (Stopped()) return;
    const TsqOpKind kind = FKind;
    TsqNumber number;
    if (kind == opNone) {
        if (FJoin)
            JoinInPlace();
        else if (FPlainTarget && SourceNumber(number))
            *FPlainTarget = number.ToVariant();
        else if (FPlainTarget)
            *FPlainTarget = SourceItem->GetValue();
        else
            TargetItem->SetValue(SourceItem->GetValue());
        return;
    }
    // Numbers are combined where they are stored; reading such a source changes nothing, so the order of
    // the reads does not matter.
    TsqNumber stored, operand;
    if (FPlainTarget && SourceNumber(operand) && stored.Read(*FPlainTarget) &&
        NumericOperation(kind, stored, operand, number)) {
        *FPlainTarget = number.ToVariant();
        return;
    }
    if (FPlainTarget && FDirectSource) {
        // A constant or a plain variable changes nothing when read: both are read where they are stored.
        *FPlainTarget = Combine(kind, *FPlainTarget, *FDirectSource);
        return;
    }
    // The target is read before the source, which may change it.
    Variant current = FPlainTarget ? *FPlainTarget : TargetItem->GetValue();
    Variant value = SourceItem->GetValue();
    Variant result;
    if (!NumericOperation(kind, current, value, result)) result = Combine(kind, current, value);
    if (FPlainTarget)
        *FPlainTarget = std::move(result);
    else
        TargetItem->SetValue(result);
}

TsqCallStmt::~TsqCallStmt() { delete Callee; }

void TsqCallStmt::Execute() {
    SignalLine();
    if (Stopped()) return;
    if (Modifier.empty()) {
        Callee->WantsResult = false;
        Callee->GetValue();
        return;
    }
    Variant value = Callee->GetValue();
    Callee->SetValue(Modifier == "+" ? value + Variant(Integer(1)) : value - Variant(Integer(1)));
}

TsqIfStmt::TsqIfStmt(TsqScript* ownerScript, const String& sourcePos, const String& unitName)
    : TsqStatement(ownerScript, sourcePos, unitName), ElseBranch(new TsqStatement(ownerScript, sourcePos, unitName)) {}

TsqIfStmt::~TsqIfStmt() {
    delete Condition;
    delete ElseBranch;
}

void TsqIfStmt::Execute() {
    SignalLine();
    if (Stopped()) return;
    if (Condition->Holds())
        TsqStatement::Execute();
    else
        ElseBranch->Execute();
}

TsqCaseSelector::~TsqCaseSelector() { delete Values; }

bool TsqCaseSelector::Matches(const Variant& value) const { return Values->Contains(value); }

TsqCaseStmt::TsqCaseStmt(TsqScript* ownerScript, const String& sourcePos, const String& unitName)
    : TsqStatement(ownerScript, sourcePos, unitName), ElseBranch(new TsqStatement(ownerScript, sourcePos, unitName)) {}

TsqCaseStmt::~TsqCaseStmt() {
    delete Selector;
    delete ElseBranch;
}

void TsqCaseStmt::Execute() {
    Variant value = Selector->GetValue();
    SignalLine();
    if (Stopped()) return;
    for (TObject* child : FItems) {
        auto* selector = static_cast<TsqCaseSelector*>(child);
        if (selector->Matches(value)) {
            selector->TsqStatement::Execute();
            return;
        }
    }
    ElseBranch->Execute();
}

TsqRepeatStmt::~TsqRepeatStmt() { delete Condition; }

void TsqRepeatStmt::Execute() {
    SignalLine();
    if (Stopped()) return;
    for (;;) {
        TsqStatement::Execute();
        if (TurnEnds()) break;
        OwnerScript->ContinueFlag = false;
        if (Condition->Holds() != Negate) break;
    }
    OwnerScript->BreakFlag = false;
}

TsqWhileStmt::~TsqWhileStmt() { delete Condition; }

void TsqWhileStmt::Execute() {
    SignalLine();
    if (Stopped()) return;
    while (Condition->Holds()) {
        TsqStatement::Execute();
        if (TurnEnds()) break;
        OwnerScript->ContinueFlag = false;
    }
    OwnerScript->BreakFlag = false;
}

TsqForStmt::~TsqForStmt() {
    delete FirstValue;
    delete LastValue;
}

void TsqForStmt::Execute() {
    Int64 first = FirstValue->GetValue().AsInteger();
    Int64 last = LastValue->GetValue().AsInteger();
    SignalLine();
    if (Stopped()) return;
    Int64 step = Downward ? -1 : 1;
    for (Int64 i = first; Downward ? i >= last : i <= last; i += step) {
        LoopVariable->ValueRef() = Integer(i);
        TsqStatement::Execute();
        if (TurnEnds()) break;
        OwnerScript->ContinueFlag = false;
    }
    OwnerScript->BreakFlag = false;
}

TsqVbForStmt::~TsqVbForStmt() {
    delete FirstValue;
    delete LastValue;
    delete StepValue;
}

void TsqVbForStmt::Execute() {
    Variant current = FirstValue->GetValue();
    Variant last = LastValue->GetValue();
    Variant step = StepValue ? StepValue->GetValue() : Variant(Integer(1));
    SignalLine();
    if (Stopped()) return;
    bool down = step < Variant(Integer(0));
    while (down ? current >= last : current <= last) {
        LoopVariable->ValueRef() = current;
        TsqStatement::Execute();
        if (TurnEnds()) break;
        OwnerScript->ContinueFlag = false;
        current = current + step;
    }
    OwnerScript->BreakFlag = false;
}

TsqCppForStmt::TsqCppForStmt(TsqScript* ownerScript, const String& sourcePos, const String& unitName)
    : TsqStatement(ownerScript, sourcePos, unitName),
      InitStmts(new TsqStatement(ownerScript, sourcePos, unitName)),
      StepStmts(new TsqStatement(ownerScript, sourcePos, unitName)) {}

TsqCppForStmt::~TsqCppForStmt() {
    delete InitStmts;
    delete Condition;
    delete StepStmts;
}

void TsqCppForStmt::Execute() {
    SignalLine();
    if (Stopped()) return;
    InitStmts->Execute();
    while (!Stopped() && Condition->Holds()) {
        TsqStatement::Execute();
        if (TurnEnds()) break;
        OwnerScript->ContinueFlag = false;
        StepStmts->Execute();
    }
    OwnerScript->BreakFlag = false;
}

TsqTryStmt::TsqTryStmt(TsqScript* ownerScript, const String& sourcePos, const String& unitName)
    : TsqStatement(ownerScript, sourcePos, unitName),
      HandlerStmts(new TsqStatement(ownerScript, sourcePos, unitName)) {}

TsqTryStmt::~TsqTryStmt() { delete HandlerStmts; }

// The finally part runs whole even when a break, continue or exit is on its way out; what it requests
// itself is kept as well.
void TsqTryStmt::RunFinally() {
    TsqScript& script = *OwnerScript;
    bool breaking = script.BreakFlag, continuing = script.ContinueFlag, exiting = script.ExitFlag;
    script.BreakFlag = script.ContinueFlag = script.ExitFlag = false;
    HandlerStmts->Execute();
    script.BreakFlag = script.BreakFlag || breaking;
    script.ContinueFlag = script.ContinueFlag || continuing;
    script.ExitFlag = script.ExitFlag || exiting;
}

void TsqTryStmt::Execute() {
    SignalLine();
    if (Stopped()) return;
    if (IsExcept) {
        // The handler runs outside the catch block, so an exception it raises leaves cleanly.
        String className, message;
        bool failed = false;
        try {
            TsqStatement::Execute();
        } catch (const EsqRunStopped&) {
            throw;  // a stop is no error of the script's to handle
        } catch (const Exception& error) {
            failed = true;
            className = error.ClassName();
            message = error.Message();
        }
        if (!failed) return;
        OwnerScript->AssignVariable("ExceptionClassName", className);
        OwnerScript->AssignVariable("ExceptionMessage", message);
        HandlerStmts->Execute();
        return;
    }
    try {
        TsqStatement::Execute();
    } catch (...) {
        RunFinally();
        throw;
    }
    RunFinally();
}

void TsqExitStmt::Execute() {
    SignalLine();
    OwnerScript->ExitFlag = true;
}

TsqWithStmt::~TsqWithStmt() { delete WithSource; }

void TsqWithStmt::Execute() {
    TsqStatement::Execute();
    WithVariable->SetValue(WithSource->GetValue());
}
