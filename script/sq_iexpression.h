// sq_iexpression.h - expressions and designators. An expression is a tree of operand and operator
// nodes built left to right by operator-precedence insertion; a designator is a name with its members,
// indexes and call arguments, evaluated as a chain. Building them from the program tree is the builder's
// (sq_iilparser); the items they refer to are in sq_itools.
#pragma once

#include "platform/rtl/System.h"
#include "script/sq_itools.h"

class TsqXMLItem;
class TsqDesignator;
class TsqSetExpression;
class TsqOperatorNode;
struct TsqNumber;

class TsqExpressionNode : public TsqCustomVariable {
    HX_CLASS(TsqExpressionNode, TsqCustomVariable)
public:
    TsqExpressionNode() : TsqCustomVariable("", "", sqInteger) {}
    ~TsqExpressionNode() override;
    virtual Integer OperatorPriority() const = 0;
    // The node's value where it is stored as it stands (a constant or a plain variable), read without a copy.
    virtual const Variant* DirectValue() const { return nullptr; }
    // The node's value where it is a 32-bit integer, a double or a truth value and reading it changes
    // nothing: a constant, a plain variable, or an operator over such values. False otherwise, having run
    // nothing, so that GetValue still gives the value (or raises) as if this had not been asked.
    virtual bool NumberValue(TsqNumber& number) { return false; }
    // Whether NumberValue may give a value at all; once the tree is complete.
    virtual bool MayBeNumber() { return false; }
    // The node as an operator that takes its left operand's value and then applies itself with its right
    // one's (every binary operator but IN and IS: such operators chain), or none.
    virtual TsqOperatorNode* CombiningOperator() { return nullptr; }
    void AttachChild(TsqExpressionNode* node);
    void DetachChild(TsqExpressionNode* node);

    TsqExpressionNode* Left = nullptr;
    TsqExpressionNode* Right = nullptr;
    TsqExpressionNode* ParentNode = nullptr;
};

class TsqOperandNode : public TsqExpressionNode {
    HX_CLASS(TsqOperandNode, TsqExpressionNode)
public:
    TsqOperandNode() = default;
    explicit TsqOperandNode(const Variant& value);
    Integer OperatorPriority() const override { return 0; }
    Variant GetValue() override { return Value; }
    const Variant* DirectValue() const override { return &Value; }
    bool NumberValue(TsqNumber& number) override;
    bool MayBeNumber() override { return true; }
};

class TsqDesignatorNode : public TsqOperandNode {
    HX_CLASS(TsqDesignatorNode, TsqOperandNode)
public:
    explicit TsqDesignatorNode(TsqDesignator* designator);
    ~TsqDesignatorNode() override;
    Variant GetValue() override;
    const Variant* DirectValue() const override { return FDirect; }
    bool NumberValue(TsqNumber& number) override;
    bool MayBeNumber() override { return FDirect; }

    TsqDesignator* NodeDesignator;
    TsqCustomVariable* ValueSource;

private:
    const Variant* FDirect;
};

class TsqSetNode : public TsqOperandNode {
    HX_CLASS(TsqSetNode, TsqOperandNode)
public:
    explicit TsqSetNode(TsqSetExpression* setExpr);
    ~TsqSetNode() override;
    Variant GetValue() override;
    const Variant* DirectValue() const override { return nullptr; }
    bool NumberValue(TsqNumber&) override { return false; }
    bool MayBeNumber() override { return false; }

    TsqSetExpression* SetExpr;
};

enum TsqOpKind : Byte {
    opNone,
    opGreat,
    opLess,
    opLessEq,
    opGreatEq,
    opNonEq,
    opEq,
    opPlus,
    opMinus,
    opOr,
    opXor,
    opMul,
    opDivFloat,
    opDivInt,
    opMod,
    opAnd,
    opShl,
    opShr,
    opLeftBracket,
    opRightBracket,
    opNot,
    opUnMinus,
    opIn,
    opIs
};

class TsqOperatorNode : public TsqExpressionNode {
    HX_CLASS(TsqOperatorNode, TsqExpressionNode)
public:
    TsqOperatorNode(TsqOpKind kind, bool strCat) : OpKind(kind), StrCat(strCat) {}
    Integer OperatorPriority() const override;
    Variant GetValue() override;
    bool NumberValue(TsqNumber& number) override;
    bool MayBeNumber() override;
    TsqOperatorNode* CombiningOperator() override { return OpKind >= opGreat && OpKind <= opShr ? this : nullptr; }
    // A binary operator on its operands' values, computed already.
    Variant Apply(const Variant& left, const Variant& right) const;

