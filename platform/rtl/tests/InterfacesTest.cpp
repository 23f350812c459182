#include "platform/rtl/Interfaces.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

namespace {

class IGreeter : public virtual IInterface {
public:
    static constexpr TGUID IID{0x6A1D3C2B, 0x91F0, 0x4E7A, {0xB5, 0x0C, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}};
    virtual String Greet() = 0;
};

class TGreeter : public TInterfacedObject, public IGreeter {
    HX_CLASS(TGreeter, TInterfacedObject)
public:
    explicit TGreeter(bool& freed) : FFreed(freed) {}
    ~TGreeter() override { FFreed = true; }
    bool QueryInterface(const TGUID& iid, void** object) override {
        return QueryInterfaces<IGreeter>(this, iid, object);
    }
    String Greet() override { return "hi"; }

private:
    bool& FFreed;
};
HX_CLASS_IMPL(TGreeter)

TEST(Interfaces, GUIDTextRoundTrips) {
    EXPECT_EQ(GUIDToString(IGreeter::IID), "{6A1D3C2B-91F0-4E7A-B50C-123456789ABC}");
    EXPECT_EQ(StringToGUID("{6a1d3c2b-91f0-4e7a-b50c-123456789abc}"), IGreeter::IID);
    for (const char* bad : {"", "{6A1D3C2B-91F0-4E7A-B50C-123456789AB}", "{6A1D3C2B-91F0-4E7A-B50C 123456789ABC}",
                            "{6A1D3C2B-91F0-4E7A-B50C-123456789ABG}", "6A1D3C2B-91F0-4E7A-B50C-123456789ABC00"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StringToGUID(bad), EConvertError);
    }
}

TEST(Interfaces, SupportsFindsImplementedInterfacesAndCountsReferences) {
    bool freed = false;
    auto* greeter = new TGreeter(freed);
    greeter->_AddRef();  // the test's own reference
    void* found = nullptr;
    ASSERT_TRUE(Supports(greeter, IGreeter::IID, &found));
    EXPECT_EQ(static_cast<IGreeter*>(found)->Greet(), "hi");
    EXPECT_EQ(greeter->RefCount(), 2);
    static_cast<IGreeter*>(found)->_Release();
    EXPECT_TRUE(Supports(greeter, IInterface::IID));
    EXPECT_EQ(greeter->RefCount(), 1);

    TObject plain;
    EXPECT_FALSE(Supports(&plain, IGreeter::IID));
    TNoRefCountObject unmanaged;
    EXPECT_FALSE(Supports(&unmanaged, IGreeter::IID));
    EXPECT_TRUE(Supports(&unmanaged, IInterface::IID));

    greeter->_Release();
    EXPECT_TRUE(freed);
}

}  // namespace
