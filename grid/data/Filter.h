// Filter.h - the conditions of the string grid's filter: TFilterData (one condition on one column, or on
// the whole row) and TFilter, their collection, with the rule that joins the items' results for a row.
// Portable: which text a condition tests is the grid's business (MatchRow asks for it).
#pragma once

#include <functional>

#include "platform/rtl/Collections.h"
#include "platform/rtl/Delegate.h"
#include "platform/rtl/TypInfo.h"

// Which text of a row a condition tests.
enum TFilterCells { fcVirtual, fcNormal, fcStripHTML, fcCalculated, fcRow };
HX_ENUM_INFO(TFilterCells, fcVirtual, fcNormal, fcStripHTML, fcCalculated, fcRow)
// How an item's result joins the result so far; foSHORT ends the walk at a failing item.
enum TFilterOperation { foSHORT, foNONE, foAND, foXOR, foOR };
HX_ENUM_INFO(TFilterOperation, foSHORT, foNONE, foAND, foXOR, foOR)

class TFilterData : public TCollectionItem {
    HX_CLASS(TFilterData, TCollectionItem)
public:
    explicit TFilterData(TCollection* collection) : TCollectionItem(collection) {}
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;

    // Whether text passes this item alone: fcRow looks for the condition anywhere in the text (case
    // ignored); the other kinds drop Prefix and Suffix and hand the rest to the filter-condition matcher.
    // An empty condition passes; a condition the matcher cannot read fails.
    bool Matches(const String& text) const;
    // Makes the item find text anywhere in the cell as it was typed: Condition shows it as the pattern
    // "*text*" (in double quotes when it holds a blank), and while Condition keeps that pattern no character
    // of the text is read as the matcher's syntax.
    void SetContainsText(const String& text);

    Integer Column = 0;
    String Condition;
    bool CaseSensitive = true;
    TFilterCells Data = fcVirtual;
    String Prefix;
    String Suffix;
    TFilterOperation Operation = foSHORT;

private:
    String FContainsText;     // the text SetContainsText was given
    String FContainsPattern;  // the Condition it set
};

class TFilter : public TCollection {
    HX_CLASS(TFilter, TCollection)
public:
    TFilter() : TCollection(TFilterData::StaticClass(), &NewCollectionItem<TFilterData>) {}

    TFilterData* Add() { return static_cast<TFilterData*>(TCollection::Add()); }
    TFilterData* GetItem(Integer index) const { return static_cast<TFilterData*>(Items(index)); }
    // The first item of the column; a new one when the column has none.
    TFilterData* ColumnFilter(Integer col);
    // Deletes every item of the column and tells OnColumnFilterRemoved.
    void RemoveColumnFilter(Integer col);
    bool HasColumnFilter(Integer col) const;
    // Joins the items' results in collection order; textOf gives the text an item tests.
    bool MatchRow(const std::function<String(const TFilterData&)>& textOf) const;

    TDelegate<void(TObject* Sender, Integer Col)> OnColumnFilterRemoved;
};

// The text a condition tests, from a cell's text: trimmed, and a stored wide text decoded to code page 936.
String FilterText(const String& cellText);
