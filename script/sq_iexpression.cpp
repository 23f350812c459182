// sq_iexpression.cpp - operator-precedence insertion, type checking and evaluation of expressions; the
// designator chain walk and its specialised forms.
#include "script/sq_iexpression.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "script/sq_iilparser.h"
#include "script/sq_iinterpreter.h"
#include "script/sq_xml.h"

HX_CLASS_IMPL(TsqExpressionNode)
HX_CLASS_IMPL(TsqOperandNode)
HX_CLASS_IMPL(TsqDesignatorNode)
HX_CLASS_IMPL(TsqSetNode)
HX_CLASS_IMPL(TsqOperatorNode)
HX_CLASS_IMPL(TsqExpression)
HX_CLASS_IMPL(TsqSetExpression)
HX_CLASS_IMPL(TsqDesignatorItem)
HX_CLASS_IMPL(TsqDesignator)
HX_CLASS_IMPL(TsqVariableDesignator)
HX_CLASS_IMPL(TsqStringDesignator)
HX_CLASS_IMPL(TsqArrayDesignator)

namespace {

bool IsComparison(TsqOpKind kind) { return kind >= opGreat && kind <= opEq; }

// Whether an operator may take a left operand of this type code.
bool OperatorAllowed(Byte leftCode, TsqOpKind kind) {
    switch (leftCode) {
        case sqBoolean:
            return kind == opNonEq || kind == opEq || kind == opOr || kind == opXor || kind == opAnd || kind == opNot;
        case sqChar:
        case sqString:
            return IsComparison(kind) || kind == opPlus || kind == opIn;
        case sqClass:
        case sqArray:
            return kind == opNonEq || kind == opEq;
        default:
            return true;
    }
}

Variant Arithmetic(TsqOpKind kind, const Variant& left, const Variant& right) {
    switch (kind) {
        case opMinus:
            return left - right;
        case opOr:
            return left | right;
        case opXor:
            return left ^ right;
        case opMul:
            return left * right;
        case opDivFloat:
            return left / right;
        case opDivInt:
            return VarIntDiv(left, right);
        case opMod:
            return left % right;
        case opAnd:
            return left & right;
        case opShl:
            return left << right;
        case opShr:
            return left >> right;
        default:
            return left + right;
    }
}

// A designator node over a plain variable designator of that variable.
bool IsVariableNode(TsqExpressionNode* node, TsqCustomVariable* variable) {
    auto* designatorNode = dynamic_cast<TsqDesignatorNode*>(node);
    return designatorNode && designatorNode->NodeDesignator->Is<TsqVariableDesignator>() &&
           designatorNode->NodeDesignator->LinkedItem == variable;
}

// The first operator of the chain that ends at top: down the left operands while link gives an operator.
template <typename Link>
TsqOperatorNode* ChainBottom(TsqOperatorNode* top, Link link) {
    while (TsqOperatorNode* next = link(top->Left))
        top = next;
    return top;
}

// Takes step on each operator from bottom up to top, each the left operand of the next; false once a step
// is false.
template <typename Step>
bool UpTheChain(TsqOperatorNode* bottom, const TsqOperatorNode* top, Step step) {
    for (TsqOperatorNode* node = bottom;; node = static_cast<TsqOperatorNode*>(node->ParentNode)) {
        if (!step(node)) return false;
        if (node == top) return true;
    }
}

}  // namespace

// Nodes

// The subtrees go through a list of their own rather than recursion: a flat chain is as deep as it is long.
TsqExpressionNode::~TsqExpressionNode() {
    std::vector<TsqExpressionNode*> pending;
    auto takeChildren = [&pending](TsqExpressionNode* node) {
        for (TsqExpressionNode** child : {&node->Left, &node->Right}) {
            if (*child) pending.push_back(std::exchange(*child, nullptr));
        }
    };
    takeChildren(this);
    while (!pending.empty()) {
        TsqExpressionNode* node = pending.back();
        pending.pop_back();
        takeChildren(node);
        delete node;
    }
}

void TsqExpressionNode::AttachChild(TsqExpressionNode* node) {
    if (!Left)
        Left = node;
    else if (!Right)
        Right = node;
    else
        throw Exception(SIncompatibleTypes);  // a token sequence no grammar makes
    node->ParentNode = this;
}

void TsqExpressionNode::DetachChild(TsqExpressionNode* node) {
    if (Left == node)
        Left = nullptr;
    else if (Right == node)
        Right = nullptr;
}

