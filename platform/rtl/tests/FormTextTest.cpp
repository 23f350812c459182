// The text form of the property stream: every value syntax survives text -> binary -> text unchanged,
// strings keep their bytes, includes bring a file's bytes, and errors name their line. Descriptions are
// UTF-8, so their non-ASCII text is written here as escaped UTF-8 bytes.
#include "platform/rtl/FormText.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/rtl/Filer.h"

namespace {

std::string ToBinary(const std::string& text, const TIncludeFileProc& include = nullptr) {
    TStringStream in(text), out;
    ObjectTextToBinary(&in, &out, include);
    return out.DataString();
}

std::string ToText(const std::string& binary) {
    TStringStream in(binary), out;
    ObjectBinaryToText(&in, &out);
    return out.DataString();
}

TEST(FormTextTest, EveryValueSyntaxRoundTripsThroughTheBinaryStream) {
    // Classes and properties need not exist: conversion only follows the syntax.
    const std::string text =
        "object Main: TMainForm\n"
        "  Small = -5\n"
        "  Medium = 30000\n"
        "  Large = -2147483648\n"
        "  Huge = 9223372036854775807\n"
        "  Ratio = 0.1S\n"
        "  Scale = 0.3333333333333333\n"
        "  Whole = 100.0\n"
        "  Precise = 0xAAAAAAAAAAAAAAABp-65X\n"
        "  Price = -12.3456C\n"
        "  When = 46000.75D\n"
        "  Quote = 'It''s'#13#10'\xE6\x8E\xA5\xE5\x9C\xB0'#0\n"
        "  Bytes = #129#255'a'\n"
        "  Empty = ''\n"
        "  Wide = W'\xE6\xB5\x8B\xF0\x9F\x98\x80'#55357#9\n"
        "  Utf8 = U'\xC3\xA9t\xC3\xA9'#255\n"
        "  Font.Style = [fsBold, fsItalic]\n"
        "  NoStyle = []\n"
        "  Link = Other.Button1\n"
        "  Flag = True\n"
        "  Ref = nil\n"
        "  Nothing = Null\n"
        "  Lines.Strings = (\n"
        "    'one'\n"
        "    (\n"
        "      2\n"
        "      3)\n"
        "    ())\n"
        "  Items = <\n"
        "    item\n"
        "      Caption = 'a'\n"
        "    end\n"
        "    item [4]\n"
        "    end>\n"
        "  NoItems = <>\n"
        "  Data = {\n"
        "    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"
        "    FF}\n"
        "  NoData = {}\n"
        "  object Button1: TButton [2]\n"
        "  end\n"
        "  inherited Panel: TPanel\n"
        "    inline Frame: TFrame\n"
        "    end\n"
        "  end\n"
        "  object TTimer\n"
        "  end\n"
        "end\n";
    EXPECT_EQ(ToText(ToBinary(text)), text);
}

TEST(FormTextTest, ValuesBecomeTheKindsAndBytesTheReaderExpects) {
    const struct {
        const char* value;
        std::string bytes;  // value kind and payload
    } cases[] = {
        {"-5", "\x02\xFB"},
        {"300", std::string("\x03\x2C\x01", 3)},
        {"'\xE4\xB8\xAD'", "\x06\x02\xD6\xD0"},  // UTF-8 text, code page 936 bytes
        {"W'\xE4\xB8\xAD'", std::string("\x12\x01\x00\x00\x00\x2D\x4E", 7)},
        {"1.5C", std::string("\x10\x98\x3A\x00\x00\x00\x00\x00\x00", 9)},
        {"Yes", "\x07\x03Yes"},
        {"False", "\x08"},
        {"{0A0b}", std::string("\x0A\x02\x00\x00\x00\x0A\x0B", 7)},
        {"[a]", std::string("\x0B\x01"
                            "a\x00",
                            4)},
    };
    const std::string head = std::string(kFilerSignature, 4) + std::string("\x02TX\x00\x01P", 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string binary = ToBinary(std::string("object TX\n  P = ") + c.value + "\nend\n");
        EXPECT_EQ(binary, head + c.bytes + std::string("\0\0", 2));
    }
}

TEST(FormTextTest, IncludeBringsTheFileBytesAsBinaryData) {
    auto include = [](const String& path) -> std::string {
        if (path != "skins/blue.skn") throw EFOpenError("missing " + path);
        return std::string("\x00\x01\x02", 3);
    };
    const std::string text = "object TX\n  Skin = include('skins/blue.skn')\nend\n";
    EXPECT_EQ(ToText(ToBinary(text, include)), "object TX\n  Skin = {\n    000102}\nend\n");
    EXPECT_THROW(ToBinary(text), EParserError);
    EXPECT_THROW(ToBinary("object TX\n  Skin = include('other')\nend\n", include), EFOpenError);
}

TEST(FormTextTest, SyntaxErrorsRaiseParserErrorsNamingTheLine) {
    const std::string longName(256, 'N');
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"object A: TX\n  P 1\nend\n", "'=' expected on line 2"},
        {"object A: TX\n  P = 'open\nend\n", "Invalid string constant on line 2"},
        {"object A: TX\n  P = 'x'#256\nend\n", "Invalid string constant on line 2"},
        {"object A: TX\n  P = '\xF0\x9F\x98\x80'\nend\n", "Text not representable in code page 936 on line 2"},
        {"object A: TX\n  P = 1.2.3\nend\n", "Invalid number '1.2.3' on line 2"},
        {"object A: TX\n  P = 99999999999999999999\nend\n", "on line 2"},
        {"object A: TX\n  P = 1.00001C\nend\n", "Invalid number"},
        {"object A: TX\n  P = {0G}\nend\n", "Invalid binary data on line 2"},
        {"object A: TX\n  P = [a b]\nend\n", "',' expected on line 2"},
        {"object A: TX\n  P = <thing>\nend\n", "'item' expected on line 2"},
        {"object A: TX\n  P = (1\n  Null)\nend\n", "Property value expected on line 3"},
        {"object A: TX\n  P = (1\n", "Property value expected on line 3"},
        {"object A: TX\n  P = 1\n", "'end' expected on line 3"},
        {"object A: TX\nend\nrest", "'end of text' expected on line 3"},
        {"thing A: TX\nend\n", "'object' expected on line 1"},
        {"object " + longName + ": TX\nend\n", "Identifier expected on line 1"},
        {"object A: T" + longName + "\nend\n", "Identifier expected on line 1"},
        {"object A: TX\n  " + longName + " = 1\nend\n", "Identifier expected on line 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ToBinary(c.text);
            ADD_FAILURE() << "no error";
        } catch (const EParserError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    std::string deep = "object A: TX\n  P = ";
    deep += std::string(500, '(') + std::string(500, ')') + "\nend\n";
    EXPECT_THROW(ToBinary(deep), EParserError);
}

// Images a writer never makes, whose text would read back as something else, are refused.
TEST(FormTextTest, ImagesWithoutAFaithfulTextAreRefused) {
    auto image = [](const std::string& className, const std::string& prop, const std::string& value) {
        return std::string(kFilerSignature, 4) + char(className.size()) + className + '\0' + char(prop.size()) + prop +
               value + std::string(2, '\0');
    };
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"dotted class name", image("T.X", "P", "\x08")},
        {"property named like a keyword", image("TX", "end", "\x08")},
        {"identifier that reads as a Boolean", image("TX", "P", "\x07\x04true")},
        {"identifier that reads as Null", image("TX", "P", "\x07\x04Null")},
        {"infinite double", image("TX", "P", "\x15" + std::string(reinterpret_cast<const char*>(&infinity), 8))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ToText(c.bytes), EReadError);
    }
}

}  // namespace
