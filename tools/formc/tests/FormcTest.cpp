// The build compiles a description (with an included file) into the property stream; in the Windows tree
// it is linked as an RCDATA resource named after its class, in the native tree it is read from the build.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormText.h"

#ifdef _WIN32
#include "platform/ui/Win32.h"
#endif

namespace {

std::string CompiledForm(const char* className) {
#ifdef _WIN32
    const std::wstring name(className, className + std::strlen(className));
    HRSRC resource = FindResourceW(nullptr, name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!resource) return std::string();
    HGLOBAL loaded = LoadResource(nullptr, resource);
    return std::string(static_cast<const char*>(LockResource(loaded)), SizeofResource(nullptr, resource));
#else
    std::ifstream in(std::string(HX_FORM_BINARY_DIR) + "/" + className + ".bin", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
#endif
}

TEST(FormcTest, DescriptionIsCompiledWithItsIncludedFileUnderItsClassName) {
    TStringStream binary(CompiledForm("TSampleForm")), text;
    ASSERT_GT(binary.Size(), 0);
    ObjectBinaryToText(&binary, &text);
    EXPECT_EQ(text.DataString(),
              "object SampleForm: TSampleForm\n"
              "  Caption = '" +
                  AnsiToUtf8("接地成组测试仪") +
                  "'\n"
                  "  Skin = {\n"
                  "    736B696E2062797465730A}\n"
                  "  object Button1: TButton\n"
                  "    OnClick = Button1Click\n"
                  "  end\n"
                  "end\n");
}

#ifndef _WIN32
TEST(FormcTest, DependencyFileNamesTheDescriptionAndItsIncludedFile) {
    std::ifstream in(std::string(HX_FORM_BINARY_DIR) + "/TSampleForm.bin.d");
    const std::string rule((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rule, std::string(HX_FORM_BINARY_DIR) + "/TSampleForm.bin: " + HX_FORM_SOURCE_DIR +
                        "/TSampleForm.hxf " + HX_FORM_SOURCE_DIR + "/sample-skin.txt\n");
}
#endif

}  // namespace