TsqOperandNode::TsqOperandNode(const Variant& value) {
    Value = value;
    switch (VarType(value)) {
        case varBoolean:
            TypeCode = sqBoolean;
            break;
        case varSingle:
        case varDouble:
        case varCurrency:
            TypeCode = sqFloat;
            break;
        case varOleStr:
        case varString:
            TypeCode = sqString;
            break;
        default:
            TypeCode = sqInteger;
    }
}

bool TsqOperandNode::NumberValue(TsqNumber& number) { return number.Read(Value); }

TsqDesignatorNode::TsqDesignatorNode(TsqDesignator* designator)
    : NodeDesignator(designator),
      ValueSource(designator->Is<TsqVariableDesignator>() ? designator->LinkedItem : designator),
      FDirect(PlainValue(ValueSource)) {
    TypeCode = designator->TypeCode;
    TypeName = designator->TypeName;
}

TsqDesignatorNode::~TsqDesignatorNode() { delete NodeDesignator; }

Variant TsqDesignatorNode::GetValue() { return ValueSource->GetValue(); }

bool TsqDesignatorNode::NumberValue(TsqNumber& number) { return FDirect && number.Read(*FDirect); }

TsqSetNode::TsqSetNode(TsqSetExpression* setExpr) : SetExpr(setExpr) { TypeCode = sqVariant; }

TsqSetNode::~TsqSetNode() { delete SetExpr; }

Variant TsqSetNode::GetValue() { return SetExpr->GetValue(); }

Integer TsqOperatorNode::OperatorPriority() const {
    switch (OpKind) {
        case opNone:
            return 7;
        case opLeftBracket:
            return 6;
        case opRightBracket:
            return 5;
        case opPlus:
        case opMinus:
        case opOr:
        case opXor:
            return 3;
        case opMul:
        case opDivFloat:
        case opDivInt:
        case opMod:
        case opAnd:
        case opShl:
        case opShr:
            return 2;
        case opNot:
        case opUnMinus:
            return 1;
        default:
            return 4;  // comparisons, IN and IS
    }
}

// Out of line: NumberValue, the hot path, calls it once per operator and must stay small.
[[gnu::noinline]] void TsqOperatorNode::FindNumberForms() {
    auto unknown = [](TsqExpressionNode* node) {
        auto* op = dynamic_cast<TsqOperatorNode*>(node);
        return op && op->FNumberForm == nfUnknown ? op : nullptr;
    };
    UpTheChain(ChainBottom(this, unknown), this, [](TsqOperatorNode* node) {
        node->FindNumberForm();
        return true;
    });
}

// Operators of numbers chained beyond this count compute their numbers by a loop rather than by recursion.
constexpr Integer kLongNumberChain = 16;

void TsqOperatorNode::FindNumberForm() {
    // Binary operators only; the text join of "&" and the logical ones keep their own rules.
    const bool numeric = OpKind >= opGreat && OpKind <= opMod && OpKind != opOr && OpKind != opXor && !StrCat;
    FNumberForm = numeric && Left->MayBeNumber() && Right->MayBeNumber() ? nfNumbers : nfNone;
    if (FNumberForm == nfNone) return;
    FDirectLeft = Left->DirectValue();
    FDirectRight = Right->DirectValue();
    FNumberChain = FDirectLeft ? 1 : static_cast<TsqOperatorNode*>(Left)->FNumberChain + 1;
    FNumberOperation = FNumberChain > kLongNumberChain ? &NumberOfChain : NumberOperationOf(OpKind);
}

// An operand that may be a number is stored as it stands or is another such operator, whose number form is
// known by then: read in place, or computed by that operator's own operation.
inline bool TsqOperatorNode::OperandNumber(TsqExpressionNode* operand, const Variant* direct, TsqNumber& number) {
    if (direct) return number.Read(*direct);
    auto* node = static_cast<TsqOperatorNode*>(operand);
    return node->FNumberOperation(node, number);
}

template <TsqOpKind Kind>
bool TsqOperatorNode::NumberOf(TsqOperatorNode* node, TsqNumber& number) {
    TsqNumber left, right;
    return OperandNumber(node->Left, node->FDirectLeft, left) &&
           OperandNumber(node->Right, node->FDirectRight, right) && NumericOperation(Kind, left, right, number);
}