    TsqOpKind OpKind;
    bool StrCat;  // the STRCAT form of "+": joins as text when the left value is text
    bool BothBoolean = false;

private:
    // A flat chain (a + b - c ...) makes a tree as deep as the chain is long, down the left operands: the
    // walks below go down it and up again (through ParentNode) by loops, not by recursion.

    // The value of the chain of binary operators whose last operator is this one.
    Variant EvaluateChain();
    // This operator applied to the value of its left operand, computed already.
    Variant Combine(const Variant& left);
    // Finds the number forms of this operator and of the operators down its left operands, the lowest first.
    void FindNumberForms();
    void FindNumberForm();
    // The number operation of an operator at the end of a long chain of number operators.
    static bool NumberOfChain(TsqOperatorNode* node, TsqNumber& number);
    [[gnu::always_inline]] static bool OperandNumber(TsqExpressionNode* operand,
                                                     const Variant* direct,
                                                     TsqNumber& number);
    template <TsqOpKind Kind>
    static bool NumberOf(TsqOperatorNode* node, TsqNumber& number);
    using TNumberOperation = bool (*)(TsqOperatorNode* node, TsqNumber& number);
    static TNumberOperation NumberOperationOf(TsqOpKind kind);
    Variant Evaluate();
    Variant In();
    Variant Is();

    // Whether the operator computes numbers from operands that may be numbers, found on the first run (the
    // tree is complete by then), with the operands' values where they are stored as they stand, so that
    // numbers take the short way.
    enum TNumberForm : Byte { nfUnknown, nfNone, nfNumbers };
    TNumberForm FNumberForm = nfUnknown;
    Integer FNumberChain = 0;  // with the number form: this and the operators of numbers down its left operands
    const Variant* FDirectLeft = nullptr;
    const Variant* FDirectRight = nullptr;
    // The operation of this operator alone, set with the number form: no dispatch on the operator per value.
    TNumberOperation FNumberOperation = nullptr;
};

// A number or truth value as the short paths carry it between operators, without making a Variant: a
// 32-bit integer, a double, a truth value, or (as a result only) an integer that left 32 bits and widens
// to 64 as the Variant rules widen it.
struct TsqNumber {
    enum TKind : Byte { nkInteger, nkDouble, nkBoolean, nkInt64 };
    // Left unset until a read or an operation sets them: the short paths make numbers by the million.
    TKind Kind;
    union {
        Int64 Int;  // nkInteger, nkInt64 and nkBoolean (0 or 1)
        double Float;
    };

    // The number a Variant holds when it is a 32-bit integer or a double; false for any other value.
    bool Read(const Variant& value) {
        if (value.VType() == varInteger) {
            Kind = nkInteger;
            Int = value.RawInt();
            return true;
        }
        if (value.VType() != varDouble) return false;
        Kind = nkDouble;
        Float = value.RawDouble();
        return true;
    }
    Variant ToVariant() const {
        switch (Kind) {
            case nkInteger:
                return Integer(Int);
            case nkDouble:
                return Float;
            case nkBoolean:
                return Int != 0;
            default:
                return Int;
        }
    }
    bool IsOperand() const { return Kind <= nkDouble; }
    double AsDouble() const { return Kind == nkDouble ? Float : double(Int); }
    // As the Variant rules: an integer result that leaves 32 bits widens to 64.
    bool SetInteger(Int64 value) {
        Kind = value >= INT32_MIN && value <= INT32_MAX ? nkInteger : nkInt64;
        Int = value;
        return true;
    }
    bool SetDouble(double value) {
        Kind = nkDouble;
        Float = value;
        return true;
    }
    bool SetTruth(bool holds) {
        Kind = nkBoolean;
        Int = holds;
        return true;
    }
};

