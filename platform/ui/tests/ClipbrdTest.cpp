// The clipboard under Wine: text, custom formats, nested writes.
#include "platform/ui/Clipbrd.h"

#include <gtest/gtest.h>

#include "platform/ui/GlobalMemory.h"

namespace {

TEST(Clipboard, TextRoundTripsAsUnicode) {
    TClipboard* clipboard = Clipboard();
    clipboard->SetAsText("接地电阻 乗\\癮 0.05Ω");
    EXPECT_TRUE(clipboard->HasFormat(CF_UNICODETEXT));
    EXPECT_EQ(clipboard->AsText(), "接地电阻 乗\\癮 0.05Ω");

    // Other programs read the Unicode text itself.
    TGlobalLock lock(clipboard->GetAsHandle(CF_UNICODETEXT));
    ASSERT_NE(lock.Data(), nullptr);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(lock.Data())).substr(0, 4), L"\u63a5\u5730\u7535\u963b");

    clipboard->Clear();
    EXPECT_FALSE(clipboard->HasFormat(CF_UNICODETEXT));
    EXPECT_EQ(clipboard->AsText(), "");
}

TEST(Clipboard, TextBufferNeverHoldsHalfACharacter) {
    Clipboard()->SetTextBuf("ab测试");
    struct Case {
        Integer size;
        const char* expected;
    } cases[] = {{10, "ab测试"}, {6, "ab测"}, {5, "ab测"}, {4, "ab"}, {1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[10];
        EXPECT_EQ(Clipboard()->GetTextBuf(buffer, c.size), Integer(strlen(c.expected)));
        EXPECT_STREQ(buffer, c.expected);
    }
}

TEST(Clipboard, CustomFormatsKeepTheirBytesAndNestedWritesAdd) {
    const UINT cells = RegisterClipboardFormat("TLxStringGrid Cells");
    EXPECT_NE(cells, 0u);
    EXPECT_EQ(RegisterClipboardFormat("tlxstringgrid cells"), cells);
    EXPECT_NE(RegisterClipboardFormat("Csv"), cells);

    const std::string bytes("a\0b\xff", 4);
    TClipboard* clipboard = Clipboard();
    clipboard->Open();
    clipboard->SetAsText("1\t2");
    clipboard->SetBuffer(cells, bytes.data(), bytes.size());  // the same pair: added to the text
    clipboard->Close();
    EXPECT_TRUE(clipboard->HasFormat(CF_UNICODETEXT));
    EXPECT_TRUE(clipboard->HasFormat(cells));
    EXPECT_EQ(clipboard->GetBuffer(cells).substr(0, 4), bytes);  // the system may round the block up

    clipboard->SetAsText("only");  // a write of its own replaces everything
    EXPECT_FALSE(clipboard->HasFormat(cells));
    EXPECT_EQ(clipboard->GetBuffer(cells), "");
    clipboard->Close();  // an unbalanced close does nothing
    FreeClipboard();
}

}  // namespace
