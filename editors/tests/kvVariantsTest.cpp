// Tests of the variant routines: the tagged stream form byte for byte and back, refused input,
// comparison and equality, and the type tests.
#include "editors/kvVariants.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/MemoryManager.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarArrays.h"

// The largest single allocation made while a test watches: a length read from a stream must not become one
// before the stream is known to hold that much. On Windows the run-time core's memory manager owns operator new
// and reports the sizes asked for; elsewhere the test replaces operator new itself.
namespace {
size_t gLargestAllocation = 0;

void NoteAllocation(size_t size) {
    if (size > gLargestAllocation) gLargestAllocation = size;
}

#ifdef _WIN32
class TAllocationWatch {
public:
    TAllocationWatch() : FBefore(SetAllocationObserver(&NoteAllocation)) {}
    ~TAllocationWatch() { SetAllocationObserver(FBefore); }

private:
    TAllocationObserver FBefore;
};
#else
bool gWatchingAllocations = false;

class TAllocationWatch {
public:
    TAllocationWatch() { gWatchingAllocations = true; }
    ~TAllocationWatch() { gWatchingAllocations = false; }
};
#endif
}  // namespace

#ifndef _WIN32
void* operator new(size_t size) {
    if (gWatchingAllocations) NoteAllocation(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#endif

namespace {

String Hex(const String& bytes) {
    String text;
    for (char c : bytes)
        text += (text.empty() ? "" : " ") + IntToHex(Integer(Byte(c)), 2);
    return text;
}

String Written(const Variant& value) {
    TStringStream stream;
    WriteVariantToStream(&stream, value);
    return Hex(stream.DataString());
}

Variant ReadBack(const Variant& value) {
    TStringStream stream;
    WriteVariantToStream(&stream, value);
    stream.SetPosition(0);
    return ReadVariantFromStream(&stream);
}

TEST(kvVariantStream, WritesTheTaggedFormByteForByte) {
    struct Case {
        Variant Value;
        const char* Bytes;
    } cases[] = {
        {Variant(100), "02 64"},
        {Variant(200), "03 C8 00"},
        {Variant(70000), "04 70 11 01 00"},
        {Variant(-1), "02 FF"},
        {Variant(Byte(200)), "03 C8 00"},
        {Variant("abc"), "06 03 61 62 63"},
        {Variant(""), "06 00"},
        {Variant(true), "09"},
        {Variant(false), "08"},
        {Null, "00"},
        {Unassigned, "0D"},
        {Variant(Currency::FromRaw(12345)), "10 39 30 00 00 00 00 00 00"},
        {Variant(u"ab"), "12 02 00 00 00 61 00 62 00"},
        {VarArrayOf({Variant(1), Variant("x")}), "01 02 02 02 01 06 01 78"},
        {Variant(Word(7)), "06 01 37"},  // other kinds travel as their text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bytes);
        EXPECT_EQ(Written(c.Value), c.Bytes);
    }
    EXPECT_EQ(Written(Variant(String(300, 'a'))).substr(0, 14), "0C 2C 01 00 00");
}

TEST(kvVariantStream, ReadsBackInTheNarrowestTypes) {
    struct Case {
        Variant Value;
        TVarType Type;
    } cases[] = {
        {Variant(5), varShortInt},
        {Variant(Byte(200)), varSmallint},
        {Variant(70000), varInteger},
        {Variant(1.25), varDouble},
        {Variant(Single(2.5f)), varSingle},
        {Variant::FromDate(40000.5), varDate},
        {Variant(String(300, 'z')), varString},
        {Variant(Int64(1) << 40), varString},
        {Variant(true), varBoolean},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(VarTypeAsText(c.Type));
        Variant back = ReadBack(c.Value);
        EXPECT_EQ(VarType(back), c.Type);
        EXPECT_EQ(VarToStr(back), VarToStr(c.Value));
    }
    Variant shifted = VarArrayCreate({5, 6}, varVariant);
    VarArrayPut(shifted, Variant(1), {5});
    VarArrayPut(shifted, Variant("x"), {6});
    Variant back = ReadBack(shifted);
    ASSERT_TRUE(VarIsArray(back));
    EXPECT_EQ(VarArrayLowBound(back, 1), 0);
    EXPECT_EQ(VarArrayHighBound(back, 1), 1);
    EXPECT_EQ(VarType(VarArrayGet(back, {0})), varShortInt);
    EXPECT_EQ(VarToStr(VarArrayGet(back, {1})), "x");
}

TEST(kvVariantStream, RefusesWhatItCannotWriteOrRead) {
    TStringStream out;
    EXPECT_THROW(WriteVariantToStream(&out, VarArrayCreate({0, 1, 0, 1}, varVariant)), EWriteError);
    EXPECT_EQ(out.DataString(), "");
    for (const char* bytes : {"\x07", "\x0E", "\x13"}) {
        TStringStream in(bytes);
        EXPECT_THROW(ReadVariantFromStream(&in), EReadError);
    }
    TStringStream truncated(String("\x04\x01\x02", 3));
    EXPECT_THROW(ReadVariantFromStream(&truncated), EReadError);
}

// A hostile count or nesting must not make the reader allocate or recurse without bound.
TEST(kvVariantStream, RefusesCountsBeyondTheStreamAndRunawayNesting) {
    TStringStream huge(String("\x01\x04\xFF\xFF\xFF\x7F\x00", 7));
    EXPECT_THROW(ReadVariantFromStream(&huge), EReadError);
    TStringStream negative(String("\x01\x02\xFF", 3));
    EXPECT_THROW(ReadVariantFromStream(&negative), EReadError);
    String nested;
    for (Integer i = 0; i < 10000; ++i)
        nested += String("\x01\x02\x01", 3);
    TStringStream deep(nested + String("\x00", 1));
    EXPECT_THROW(ReadVariantFromStream(&deep), EReadError);
}

// A few bytes declaring a string of a gigabyte or two are refused before anything of that size is allocated.
TEST(kvVariantStream, RefusesStringLengthsBeyondTheStreamBeforeAllocating) {
    for (const String& bytes : {String("\x12\x00\x00\x00\x3A\x41", 6), String("\x0C\xFF\xFF\xFF\x7F\x41", 6)}) {
        TStringStream in(bytes);
        gLargestAllocation = 0;
        {
            TAllocationWatch watch;
            EXPECT_THROW(ReadVariantFromStream(&in), EReadError) << Hex(bytes);
        }
        EXPECT_LT(gLargestAllocation, 4096u) << Hex(bytes);
    }
    TStringStream wide(String("\x03\x00\x00\x00\x41\x00\x42\x00\x43", 9));  // one byte short of 3 characters
    EXPECT_THROW(ReadWideStringFromStream(&wide), EReadError);
}

TEST(kvVariantStream, KeepsTheElementsReadBeforeAFailureInsideAnArray) {
    TStringStream in(String("\x01\x02\x03\x02\x07\x07", 6));
    Variant value;
    EXPECT_THROW(ReadVariantFromStream(&in, value), EReadError);
    ASSERT_TRUE(VarIsArray(value));
    EXPECT_EQ(VarArrayGet(value, {0}).AsInteger(), 7);
    EXPECT_TRUE(VarIsEmpty(VarArrayGet(value, {1})));
}

TEST(kvVariantCompare, OrdersValuesNullsAndArrays) {
    Variant a12 = VarArrayOf({Variant(1), Variant(2)});
    Variant a123 = VarArrayOf({Variant(1), Variant(2), Variant(3)});
    Variant a13 = VarArrayOf({Variant(1), Variant(3)});
    Variant none = VarArrayCreate({0, -1}, varVariant);
    struct Case {
        Variant A, B;
        Integer Expected;
    } cases[] = {
        {Variant(1), Variant(2), -1},
        {Variant(2), Variant(1), 1},
        {Variant(5), Variant(5), 0},
        {Null, Variant(5), -1},
        {Variant(5), Null, 1},
        {a12, Variant(5), 1},
        {Variant(5), a12, -1},
        {a12, a13, -1},
        {none, none, 0},
        {Variant("abc"), Variant(5), -1},  // not comparable: the first orders first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        Integer result = CompareVariants(c.A, c.B);
        EXPECT_EQ(result < 0 ? -1 : result > 0 ? 1 : 0, c.Expected);
    }
    EXPECT_EQ(CompareVariantArrays(a123, a12), 1);
}

TEST(kvVariantCompare, EqualityComparesBooleansAsText) {
    EXPECT_TRUE(VariantsEqual(Variant(true), Variant("True")));
    EXPECT_FALSE(VariantsEqual(Variant(true), Null));
    EXPECT_TRUE(VariantsEqual(Null, Null));
    EXPECT_TRUE(VariantsEqual(Variant(3), Variant(3.0)));
    EXPECT_FALSE(VariantsEqual(Variant("abc"), Variant(5)));
}

TEST(kvVariantTests, ClassifiesValues) {
    EXPECT_TRUE(IsNullOrEmptyStringVariant(Null));
    EXPECT_TRUE(IsNullOrEmptyStringVariant(Variant("")));
    EXPECT_TRUE(IsNullOrEmptyStringVariant(Variant(u"")));
    EXPECT_FALSE(IsNullOrEmptyStringVariant(Unassigned));
    EXPECT_FALSE(IsNullOrEmptyStringVariant(Variant(" ")));
    EXPECT_FALSE(IsNullOrEmptyStringVariant(Variant(0)));
    EXPECT_TRUE(IsNumericVariant(Variant(true)));
    EXPECT_TRUE(IsNumericVariant(Variant(Currency::FromRaw(1))));
    EXPECT_FALSE(IsNumericVariant(Variant::FromDate(1)));
    EXPECT_FALSE(IsNumericVariant(Variant("5")));
    EXPECT_TRUE(IsDateTimeVariant(Variant::FromDate(1)));
    EXPECT_FALSE(IsDateTimeVariant(Variant(1.0)));
}

}  // namespace