// A left operand that is not stored as it stands is an operator of numbers in turn: the chain goes down to
// the operator whose left operand is stored, and its numbers come up from there.
bool TsqOperatorNode::NumberOfChain(TsqOperatorNode* node, TsqNumber& number) {
    TsqOperatorNode* bottom = ChainBottom(node, [](TsqExpressionNode* left) {
        return left->DirectValue() ? nullptr : static_cast<TsqOperatorNode*>(left);
    });
    if (!number.Read(*bottom->FDirectLeft)) return false;
    return UpTheChain(bottom, node, [&number](TsqOperatorNode* op) {
        const TsqNumber left = number;
        TsqNumber right;
        return OperandNumber(op->Right, op->FDirectRight, right) && NumericOperation(op->OpKind, left, right, number);
    });
}

// The operation of each binary operator FindNumberForm counts as numeric, from opGreat to opMod (opOr and
// opXor are not among them).
TsqOperatorNode::TNumberOperation TsqOperatorNode::NumberOperationOf(TsqOpKind kind) {
    static constexpr TNumberOperation kOperations[] = {&NumberOf<opGreat>,
                                                       &NumberOf<opLess>,
                                                       &NumberOf<opLessEq>,
                                                       &NumberOf<opGreatEq>,
                                                       &NumberOf<opNonEq>,
                                                       &NumberOf<opEq>,
                                                       &NumberOf<opPlus>,
                                                       &NumberOf<opMinus>,
                                                       nullptr,
                                                       nullptr,
                                                       &NumberOf<opMul>,
                                                       &NumberOf<opDivFloat>,
                                                       &NumberOf<opDivInt>,
                                                       &NumberOf<opMod>};
    static_assert(std::size(kOperations) == opMod - opGreat + 1 && opOr == opGreat + 8 && opXor == opGreat + 9);
    return kOperations[kind - opGreat];
}

bool TsqOperatorNode::MayBeNumber() {
    if (FNumberForm == nfUnknown) FindNumberForms();
    return FNumberForm == nfNumbers;
}

bool TsqOperatorNode::NumberValue(TsqNumber& number) {
    if (FNumberForm != nfNumbers && !MayBeNumber()) return false;
    return FNumberOperation(this, number);
}

Variant TsqOperatorNode::GetValue() {
    TsqNumber number;
    if (NumberValue(number)) return number.ToVariant();
    return Evaluate();
}

Variant TsqOperatorNode::Evaluate() {
    switch (OpKind) {
        case opNone:
            return Left ? Left->GetValue() : Null;
        case opNot:
            return ~Left->GetValue();
        case opUnMinus:
            return -Left->GetValue();
        case opIn:
            return In();
        case opIs:
            return Is();
        default:
            return Left->CombiningOperator() ? EvaluateChain() : Combine(Left->GetValue());
    }
}

Variant TsqOperatorNode::EvaluateChain() {
    TsqOperatorNode* bottom = ChainBottom(this, [](TsqExpressionNode* left) { return left->CombiningOperator(); });
    Variant value = bottom->Left->GetValue();
    UpTheChain(bottom, this, [&value](TsqOperatorNode* op) {
        value = op->Combine(value);
        return true;
    });
    return value;
}

// Left is evaluated before Right; OR and AND of two truth values evaluate Right only when Left does not
// decide.
Variant TsqOperatorNode::Combine(const Variant& left) {
    if ((OpKind == opOr || OpKind == opAnd) && BothBoolean)
        return left.AsBoolean() == (OpKind == opOr) ? left : Right->GetValue();
    return Apply(left, Right->GetValue());
}

Variant TsqOperatorNode::Apply(const Variant& left, const Variant& right) const {
    Variant result;
    if (!StrCat && NumericOperation(OpKind, left, right, result)) return result;
    switch (OpKind) {
        case opGreat:
            return left > right;
        case opLess:
            return left < right;
        case opLessEq:
            return left <= right;
        case opGreatEq:
            return left >= right;
        case opNonEq:
            return left != right;
        case opEq:
            return left == right;
        case opPlus:
            if (StrCat && VarType(left) == varString) return JoinScriptTexts(left.RawString(), right.AsString());
            return AddScriptValues(left, right);
        default:
            return Arithmetic(OpKind, left, right);
    }
}

Variant TsqOperatorNode::In() {
    if (auto* setNode = dynamic_cast<TsqSetNode*>(Right)) return setNode->SetExpr->Contains(Left->GetValue());
    Variant set = Right->GetValue();
    Variant value = Left->GetValue();
    Integer high = VarArrayHighBound(set, 1);
    for (Integer i = VarArrayLowBound(set, 1); i <= high; ++i) {
        Variant item = VarArrayGet(set, {i});
        if (i + 2 <= high && VarIsNull(VarArrayGet(set, {i + 1}))) {
            if (value >= item && value <= VarArrayGet(set, {i + 2})) return true;
            i += 2;
        } else if (value == item) {
            return true;
        }
    }
    return false;
}

