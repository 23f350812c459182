// PrintSettings.h - TPrintSettings and THTMLSettings, the grid's published settings of printing and HTML
// export. The grid has neither feature; it keeps the settings so stored forms load, copy and save them, and
// cell painting reads the print fonts.
#pragma once

#include "grid/model/IntList.h"
#include "grid/model/SettingFields.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/GraphicsObjects.h"
#include "platform/ui/Printers.h"

enum TPrintPosition { ppNone, ppTopLeft, ppTopRight, ppTopCenter, ppBottomLeft, ppBottomRight, ppBottomCenter };
HX_ENUM_INFO(TPrintPosition, ppNone, ppTopLeft, ppTopRight, ppTopCenter, ppBottomLeft, ppBottomRight, ppBottomCenter)
enum TPrintBorders {
    pbNoborder, pbSingle, pbDouble, pbVertical, pbHorizontal, pbAround, pbAroundVertical, pbAroundHorizontal, pbCustom
};
HX_ENUM_INFO(TPrintBorders, pbNoborder, pbSingle, pbDouble, pbVertical, pbHorizontal, pbAround, pbAroundVertical,
             pbAroundHorizontal, pbCustom)
enum TFitToPage { fpNever, fpGrow, fpShrink, fpAlways, fpCustom };
HX_ENUM_INFO(TFitToPage, fpNever, fpGrow, fpShrink, fpAlways, fpCustom)

#define HX_PRINT_SETTINGS_FIELDS(X)                  \
    X(Integer, FooterSize, 0)                        \
    X(Integer, HeaderSize, 0)                        \
    X(TPrintPosition, Time, ppNone)                  \
    X(TPrintPosition, Date, ppNone)                  \
    X(TPrintPosition, PageNr, ppNone)                \
    X(TPrintPosition, Title, ppNone)                 \
    X(TPrintBorders, Borders, pbSingle)              \
    X(TPenStyle, BorderStyle, psSolid)               \
    X(TColor, BorderColor, clBlack)                  \
    X(bool, Centered, true)                          \
    X(bool, RepeatFixedRows, false)                  \
    X(bool, NoAutoSize, false)                       \
    X(bool, NoAutoSizeRow, false)                    \
    X(bool, UseDefaultOrientation, false)            \
    X(bool, RepeatFixedCols, false)                  \
    X(Integer, LeftSize, 0)                          \
    X(Integer, RightSize, 0)                         \
    X(Integer, ColumnSpacing, 0)                     \
    X(Integer, RowSpacing, 0)                        \
    X(Integer, TitleSpacing, 0)                      \
    X(TPrinterOrientation, Orientation, poPortrait)  \
    X(Integer, PageNumberOffset, 0)                  \
    X(Integer, MaxPagesOffset, 0)                    \
    X(Integer, FixedWidth, 0)                        \
    X(Integer, FixedHeight, 0)                       \
    X(bool, UseFixedHeight, false)                   \
    X(bool, UseFixedWidth, false)                    \
    X(TFitToPage, FitToPage, fpNever)                \
    X(bool, PrintGraphics, false)                    \
    X(bool, UseDisplayFont, true)

#define HX_PRINT_SETTINGS_TEXTS(X) \
    X(DateFormat, "dd/mm/yyyy")    \
    X(TitleText, "")               \
    X(PagePrefix, "")              \
    X(PageSuffix, "")              \
    X(JobName, "")                 \
    X(PageNumSep, "/")

#define HX_PRINT_SETTINGS_FONTS(X) X(Font) X(FixedFont) X(HeaderFont) X(FooterFont)

class TPrintSettings : public TPersistent {
    HX_CLASS(TPrintSettings, TPersistent)
public:
    TPrintSettings();
    ~TPrintSettings() override;
    static void Describe(TClassInfoBuilder& b);
    // From another TPrintSettings only; any other source is an invalid cast.
    void Assign(TPersistent* source) override;

    HX_PRINT_SETTINGS_FIELDS(HX_SETTING_FIELD)
#define HX_PRINT_TEXT_FIELD(Name, Init) String Name = Init;
    HX_PRINT_SETTINGS_TEXTS(HX_PRINT_TEXT_FIELD)
#undef HX_PRINT_TEXT_FIELD
#define HX_PRINT_FONT_ACCESSORS(Name)              \
    TFont* Name() const { return F##Name; }         \
    void Set##Name(TFont* value) { F##Name->Assign(value); }
    HX_PRINT_SETTINGS_FONTS(HX_PRINT_FONT_ACCESSORS)
#undef HX_PRINT_FONT_ACCESSORS
    TStringList* TitleLines() const { return FTitleLines; }
    void SetTitleLines(TStringList* value) { FTitleLines->Assign(value); }

private:
#define HX_PRINT_FONT_STORE(Name) TFont* F##Name;
    HX_PRINT_SETTINGS_FONTS(HX_PRINT_FONT_STORE)
#undef HX_PRINT_FONT_STORE
    TStringList* FTitleLines;
};

#define HX_HTML_SETTINGS_FIELDS(X)         \
    X(bool, AutoPreview, false)            \
    X(Integer, BorderSize, 1)              \
    X(Integer, CellSpacing, 0)             \
    X(Integer, CellPadding, 0)             \
    X(bool, ConvertSpecialChars, false)    \
    X(bool, NonBreakingText, false)        \
    X(bool, SaveColor, true)               \
    X(bool, SaveFonts, true)               \
    X(Integer, Width, 100)                 \
    X(bool, XHTML, false)

#define HX_HTML_SETTINGS_TEXTS(X) X(FooterFile) X(HeaderFile) X(PrefixTag) X(SuffixTag) X(Summary) X(TableStyle)

class THTMLSettings : public TPersistent {
    HX_CLASS(THTMLSettings, TPersistent)
public:
    THTMLSettings();
    ~THTMLSettings() override;
    static void Describe(TClassInfoBuilder& b);
    // Everything but ExportImages and the column widths, from another THTMLSettings only.
    void Assign(TPersistent* source) override;

    HX_HTML_SETTINGS_FIELDS(HX_SETTING_FIELD)
    bool ExportImages = true;
#define HX_HTML_TEXT_FIELD(Name) String Name;
    HX_HTML_SETTINGS_TEXTS(HX_HTML_TEXT_FIELD)
#undef HX_HTML_TEXT_FIELD
    TIntList* ColWidths() const { return FColWidths; }

private:
    TIntList* FColWidths;
};