// The operation on two 32-bit integers as the general Variant operators make it; false when the operator
// needs those (a division by zero raises there). A comparison as the Variant rules make it finds values
// that are not ordered (NaN, among doubles) equal.
[[gnu::always_inline]] inline bool IntegerOperation(TsqOpKind kind, Int64 a, Int64 b, TsqNumber& result) {
    switch (kind) {
        case opGreat:
            return result.SetTruth(a > b);
        case opLess:
            return result.SetTruth(a < b);
        case opLessEq:
            return result.SetTruth(a <= b);
        case opGreatEq:
            return result.SetTruth(a >= b);
        case opNonEq:
            return result.SetTruth(a != b);
        case opEq:
            return result.SetTruth(a == b);
        case opPlus:
            return result.SetInteger(a + b);
        case opMinus:
            return result.SetInteger(a - b);
        case opMul:
            return result.SetInteger(a * b);
        // Divided in 32 bits, the cheaper division, but by -1, whose quotient of the least integer leaves them.
        case opDivInt:
            return b != 0 && result.SetInteger(b == -1 ? -a : Integer(a) / Integer(b));
        case opMod:
            return b != 0 && result.SetInteger(b == -1 ? 0 : Integer(a) % Integer(b));
        default:
            return false;
    }
}

// The same for two doubles.
[[gnu::always_inline]] inline bool FloatOperation(TsqOpKind kind, double a, double b, TsqNumber& result) {
    switch (kind) {
        case opGreat:
            return result.SetTruth(a > b);
        case opLess:
            return result.SetTruth(a < b);
        case opLessEq:
            return result.SetTruth(!(a > b));
        case opGreatEq:
            return result.SetTruth(!(a < b));
        case opNonEq:
            return result.SetTruth(a < b || a > b);
        case opEq:
            return result.SetTruth(!(a < b) && !(a > b));
        case opPlus:
            return result.SetDouble(a + b);
        case opMinus:
            return result.SetDouble(a - b);
        case opMul:
            return result.SetDouble(a * b);
        case opDivFloat:
            return b != 0 && result.SetDouble(a / b);  // the general operator raises the division error
        default:
            return false;
    }
}

// The operation on 32-bit integers and doubles (an integer beside a double, or divided by "/", counts as
// a double) as the general Variant operators make it; false for other operands or operators, which need
// those. Always inline, with the two above: it is the hot path of every loop counter, sum and measurement,
// and the compiler would otherwise call it, its operands and result passing through memory, which costs
// more than the operation.
[[gnu::always_inline]] inline bool NumericOperation(TsqOpKind kind,
                                                    const TsqNumber& left,
                                                    const TsqNumber& right,
                                                    TsqNumber& result) {
    if (left.Kind == TsqNumber::nkInteger && right.Kind == TsqNumber::nkInteger && kind != opDivFloat)
        return IntegerOperation(kind, left.Int, right.Int, result);
    if (!left.IsOperand() || !right.IsOperand()) return false;
    return FloatOperation(kind, left.AsDouble(), right.AsDouble(), result);
}

// The same on Variants.
inline bool NumericOperation(TsqOpKind kind, const Variant& left, const Variant& right, Variant& result) {
    TsqNumber a, b, value;
    if (!a.Read(left) || !b.Read(right) || !NumericOperation(kind, a, b, value)) return false;
    result = value.ToVariant();
    return true;
}

// A condition's truth: a Boolean value without the general conversion.
inline bool IsTrue(const Variant& value) {
    return value.VType() == varBoolean ? value.RawInt() != 0 : value.AsBoolean();
}

// Makes the operator node for an operator text (compared in upper case), or none for another text.
TsqOperatorNode* CreateOperatorNode(const String& text);

class TsqExpression : public TsqCustomExpression {
    HX_CLASS(TsqExpression, TsqCustomExpression)
public:
    explicit TsqExpression(TsqScript* script);
    ~TsqExpression() override;

    void AddConstant(const Variant& value);
    void AddDesignator(TsqDesignator* designator);
    void AddSet(TsqSetExpression* setExpr);
    void AddOperator(const String& text);
    void AddNode(TsqExpressionNode* node);
    // Settles and type-checks the tree: the position of the first incompatible operator, or empty.
    String Finish();
    // After Finish: the position of the first operator that lacks an operand (or an unclosed bracket),
    // or empty. Such a tree must never run.
    String MissingOperandPos() const;
    Variant GetValue() final { return Root->GetValue(); }
    // The value as a condition: a comparison of numbers gives its truth without a Variant.
    bool Holds() {
        TsqNumber number;
        if (Root->NumberValue(number) && number.Kind == TsqNumber::nkBoolean) return number.Int != 0;
        return IsTrue(Root->GetValue());
    }
    void SetValue(const Variant& value) override;
    TsqCustomVariable* SingleOperand() const;
    // The root when the expression is variable + something (or variable & something), else none.
    TsqOperatorNode* AdditionTo(TsqCustomVariable* variable) const;
    // Turns x := x op y into a compound assignment: "+", "-", "*", "/" or " " for none.
    String ExtractCompoundOperator(TsqDesignator* target);