Variant TsqOperatorNode::Is() {
    Variant value = Left->GetValue();
    auto* classNode = dynamic_cast<TsqDesignatorNode*>(Right);
    TObject* object = VariantToObject(value);
    if (!object || !classNode) return false;
    TClass classRef = ClassReferenceOf(classNode->NodeDesignator->GetDesignatorItem(0)->Target);
    return classRef && object->InheritsFrom(classRef);
}

TsqOperatorNode* CreateOperatorNode(const String& text) {
    static const std::pair<const char*, TsqOpKind> kinds[] = {
        {" ", opNone},         {">", opGreat}, {"<", opLess},          {"<=", opLessEq},   {">=", opGreatEq},
        {"<>", opNonEq},       {"=", opEq},    {"+", opPlus},          {"STRCAT", opPlus}, {"-", opMinus},
        {"OR", opOr},          {"XOR", opXor}, {"*", opMul},           {"/", opDivFloat},  {"DIV", opDivInt},
        {"MOD", opMod},        {"AND", opAnd}, {"SHL", opShl},         {"SHR", opShr},     {"(", opLeftBracket},
        {")", opRightBracket}, {"NOT", opNot}, {"UNMINUS", opUnMinus}, {"IN", opIn},       {"IS", opIs}};
    String upper = AnsiUpperCase(text);
    for (auto [name, kind] : kinds)
        if (upper == name) return new TsqOperatorNode(kind, upper == "STRCAT");
    return nullptr;
}

// TsqExpression

TsqExpression::TsqExpression(TsqScript* script)
    : TsqCustomExpression("", "", sqInteger),
      Current(new TsqOperatorNode(opNone, false)),
      Root(Current),
      OwnerScript(script) {}

TsqExpression::~TsqExpression() { delete Root; }

void TsqExpression::AddNode(TsqExpressionNode* node) {
    try {
        Current->AttachChild(node);
    } catch (...) {
        delete node;
        throw;
    }
    Current = node;
}

void TsqExpression::AddConstant(const Variant& value) {
    auto* node = new TsqOperandNode(value);
    node->SourcePos = SourcePos;
    AddNode(node);
}

void TsqExpression::AddDesignator(TsqDesignator* designator) {
    auto* node = new TsqDesignatorNode(designator);
    node->SourcePos = SourcePos;
    AddNode(node);
}

void TsqExpression::AddSet(TsqSetExpression* setExpr) {
    auto* node = new TsqSetNode(setExpr);
    node->SourcePos = SourcePos;
    AddNode(node);
}

void TsqExpression::AddOperator(const String& text) {
    TsqOperatorNode* node = CreateOperatorNode(text);
    if (!node) return;
    node->SourcePos = SourcePos;
    if (text == "(" || text == "unminus" || text == "not") {
        AddNode(node);
        return;
    }
    if (node->OpKind == opRightBracket) {
        TsqExpressionNode* open = Current;
        while (open && node->OperatorPriority() >= open->OperatorPriority())
            open = open->ParentNode;
        delete node;
        auto* bracket = dynamic_cast<TsqOperatorNode*>(open);
        if (!bracket || bracket->OpKind != opLeftBracket) return;  // unbalanced: nothing to close
        TsqExpressionNode* parent = bracket->ParentNode;
        TsqExpressionNode* inner = bracket->Left;
        bracket->Left = nullptr;
        parent->DetachChild(bracket);
        delete bracket;
        if (inner) parent->AttachChild(inner);
        Current = inner ? inner : parent;
        return;
    }
    if (Current == Root) {
        AddNode(node);
        return;
    }
    TsqExpressionNode* displaced = nullptr;
    TsqExpressionNode* reached = Current;
    auto* currentOp = dynamic_cast<TsqOperatorNode*>(Current);
    if (!currentOp || currentOp->OpKind != opLeftBracket) {
        displaced = Current;
        reached = Current->ParentNode;
    }
    while (node->OperatorPriority() >= reached->OperatorPriority()) {
        displaced = reached;
        reached = reached->ParentNode;
    }
    if (displaced) reached->DetachChild(displaced);
    reached->AttachChild(node);
    if (displaced) node->AttachChild(displaced);
    Current = node;
}

