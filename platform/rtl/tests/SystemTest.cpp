#include "platform/rtl/System.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

namespace {

TEST(ClassRecord, NamesAndAncestry) {
    EConvertError error("x");
    EXPECT_EQ(error.ClassName(), "EConvertError");
    EXPECT_EQ(error.ClassParent(), Exception::StaticClass());
    EXPECT_TRUE(error.InheritsFrom(TObject::StaticClass()));
    EXPECT_TRUE(error.Is<Exception>());
    EXPECT_FALSE(error.Is<EListError>());
    EClassNotFound missing("y");
    EXPECT_TRUE(missing.Is<EStreamError>());
}

TEST(ExceptionTest, WhatGivesTheMessageAsUtf8) {
    try {
        throw EConvertError("\xB4\xED\xCE\xF3");  // "错误" in code page 936
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "\xE9\x94\x99\xE8\xAF\xAF");
    }
    EXPECT_THROW(Abort(), EAbort);
}

}  // namespace
