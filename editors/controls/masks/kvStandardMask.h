// kvStandardMask.h - the picture mask of the standard mask kind: a mask string becomes a row of literal
// and input positions; the unit fits text into them, gives the stored value and tests validity.
// Typing behaviour is left to the mask edit modes.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/System.h"

class TkvStandardMaskCustomItem : public TObject {
    HX_CLASS(TkvStandardMaskCustomItem, TObject)
public:
    // Whether c fits this position; input positions convert c's case in place, whatever the answer.
    virtual bool Check(Char& c) const = 0;
};

class TkvStandardMaskLiteralItem : public TkvStandardMaskCustomItem {
    HX_CLASS(TkvStandardMaskLiteralItem, TkvStandardMaskCustomItem)
public:
    explicit TkvStandardMaskLiteralItem(Char literal) : FLiteral(literal) {}
    bool Check(Char& c) const override { return c == FLiteral; }
    Char Literal() const { return FLiteral; }

private:
    Char FLiteral;
};

class TkvStandardMaskManyItem : public TkvStandardMaskCustomItem {
    HX_CLASS(TkvStandardMaskManyItem, TkvStandardMaskCustomItem)
public:
    enum : Byte { cmUpper = 0, cmLower = 1, cmNone = 2 };

    TkvStandardMaskManyItem(Byte caseMode, bool optional) : FCaseMode(caseMode), FOptional(optional) {}
    bool Check(Char& c) const override;
    Byte CaseMode() const { return FCaseMode; }
    bool Optional() const { return FOptional; }

protected:
    virtual bool Accepts(Char c) const = 0;
    void ConvertCase(Char& c) const;

private:
    Byte FCaseMode;
    bool FOptional;
};

#define HX_STANDARD_MASK_ITEM(Self)                             \
    class Self : public TkvStandardMaskManyItem {               \
        HX_CLASS(Self, TkvStandardMaskManyItem)                 \
    public:                                                     \
        using TkvStandardMaskManyItem::TkvStandardMaskManyItem; \
                                                                \
    protected:                                                  \
        bool Accepts(Char c) const override;                    \
    };

HX_STANDARD_MASK_ITEM(TkvStandardMaskAlphaItem)
HX_STANDARD_MASK_ITEM(TkvStandardMaskAlphaNumericItem)
HX_STANDARD_MASK_ITEM(TkvStandardMaskASCIIItem)
HX_STANDARD_MASK_ITEM(TkvStandardMaskNumericItem)
HX_STANDARD_MASK_ITEM(TkvStandardMaskNumericSymbolItem)
#undef HX_STANDARD_MASK_ITEM

class TkvStandardMask : public TObject {
    HX_CLASS(TkvStandardMask, TObject)
public:
    void SetMask(const String& mask);
    void Clear();

    Integer Count() const { return Integer(FItems.size()); }
    TkvStandardMaskCustomItem* GetItem(Integer index) const { return FItems.at(size_t(index)).get(); }
    Char BlankChar() const { return FBlankChar; }
    bool KeepLiterals() const { return FKeepLiterals; }
    const String& MaskText() const { return FMaskText; }

    String GetFullText() const;
    String GetEmptyText() const;
    // Fits text into the positions; text comes back as a full text of Count() characters.
    void Apply(String& text, bool useConvertedCase) const;
    // Turns a full text into the stored value.
    void GetValueText(String& text) const;
    bool IsValidText(const String& text) const;

private:
    void ParseMask(const String& mask);
    bool ParseTail(const String& mask, size_t separator);
    bool IsInput(size_t index) const;

    std::vector<std::unique_ptr<TkvStandardMaskCustomItem>> FItems;
    Char FBlankChar = '_';
    bool FKeepLiterals = true;
    String FMaskText;
};