namespace {

// The type record of an operand whose type is settled; a missing operand is a Variant.
TsqTypeRecord RecordOf(const TsqExpressionNode* node) {
    return node ? TsqTypeRecord(node->TypeCode, node->TypeName) : TsqTypeRecord(sqVariant, "");
}

// The result type of an operator over operands of these types; false when it refuses them.
bool ResultType(TsqOperatorNode* op, const TsqTypeRecord& left, const TsqTypeRecord& right, TsqScript* script) {
    op->BothBoolean = left.Code == sqBoolean && right.Code == sqBoolean;
    TsqTypeRecord result = left;
    const bool classTest = op->OpKind == opIs && left.Code == sqClass && right.Code == sqClass;
    const bool accepted =
        classTest || (AreTypesCompatible(left, right, script) && OperatorAllowed(left.Code, op->OpKind));
    const bool floatResult = (left.Code == sqInteger && right.Code == sqFloat) ||
                             (left.Code == sqFloat && right.Code == sqInteger) ||
                             (op->OpKind == opDivFloat && left.Code == sqInteger && right.Code == sqInteger);
    if (accepted && (IsComparison(op->OpKind) || op->OpKind == opIn || op->OpKind == opIs))
        result = {sqBoolean, ""};
    else if (accepted && floatResult)
        result = {sqFloat, ""};
    op->TypeCode = result.Code;
    op->TypeName = result.Name;
    return accepted;
}

// Visits every node of the tree, operands before their operator and the left before the right, from a list
// of its own rather than by recursion.
template <typename Visit>
void VisitOperandsFirst(TsqExpressionNode* root, Visit visit) {
    std::vector<std::pair<TsqExpressionNode*, bool>> pending{{root, false}};  // a node, its operands visited
    while (!pending.empty()) {
        auto [node, operandsVisited] = pending.back();
        pending.pop_back();
        if (operandsVisited) {
            visit(node);
            continue;
        }
        pending.emplace_back(node, true);
        for (TsqExpressionNode* operand : {node->Right, node->Left})
            if (operand) pending.emplace_back(operand, false);
    }
}

}  // namespace

String TsqExpression::SettleTypes() {
    String errorPos;
    VisitOperandsFirst(Root, [&](TsqExpressionNode* node) {
        auto* op = dynamic_cast<TsqOperatorNode*>(node);
        if (op && !ResultType(op, RecordOf(op->Left), RecordOf(op->Right), OwnerScript) && errorPos.empty())
            errorPos = op->SourcePos;
    });
    return errorPos;
}

String TsqExpression::Finish() {
    TsqExpressionNode* real = Root->Left;
    if (real) Root->DetachChild(real);
    delete Root;
    Root = Current = real ? real : new TsqOperandNode(Null);
    Root->ParentNode = nullptr;
    String errorPos = SettleTypes();
    TypeCode = Root->TypeCode;
    TypeName = RecordOf(Root).Name;
    auto* designatorNode = dynamic_cast<TsqDesignatorNode*>(Root);
    ReadOnly = !designatorNode || designatorNode->NodeDesignator->ReadOnly;
    return errorPos;
}

namespace {

// The first operator, in the order of the text, that lacks an operand; from a list rather than by recursion.
String FirstIncompleteOperator(const TsqExpressionNode* root) {
    std::vector<const TsqExpressionNode*> pending{root};
    while (!pending.empty()) {
        auto* op = dynamic_cast<const TsqOperatorNode*>(pending.back());
        pending.pop_back();
        if (!op) continue;
        const bool unary = op->OpKind == opNot || op->OpKind == opUnMinus;
        const bool bracket = op->OpKind == opLeftBracket || op->OpKind == opRightBracket || op->OpKind == opNone;
        if (bracket || !op->Left || (!unary && !op->Right))
            return op->SourcePos.empty() ? String("1:1") : op->SourcePos;
        pending.push_back(op->Right);
        pending.push_back(op->Left);
    }
    return "";
}

}  // namespace

String TsqExpression::MissingOperandPos() const { return FirstIncompleteOperator(Root); }

void TsqExpression::SetValue(const Variant& value) {
    if (!ReadOnly) static_cast<TsqDesignatorNode*>(Root)->NodeDesignator->SetValue(value);
}

TsqOperatorNode* TsqExpression::AdditionTo(TsqCustomVariable* variable) const {
    auto* op = dynamic_cast<TsqOperatorNode*>(Root);
    return op && op->OpKind == opPlus && IsVariableNode(op->Left, variable) ? op : nullptr;
}

