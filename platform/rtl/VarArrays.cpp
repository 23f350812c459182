// VarArrays.cpp - bounds checking, element layout and the free functions over array variants.
#include "platform/rtl/VarArrays.h"

#include <new>

#include "platform/rtl/VarConsts.h"

namespace {

constexpr Integer kMaxDims = 3;
// Far beyond any array the system builds; keeps a script's wild bounds from exhausting memory.
constexpr Int64 kMaxElements = Int64(1) << 26;

[[noreturn]] void CreateError() { throw EVariantError(LoadResString(SVarArrayCreate)); }
[[noreturn]] void BoundsError() { throw EVariantError(LoadResString(SVarArrayBounds)); }

bool IsElementType(TVarType type) {
    switch (type) {
        case varSmallint:
        case varInteger:
        case varSingle:
        case varDouble:
        case varCurrency:
        case varDate:
        case varOleStr:
        case varDispatch:
        case varError:
        case varBoolean:
        case varVariant:
        case varUnknown:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
        case varInt64:
        case varUInt64:
        case varString:
            return true;
        default:
            return false;
    }
}

Variant InitialElement(TVarType type) {
    if (type == varVariant) return Variant();
    if (type == varError) return Variant::FromError(0);
    if (type == varDispatch || type == varUnknown) return Variant::FromInterface(type, 0);
    return VarAsType(Variant(), type);
}

// Follows by-reference variants to the array variant they point at.
const Variant& Target(const Variant& a) {
    const Variant* v = &a;
    while (v->VType() == (varByRef | varVariant))
        v = static_cast<const Variant*>(v->RawRef());
    return *v;
}

TVarArray& ArrayOf(const Variant& a) {
    const Variant& target = Target(a);
    if (!VarIsArray(target)) throw EVariantError(LoadResString(SVarNotArray));
    return *target.RawArray();
}

}  // namespace

TVarArray::TVarArray(TVarType elementType, std::vector<TBound> bounds)
    : FElementType(elementType), FBounds(std::move(bounds)) {
    if (!IsElementType(elementType) || FBounds.empty() || DimCount() > kMaxDims) CreateError();
    Int64 count = 1;
    for (const TBound& bound : FBounds) {
        if (bound.ElementCount < 0) CreateError();
        count *= bound.ElementCount;
        if (count > kMaxElements) CreateError();
    }
    try {
        FElements.assign(static_cast<size_t>(count), InitialElement(elementType));
    } catch (const std::bad_alloc&) {
        CreateError();
    }
}

Integer TVarArray::LowBound(Integer dim) const {
    if (dim < 1 || dim > DimCount()) BoundsError();
    return FBounds[dim - 1].LowBound;
}

Integer TVarArray::HighBound(Integer dim) const {
    if (dim < 1 || dim > DimCount()) BoundsError();
    const TBound& bound = FBounds[dim - 1];
    return static_cast<Integer>(Int64(bound.LowBound) + bound.ElementCount - 1);
}

size_t TVarArray::Offset(const std::vector<Integer>& indices) const {
    if (indices.size() != FBounds.size()) BoundsError();
    size_t offset = 0;
    size_t stride = 1;
    for (size_t dim = 0; dim < FBounds.size(); ++dim) {
        Int64 place = Int64(indices[dim]) - FBounds[dim].LowBound;
        if (place < 0 || place >= FBounds[dim].ElementCount) BoundsError();
        offset += static_cast<size_t>(place) * stride;
        stride *= static_cast<size_t>(FBounds[dim].ElementCount);
    }
    return offset;
}

const Variant& TVarArray::Get(const std::vector<Integer>& indices) const { return FElements[Offset(indices)]; }

void TVarArray::Put(const std::vector<Integer>& indices, const Variant& value) {
    Variant& element = FElements[Offset(indices)];
    element = FElementType == varVariant ? VarDeref(value) : VarAsType(value, FElementType);
}

void TVarArray::Redim(Integer highBound) {
    TBound& last = FBounds.back();
    Int64 count = Int64(highBound) - last.LowBound + 1;
    if (count < 0) CreateError();
    size_t slice = 1;
    for (size_t dim = 0; dim + 1 < FBounds.size(); ++dim)
        slice *= static_cast<size_t>(FBounds[dim].ElementCount);
    if (Int64(slice) * count > kMaxElements) CreateError();
    // The last index runs slowest, so whole slices are cut off or added at the end.
    FElements.resize(slice * static_cast<size_t>(count), InitialElement(FElementType));
    last.ElementCount = static_cast<Integer>(count);
}

Variant VarArrayCreate(const std::vector<Integer>& bounds, TVarType elementType) {
    if (bounds.empty() || bounds.size() % 2 != 0) CreateError();
    std::vector<TVarArray::TBound> pairs;
    for (size_t i = 0; i < bounds.size(); i += 2) {
        Int64 count = Int64(bounds[i + 1]) - bounds[i] + 1;
        if (count < 0 || count > kMaxElements) CreateError();
        pairs.push_back({bounds[i], static_cast<Integer>(count)});
    }
    return Variant::FromArray(new TVarArray(elementType, std::move(pairs)));
}

Variant VarArrayOf(const std::vector<Variant>& values) {
    Variant result = VarArrayCreate({0, static_cast<Integer>(values.size()) - 1}, varVariant);
    std::vector<Variant>& elements = result.RawArray()->Elements();
    for (size_t i = 0; i < values.size(); ++i)
        elements[i] = VarDeref(values[i]);
    return result;
}

Integer VarArrayDimCount(const Variant& a) { return ArrayOf(a).DimCount(); }
Integer VarArrayLowBound(const Variant& a, Integer dim) { return ArrayOf(a).LowBound(dim); }
Integer VarArrayHighBound(const Variant& a, Integer dim) { return ArrayOf(a).HighBound(dim); }

Variant VarArrayGet(const Variant& a, const std::vector<Integer>& indices) { return ArrayOf(a).Get(indices); }

void VarArrayPut(Variant& a, const Variant& value, const std::vector<Integer>& indices) {
    ArrayOf(a).Put(indices, value);
}

void VarArrayRedim(Variant& a, Integer highBound) { ArrayOf(a).Redim(highBound); }
