// The text of a rich-text document read without the rich-edit library: what the document shows, and nothing of
// its tables, skipped destinations, pictures or a \u's stand-ins.
#include <gtest/gtest.h>

#include "grid/io/RtfPlainText.h"
#include "platform/rtl/CodePage.h"

namespace {

TEST(RtfPlainTextTest, TheTextADocumentShows) {
    struct Case {
        const char* Name;
        String Rtf;
        WideString Text;  // as it reads in code page 936
    };
    const Case cases[] = {
        {"plain runs",
         R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;}\f0\b bold\b0  and \cf1 red})",
         u"bold and red"},
        {"paragraphs, lines and tabs, no break after the last", R"({\rtf1 one\par two\line three\tab four\par\par})",
         u"one\r\ntwo\r\nthree\tfour"},
        {"table cells and rows", R"({\rtf1\trowd\cellx100\cellx200 a\cell b\cell\row c\cell d\cell\row})",
         u"a\tb\t\r\nc\td\t"},
        {"escaped characters", R"({\rtf1 \{x\}\\y\~z})", u"{x}\\y\u00A0z"},
        {"a unicode character and its stand-in", R"({\rtf1 a\u8212?b})", u"a\u2014b"},
        {"two stand-ins", R"({\rtf1\uc2 a\u8212\'a1\'aab})", u"a\u2014b"},
        {"no stand-in", R"({\rtf1\uc0 a\u8212 b})", u"a\u2014b"},
        {"a mark the library crashes on", R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 a\u1456?b})", u"a\u05B0b"},
        {"bytes of a Western font", R"({\rtf1\ansi\ansicpg936{\fonttbl{\f0\fcharset0 Arial;}}\f0 caf\'e9})",
         u"caf\u00E9"},
        {"bytes in the document's code page", R"({\rtf1\ansi\ansicpg936 \'c4\'e3\'ba\'c3})", u"\u4F60\u597D"},
        {"a font's page ends with its group", R"({\rtf1{\fonttbl{\f1\fcharset204 X;}}{\f1 \'e0}\'c4\'e3})",
         u"\u0430\u4F60"},
        {"skipped destinations and pictures",
         R"({\rtf1{\info{\title T}}{\*\generator G;}{\*\company C}{\pict\pngblip 89504e47}{\stylesheet{\s0 N;}}x})",
         u"x"},
        {"binary data", "{\\rtf1 a{\\pict\\bin3 {}x}b}", u"ab"},
        {"the character words", R"({\rtf1 \lquote q\rquote  \endash  \bullet})", u"\u2018q\u2019 \u2013 \u2022"},
        {"groups nested past the library's depth",
         "{\\rtf1" + std::string(40, '{') + "deep" + std::string(40, '}') + "}", u"deep"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RtfPlainText(c.Rtf), WideToAnsi(c.Text)) << c.Name;
}

}  // namespace