TsqCustomVariable* TsqExpression::SingleOperand() const {
    if (auto* designatorNode = dynamic_cast<TsqDesignatorNode*>(Root)) return designatorNode->ValueSource;
    if (dynamic_cast<TsqOperandNode*>(Root)) return Root;
    return nullptr;
}

String TsqExpression::ExtractCompoundOperator(TsqDesignator* target) {
    auto* op = dynamic_cast<TsqOperatorNode*>(Root);
    // Joining text (BasicScript's "&") is no addition: s = s & 2 must give "12", not 3.
    if (!target->Is<TsqVariableDesignator>() || !op || op->StrCat) return " ";
    static const std::pair<TsqOpKind, const char*> compound[] = {
        {opPlus, "+"}, {opMinus, "-"}, {opMul, "*"}, {opDivFloat, "/"}};
    auto found = std::find_if(std::begin(compound), std::end(compound), [&](auto& c) { return c.first == op->OpKind; });
    if (found == std::end(compound)) return " ";
    TsqCustomVariable* variable = target->LinkedItem;
    // Text is left alone: joining in place gains nothing and the plain form keeps the text rules.
    bool text = variable->TypeCode == sqString || variable->TypeCode == sqChar;
    TsqExpressionNode* keep = nullptr;
    if (!text && IsVariableNode(op->Left, variable)) {
        keep = op->Right;
    } else if (!text && variable->TypeCode != sqVariant && (op->OpKind == opPlus || op->OpKind == opMul) &&
               IsVariableNode(op->Right, variable)) {
        keep = op->Left;
    }
    if (!keep) return " ";
    op->DetachChild(keep);
    delete op;
    Root = Current = keep;
    keep->ParentNode = nullptr;
    return found->second;
}

// TsqSetExpression

bool TsqSetExpression::Contains(const Variant& value) {
    Integer count = GetCount();
    for (Integer i = 0; i < count; ++i) {
        auto* item = static_cast<TsqCustomVariable*>(GetItem(i));
        if (i + 2 < count && !GetItem(i + 1)) {
            auto* high = static_cast<TsqCustomVariable*>(GetItem(i + 2));
            if (value >= item->GetValue() && value <= high->GetValue()) return true;
            i += 2;
        } else if (item && value == item->GetValue()) {
            return true;
        }
    }
    return false;
}

// Arrays among the items nest in the array made: it counts their elements and depth as its own.
Variant TsqSetExpression::GetValue() {
    Variant array = VarArrayCreate({0, GetCount() - 1}, varVariant);
    TsqArraySize size{GetCount(), 1};
    for (Integer i = 0; i < GetCount(); ++i) {
        auto* item = static_cast<TsqCustomVariable*>(GetItem(i));
        const Variant value = item ? item->GetValue() : Null;
        const TsqArraySize nested = ScriptArraySize(value);
        size.Elements += nested.Elements;
        size.Depth = std::max(size.Depth, nested.Depth + 1);
        CheckScriptArray(size.Elements, size.Depth);
        VarArrayPut(array, value, {i});
    }
    return array;
}

// TsqDesignator

TsqDesignator::~TsqDesignator() { delete PendingTree; }

TsqDesignatorItem* TsqDesignator::AddItem() {
    auto* item = new TsqDesignatorItem;
    Add(item);
    return item;
}

void TsqDesignator::Classify() {
    Integer count = GetCount();
    TsqCustomVariable* last = GetDesignatorItem(count - 1)->Target;
    TypeCode = last->TypeCode;
    TypeName = last->TypeName;
    if (TypeCode == sqConstructor) {
        TypeCode = sqClass;
        TypeName = count > 1 ? GetDesignatorItem(count - 2)->Target->TypeName : String();
    }
    ReadOnly = last->ReadOnly;
    TsqCustomVariable* first = GetDesignatorItem(0)->Target;
    Kind = dkGeneral;
    if (count == 1 && (first->Is<TsqVariable>() || first->Is<TsqParamItem>())) {
        Kind = dkVariable;
        LinkedItem = first;
    } else if (count == 2 && first->Is<TsqStringVariable>() && GetDesignatorItem(1)->GetCount() > 0) {
        Kind = dkStringChar;
        LinkedItem = first;
        IndexSource = GetDesignatorItem(1)->Argument(0);
    } else if (count == 2 && first->Is<TsqVariable>() && first->TypeCode == sqArray) {
        Kind = dkArrayElement;
        LinkedItem = first;
        IndexSource = first->LinkedItem;
        IndexItem = GetDesignatorItem(1);
    }
}

