// RichTextCrashCases.h - documents the rich-edit library crashes on under Wine, each way such a character can be
// written, and harmless ones alike in their bytes; for the tests of the guard and of every way text reaches the
// library.
#pragma once

#include <string>
#include <vector>

struct TRichTextCrashCase {
    const char* How;
    std::string Rtf;
    bool Refused;  // by the guard
};

inline std::vector<TRichTextCrashCase> RichTextCrashCases() {
    const std::string hebrew = R"({\rtf1{\fonttbl{\f0\fcharset177 Tahoma;}}\f0 )";
    const std::string latinBesideHebrew = R"({\rtf1{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset177 Tahoma;}})";
    return {
        // A mark written as \u, in any font: the library may draw it in a face it crashes with.
        {"\\u in a font of no Hebrew set", R"({\rtf1{\fonttbl{\f0 DejaVu Sans;}}\f0 \u1456?\par})", true},
        {"a pointed letter as \\u", R"({\rtf1{\fonttbl{\f0 Tahoma;}}\f0 \u1488?\u1456?\par})", true},
        {"an Arabic mark as \\u", R"({\rtf1{\fonttbl{\f0\fcharset178 Tahoma;}}\f0 \u1576?\u1614?\par})", true},
        {"a Lao mark as \\u", R"({\rtf1{\fonttbl{\f0\fcharset134 SimSun;}}\f0 \u3749?\u3784?\par})", true},
        {"a Hebrew point of the presentation forms", R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 \u1513?\u64286?\par})",
         true},
        {"\\u with a negative parameter", R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 \u1488?\u-64080?\par})", true},
        {"\\u past 16 bits", R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 \u1488?\u66992?\par})", true},
        {"\\u with ten digits", R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 \u1488?\u4294968752?\par})", true},
        {"\\u in a starred group the library reads", R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 a{\*\b \u1488?\u1456?}b\par})",
         true},
        // A mark written as a byte of the Hebrew or Arabic code page, in a font of that set.
        {"\\'hh", hebrew + R"(\'e0\'c0\par})", true},
        {"a raw byte", hebrew + "\xE0\xC0\\par}", true},
        {"\\bin data in the text", hebrew + "\\'e0\\bin1 \xC0\\par}", true},
        {"an Arabic \\'hh", R"({\rtf1{\fonttbl{\f0\fcharset178 Tahoma;}}\f0 \'c8\'f0\par})", true},
        {"a zero-padded character set", R"({\rtf1{\fonttbl{\f0\fcharset0177 Tahoma;}}\f0 \'e0\'c0\par})", true},
        {"an entry whose set starts the same before the real one",
         R"({\rtf1{\fonttbl{\f0\fcharset1770 Arial;}{\f1\fcharset177 Tahoma;}}\f1 \'e0\'c0\par})", true},
        {"a font's code page", R"({\rtf1{\fonttbl{\f0\cpg1255 Tahoma;}}\f0 \'e0\'c4\par})", true},
        {"the default font", R"({\rtf1\deff1{\fonttbl{\f0 Arial;}{\f1\fcharset177 Tahoma;}}\'e0\'c0\par})", true},
        {"the font again after a group", hebrew + R"({\f1 a}\'e0\'c0\par})", true},
        {"a font no table names", hebrew + R"(\f7 \'c0\par})", true},
        {"a font table after the text", R"({\rtf1\f0 \'e0\'c0{\fonttbl{\f0\fcharset177 Tahoma;}}\par})", true},
        {"the first of \\upr's groups", hebrew + R"(\upr{\'e0\'c0}{\*\ud{\u1488?}}\par})", true},
        {"a mark as a \\u's stand-in (read too)", hebrew + R"(\u1488\'c0\par})", true},
        {"\\u in a picture, whose words the library reads", hebrew + R"({\pict\u1488?\u1456?}\par})", true},
        {"\\bin data in an object", hebrew + "{\\*\\object\\bin2 \xE0\xC0}\\par}", true},
        // Alike in their bytes, but the library reads no such mark.
        {"Latin accents beside an unused Hebrew font", latinBesideHebrew + R"(\f0 \'c0\'c8\'e9t\'e9\par})", false},
        {"Hebrew letters then Latin accents in another font", latinBesideHebrew + R"(\f1 \'e0\'e1\f0 \'c0\'c8\par})",
         false},
        {"a mark byte in a skipped destination", hebrew + R"(\'e0{\*\generator \'c0;}\'e1\par})", false},
        {"a mark byte in an unknown starred group", hebrew + R"(\'e0{\*\x \'c0\'c4}\'e1\par})", false},
        {"a mark byte in a font's name", R"({\rtf1{\fonttbl{\f0\fcharset177 \'e0\'c0;}}\f0 \'e0\'e1\par})", false},
        {"mark bytes in the information, a style and a picture",
         hebrew + R"({\info{\title \'c0}}{\stylesheet{\s0\f0 \'c0;}}\'e0{\pict\bin1 )" "\xC0" R"(}\par})", false},
        {"a mark byte in a field's instruction", hebrew + R"(\'e0{\field{\*\fldinst \'c0}{\fldrslt x}}\par})",
         false},
        {"an escaped backslash before 'c0", hebrew + R"(\\'c0\par})", false},
        {"a Latin font in a Hebrew document code page",
         R"({\rtf1\ansicpg1255{\fonttbl{\f0\fcharset0 Arial;}}\f0 \'c0\'c4\par})", false},
        {"bytes of a font with no set of its own", R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 \'c0\'c4\par})", false},
        {"Hebrew letters, the shin dot and the dagesh",
         R"({\rtf1{\fonttbl{\f0 Tahoma;}}\f0 \u1513?\u1473?\u1488?\u1468?\par})", false},
        {"Thai marks", R"({\rtf1{\fonttbl{\f0\fcharset222 Tahoma;}}\f0 \'b5\'d8\'e8\par})", false},
        {"a Latin combining accent", R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 a\u769?\u1488?\u1489?\par})", false},
    };
}