    TsqExpressionNode* Current;
    TsqExpressionNode* Root;
    TsqScript* OwnerScript;
    String SourceText;

private:
    // Gives every operator its result type, its operands' first; the position of the first that refuses its
    // operands' types, or empty.
    String SettleTypes();
};

// The elements of a set constructor or case label; a range is low, an empty entry, high.
class TsqSetExpression : public TsqCustomExpression {
    HX_CLASS(TsqSetExpression, TsqCustomExpression)
public:
    TsqSetExpression() : TsqCustomExpression("", "", sqVariant) {}
    bool Contains(const Variant& value);
    Variant GetValue() override;
};

class TsqDesignatorItem : public TsqItemList {
    HX_CLASS(TsqDesignatorItem, TsqItemList)
public:
    TsqExpression* Argument(Integer index) const { return static_cast<TsqExpression*>(GetItem(index)); }

    bool IndexTaken = false;
    TsqCustomVariable* Target = nullptr;
    String SourcePos;

private:
    friend class TsqDesignator;
    // What the target is, worked out on the first run rather than on every call.
    enum TTargetKind : Byte { tkUnresolved, tkPlain, tkStored, tkProcedure, tkMember };
    TTargetKind TargetKind = tkUnresolved;
    bool PassesBack = false;  // an argument goes to a var parameter
};

enum TsqDesignatorKind : Byte { dkGeneral, dkVariable, dkStringChar, dkArrayElement };

class TsqDesignator : public TsqCustomVariable {
    HX_CLASS(TsqDesignator, TsqCustomVariable)
public:
    explicit TsqDesignator(TsqScript* script) : TsqCustomVariable("", "", sqInteger), OwnScript(script) {}
    ~TsqDesignator() override;

    TsqDesignatorItem* GetDesignatorItem(Integer index) const {
        return static_cast<TsqDesignatorItem*>(GetItem(index));
    }
    TsqDesignatorItem* AddItem();
    void Classify();
    void TakeOver(TsqDesignator* other);
    Variant GetValue() override;
    void SetValue(const Variant& value) override;
    // A designator resolved only at run time builds itself from its tree on first use.
    void BuildPending() {
        if (PendingTree) BuildFromPendingTree();
    }

    TsqDesignatorKind Kind = dkGeneral;
    TsqScript* OwnScript;
    TsqCustomVariable* IndexSource = nullptr;
    TsqDesignatorItem* IndexItem = nullptr;
    TsqXMLItem* PendingTree = nullptr;

private:
    void BuildFromPendingTree();
    Variant Evaluate(const Variant* assigned);
    Variant EvaluatePart(TsqDesignatorItem* part,
                         bool last,
                         const Variant* assigned,
                         TsqCustomVariable*& prev,
                         Variant&& acc);
    Variant EvaluateRecursiveCall(TsqDesignatorItem* part,
                                  bool last,
                                  const Variant* assigned,
                                  TsqCustomVariable*& prev,
                                  Variant&& acc);
    Variant CallPart(TsqDesignatorItem* part,
                     bool last,
                     const Variant* assigned,
                     TsqCustomVariable*& prev,
                     Variant&& acc);
    void PassArguments(TsqDesignatorItem* part, TsqCustomVariable* target);
    static std::vector<Variant> VarResults(TsqDesignatorItem* part, TsqCustomVariable* target);
    static void PassBack(TsqDesignatorItem* part, TsqCustomVariable* target, const std::vector<Variant>* taken);
};

class TsqVariableDesignator : public TsqDesignator {
    HX_CLASS(TsqVariableDesignator, TsqDesignator)
public:
    using TsqDesignator::TsqDesignator;
    Variant GetValue() override { return LinkedItem->GetValue(); }
    void SetValue(const Variant& value) override { LinkedItem->SetValue(value); }
};

class TsqStringDesignator : public TsqDesignator {
    HX_CLASS(TsqStringDesignator, TsqDesignator)
public:
    using TsqDesignator::TsqDesignator;
    Variant GetValue() override;
    void SetValue(const Variant& value) override;
};

class TsqArrayDesignator : public TsqDesignator {
    HX_CLASS(TsqArrayDesignator, TsqDesignator)
public:
    using TsqDesignator::TsqDesignator;
    Variant GetValue() override;
    void SetValue(const Variant& value) override;

private:
    void PrepareMember();
};
