// VarArrays.h - arrays held in variants: one to three dimensions with their own bounds, elements of one
// type (or variants), created, read and written in place, and redimensioned keeping their elements.
// Elements are laid out with the first index running fastest, as OLE safe arrays are, so the OLE layer
// converts them without reordering.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/rtl/Variant.h"

class TVarArray {
public:
    struct TBound {
        Integer LowBound;
        Integer ElementCount;
    };

    // EVariantError "Error creating variant or safe array" for a bad element type, dimension count or size.
    TVarArray(TVarType elementType, std::vector<TBound> bounds);

    TVarType ElementType() const { return FElementType; }
    Integer DimCount() const { return static_cast<Integer>(FBounds.size()); }
    // dim counts from 1; EVariantError "Variant or safe array index out of bounds" for others.
    Integer LowBound(Integer dim) const;
    Integer HighBound(Integer dim) const;

    // One index per dimension; the bounds error for a wrong count or an index outside its bounds.
    const Variant& Get(const std::vector<Integer>& indices) const;
    // Stores value converted to the element type.
    void Put(const std::vector<Integer>& indices, const Variant& value);
    // Every element, the first index running fastest.
    const std::vector<Variant>& Elements() const { return FElements; }
    std::vector<Variant>& Elements() { return FElements; }

    // A new high bound for the last dimension; elements that still fit keep their places.
    void Redim(Integer highBound);

private:
    size_t Offset(const std::vector<Integer>& indices) const;

    TVarType FElementType;
    std::vector<TBound> FBounds;
    std::vector<Variant> FElements;
};

// bounds: pairs of low and high bound, one pair per dimension (1 to 3). A high bound one below its low
// bound gives an empty dimension.
Variant VarArrayCreate(const std::vector<Integer>& bounds, TVarType elementType);
// A one-dimensional array of variants with the bounds 0 .. count - 1.
Variant VarArrayOf(const std::vector<Variant>& values);

// The queries raise EVariantError "Variant is not an array" for other values; a by-reference variant
// is followed to the array it points at.
Integer VarArrayDimCount(const Variant& a);
Integer VarArrayLowBound(const Variant& a, Integer dim);
Integer VarArrayHighBound(const Variant& a, Integer dim);
Variant VarArrayGet(const Variant& a, const std::vector<Integer>& indices);
// Writes the element inside a's own array (or the array a points at).
void VarArrayPut(Variant& a, const Variant& value, const std::vector<Integer>& indices);
void VarArrayRedim(Variant& a, Integer highBound);