void TsqDesignator::TakeOver(TsqDesignator* other) {
    FItems.swap(other->FItems);
    Kind = other->Kind;
    IndexSource = other->IndexSource;
    IndexItem = other->IndexItem;
    TypeCode = other->TypeCode;
    TypeName = other->TypeName;
    ReadOnly = other->ReadOnly;
    LinkedItem = other->LinkedItem;
}

Variant TsqDesignator::GetValue() {
    BuildPending();
    return Evaluate(nullptr);
}

void TsqDesignator::SetValue(const Variant& value) {
    BuildPending();
    Evaluate(&value);
}

void TsqDesignator::BuildFromPendingTree() {
    std::unique_ptr<TsqXMLItem> tree(PendingTree);
    PendingTree = nullptr;
    TsqILParser parser(OwnScript);
    parser.ResolvingAtRunTime = true;
    std::unique_ptr<TsqDesignator> built(parser.MakeDesignator(tree.get(), OwnScript, TsqILParser::dmOrdinary));
    TakeOver(built.get());
}

Variant TsqDesignator::Evaluate(const Variant* assigned) {
    TsqCustomVariable* prev = nullptr;
    Integer count = GetCount();
    if (count == 1) return EvaluatePart(GetDesignatorItem(0), true, assigned, prev, Variant(Null));
    Variant acc = Null;
    for (Integer i = 0; i < count; ++i)
        acc = EvaluatePart(GetDesignatorItem(i), i == count - 1, assigned, prev, std::move(acc));
    return acc;
}

// Computes every argument first, then hands them to the parameters, so an argument that calls the same
// routine cannot disturb parameters already set.
void TsqDesignator::PassArguments(TsqDesignatorItem* part, TsqCustomVariable* target) {
    Integer count = std::min(target->GetCount(), part->GetCount());
    if (count == 0) return;
    if (count == 1) {  // the common case: nothing to keep apart
        TsqExpression* argument = part->Argument(0);
        TsqParamItem* param = target->GetParam(0);
        const Variant* direct = target->MacroCall ? nullptr : argument->Root->DirectValue();
        if (direct)
            param->SetValue(*direct);
        else if (Variant* plain = target->MacroCall || param->ReadOnly ? nullptr : PlainValue(param))
            *plain = argument->GetValue();  // taken over, not copied: a text argument costs one copy
        else
            param->SetValue(target->MacroCall ? Variant(argument->SourceText) : argument->GetValue());
        return;
    }
    const Integer kInline = 4;
    Variant inlineArgs[kInline];
    std::vector<Variant> heapArgs(size_t(count > kInline ? count : 0));
    Variant* args = count > kInline ? heapArgs.data() : inlineArgs;
    for (Integer j = 0; j < count; ++j)
        args[j] = target->MacroCall ? Variant(part->Argument(j)->SourceText) : part->Argument(j)->GetValue();
    for (Integer j = 0; j < count; ++j)
        target->GetParam(j)->SetValue(args[j]);
}

// The values the call left in its var parameters, in parameter order (an empty slot for the others).
std::vector<Variant> TsqDesignator::VarResults(TsqDesignatorItem* part, TsqCustomVariable* target) {
    Integer count = std::min(target->GetCount(), part->GetCount());
    std::vector<Variant> results(static_cast<size_t>(count));
    for (Integer j = 0; j < count; ++j)
        if (target->GetParam(j)->ByReference) results[size_t(j)] = target->GetParam(j)->GetValue();
    return results;
}

// Hands the values of var parameters back to their arguments: the values taken, or else those the
// parameters hold.
void TsqDesignator::PassBack(TsqDesignatorItem* part, TsqCustomVariable* target, const std::vector<Variant>* taken) {
    Integer count = std::min(target->GetCount(), part->GetCount());
    for (Integer j = 0; j < count; ++j)
        if (target->GetParam(j)->ByReference)
            part->Argument(j)->SetValue(taken ? (*taken)[size_t(j)] : target->GetParam(j)->GetValue());
}

// Gives the part its arguments and its instance, then reads it, or assigns it when it is the last part of
// an assignment.
inline Variant TsqDesignator::CallPart(TsqDesignatorItem* part,
                                       bool last,
                                       const Variant* assigned,
                                       TsqCustomVariable*& prev,
                                       Variant&& acc) {
    TsqCustomVariable* target = part->Target;
    PassArguments(part, target);
    if (part->TargetKind == TsqDesignatorItem::tkMember) {
        auto* member = static_cast<TsqCustomHelper*>(target);
        member->ParentItem = prev;
        member->InstanceValue = std::move(acc);
        member->CallScript = OwnScript;
    }
    prev = target;
    if (last && assigned) {
        target->SetValue(*assigned);
        return Variant();
    }
    target->WantsResult = last ? WantsResult : true;
    return target->GetValue();
}

