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

class TsqExpressionNode : public TsqCustomVariable {
    HX_CLASS(TsqExpressionNode, TsqCustomVariable)
public:
    TsqExpressionNode() : TsqCustomVariable("", "", sqInteger) {}
    ~TsqExpressionNode() override;
    virtual Integer OperatorPriority() const = 0;
    // The node's value where it is stored as it stands (a constant or a plain variable), read without a copy.
    virtual const Variant* DirectValue() const { return nullptr; }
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
};

class TsqDesignatorNode : public TsqOperandNode {
    HX_CLASS(TsqDesignatorNode, TsqOperandNode)
public:
    explicit TsqDesignatorNode(TsqDesignator* designator);
    ~TsqDesignatorNode() override;
    Variant GetValue() override;
    const Variant* DirectValue() const override { return FDirect; }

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

    TsqOpKind OpKind;
    bool StrCat;  // the STRCAT form of "+": joins as text when the left value is text
    bool BothBoolean = false;

private:
    void FindDirectOperands();
    Variant Evaluate();
    Variant In();
    Variant Is();

    // The operands' values where both are stored as they stand, found on the first run (the tree is
    // complete by then), so that numbers take the short way.
    bool FOperandsFound = false;
    const Variant* FDirectLeft = nullptr;
    const Variant* FDirectRight = nullptr;
};

// A comparison as the Variant rules make it: values that are not ordered (NaN) compare equal. False for
// an operator that compares nothing.
template <typename T>
inline bool Comparison(TsqOpKind kind, T a, T b, Variant& result) {
    switch (kind) {
        case opGreat:
            result = a > b;
            return true;
        case opLess:
            result = a < b;
            return true;
        case opLessEq:
            result = !(a > b);
            return true;
        case opGreatEq:
            result = !(a < b);
            return true;
        case opNonEq:
            result = a < b || a > b;
            return true;
        case opEq:
            result = !(a < b) && !(a > b);
            return true;
        default:
            return false;
    }
}

// The operation on two 32-bit integers without going through the general Variant operators (which
// give the same result); false when the operands or the operator need those. Inline: it is the hot path
// of every loop counter and sum.
inline bool IntegerOperation(TsqOpKind kind, Int64 a, Int64 b, Variant& result) {
    if (Comparison(kind, a, b, result)) return true;
    Int64 value;
    switch (kind) {
        case opPlus:
            value = a + b;
            break;
        case opMinus:
            value = a - b;
            break;
        case opMul:
            value = a * b;
            break;
        case opDivInt:
        case opMod:
            if (b == 0) return false;  // the general operator raises the division error
            value = kind == opDivInt ? a / b : a % b;
            break;
        default:
            return false;
    }
    // As the Variant rules: an integer result that leaves 32 bits widens to 64.
    if (value >= INT32_MIN && value <= INT32_MAX)
        result = Integer(value);
    else
        result = value;
    return true;
}

// The same for two doubles.
inline bool FloatOperation(TsqOpKind kind, double a, double b, Variant& result) {
    if (Comparison(kind, a, b, result)) return true;
    switch (kind) {
        case opPlus:
            result = a + b;
            return true;
        case opMinus:
            result = a - b;
            return true;
        case opMul:
            result = a * b;
            return true;
        case opDivFloat:
            if (b == 0) return false;  // the general operator raises the division error
            result = a / b;
            return true;
        default:
            return false;
    }
}

// The operation on 32-bit integers and doubles (an integer beside a double, or divided by "/", counts as
// a double) without the general Variant operators, which give the same result; false for other operands
// or operators, which need those. Inline: it is the hot path of every loop counter, sum and measurement.
inline bool NumericOperation(TsqOpKind kind, const Variant& left, const Variant& right, Variant& result) {
    const TVarType leftType = left.VType(), rightType = right.VType();
    if (leftType == varInteger && rightType == varInteger) {
        if (IntegerOperation(kind, left.RawInt(), right.RawInt(), result)) return true;
        if (kind != opDivFloat) return false;
    } else if ((leftType != varDouble && leftType != varInteger) ||
               (rightType != varDouble && rightType != varInteger)) {
        return false;
    }
    const double a = leftType == varDouble ? left.RawDouble() : double(left.RawInt());
    const double b = rightType == varDouble ? right.RawDouble() : double(right.RawInt());
    return FloatOperation(kind, a, b, result);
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
    void SetValue(const Variant& value) override;
    TsqCustomVariable* SingleOperand() const;
    // Turns x := x op y into a compound assignment: "+", "-", "*", "/" or " " for none.
    String ExtractCompoundOperator(TsqDesignator* target);

    TsqExpressionNode* Current;
    TsqExpressionNode* Root;
    TsqScript* OwnerScript;
    String SourceText;

private:
    TsqTypeRecord TypeOf(TsqExpressionNode* node, String& errorPos);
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