Variant TsqDesignator::EvaluatePart(TsqDesignatorItem* part,
                                    bool last,
                                    const Variant* assigned,
                                    TsqCustomVariable*& prev,
                                    Variant&& acc) {
    TsqCustomVariable* target = part->Target;
    if (part->TargetKind == TsqDesignatorItem::tkUnresolved) {
        part->TargetKind = target->Is<TsqDesignator>()     ? TsqDesignatorItem::tkStored
                           : target->Is<TsqProcVariable>() ? TsqDesignatorItem::tkProcedure
                           : target->Is<TsqCustomHelper>() ? TsqDesignatorItem::tkMember
                                                           : TsqDesignatorItem::tkPlain;
        Integer passed = std::min(target->GetCount(), part->GetCount());
        for (Integer j = 0; j < passed; ++j)
            part->PassesBack = part->PassesBack || target->GetParam(j)->ByReference;
    }
    if (part->TargetKind == TsqDesignatorItem::tkStored) {
        prev = target;
        return target->GetValue();
    }
    if (part->TargetKind == TsqDesignatorItem::tkProcedure && static_cast<TsqProcVariable*>(target)->Active)
        return EvaluateRecursiveCall(part, last, assigned, prev, std::move(acc));
    Variant result = CallPart(part, last, assigned, prev, std::move(acc));
    if (part->PassesBack) PassBack(part, target, nullptr);
    return result;
}

// A recursive call overwrites the one set of locals: the caller's values are kept and come back after the
// call, also when it raises. They come back before the var arguments receive what the call left, since an
// argument may be one of them (or index an array by one).
Variant TsqDesignator::EvaluateRecursiveCall(TsqDesignatorItem* part,
                                             bool last,
                                             const Variant* assigned,
                                             TsqCustomVariable*& prev,
                                             Variant&& acc) {
    TsqCustomVariable* target = part->Target;
    std::vector<std::pair<TsqCustomVariable*, Variant>> saved;
    TsqScript* local = static_cast<TsqProcVariable*>(target)->LocalScript;
    for (Integer i = 0; i < local->ItemCount(); ++i) {
        TObject* entry = local->ItemAt(i);
        if (entry->Is<TsqVariable>() || entry->Is<TsqParamItem>()) {
            auto* variable = static_cast<TsqCustomVariable*>(entry);
            saved.emplace_back(variable, variable->GetValue());
        }
    }
    auto restore = [&] {
        for (auto& [variable, value] : saved)
            variable->SetValue(value);
    };
    Variant result;
    std::vector<Variant> taken;
    try {
        result = CallPart(part, last, assigned, prev, std::move(acc));
        if (part->PassesBack) taken = VarResults(part, target);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    if (part->PassesBack) PassBack(part, target, &taken);
    return result;
}

// Specialised designators

Variant TsqStringDesignator::GetValue() {
    const String& text = static_cast<TsqStringVariable*>(LinkedItem)->StrValue;
    Integer index = IndexSource->GetValue().AsInteger();
    if (index < 1 || size_t(index) > text.size())
        throw EVariantError("String index " + std::to_string(index) + " out of range");
    return String(1, text[size_t(index - 1)]);
}

void TsqStringDesignator::SetValue(const Variant& value) {
    auto* variable = static_cast<TsqStringVariable*>(LinkedItem);
    String& text = variable->StrValue;
    Integer index = IndexSource->GetValue().AsInteger();
    if (index < 1 || size_t(index) > text.size())
        throw EVariantError("String index " + std::to_string(index) + " out of range");
    String character = value.AsString();
    variable->BeforeChange();
    text[size_t(index - 1)] = character.empty() ? '\0' : character[0];
}

void TsqArrayDesignator::PrepareMember() {
    auto* member = static_cast<TsqArrayHelper*>(IndexSource);
    member->ParentItem = LinkedItem;
    for (Integer j = 0; j < IndexItem->GetCount() && j < member->GetCount(); ++j)
        member->GetParam(j)->SetValue(IndexItem->Argument(j)->GetValue());
}

Variant TsqArrayDesignator::GetValue() {
    PrepareMember();
    return IndexSource->GetValue();
}

void TsqArrayDesignator::SetValue(const Variant& value) {
    PrepareMember();
    IndexSource->SetValue(value);
}
