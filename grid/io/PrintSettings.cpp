// PrintSettings.cpp - the print and HTML export settings: their published values, ownership and copying.
#include "grid/io/PrintSettings.h"

#include "platform/rtl/Exceptions.h"

HX_CLASS_IMPL_DESCRIBED(TPrintSettings)
HX_CLASS_IMPL_DESCRIBED(THTMLSettings)

TPrintSettings::TPrintSettings() : FTitleLines(new TStringList) {
#define HX_PRINT_FONT_NEW(Name) F##Name = new TFont;
    HX_PRINT_SETTINGS_FONTS(HX_PRINT_FONT_NEW)
#undef HX_PRINT_FONT_NEW
}

TPrintSettings::~TPrintSettings() {
#define HX_PRINT_FONT_FREE(Name) delete F##Name;
    HX_PRINT_SETTINGS_FONTS(HX_PRINT_FONT_FREE)
#undef HX_PRINT_FONT_FREE
    delete FTitleLines;
}

void TPrintSettings::Describe(TClassInfoBuilder& b) {
    using Self = TPrintSettings;
    HX_PRINT_SETTINGS_FIELDS(HX_SETTING_DESCRIBE)
#define HX_PRINT_TEXT_DESCRIBE(Name, Init) b.Property(#Name, &Self::Name, &Self::Name);
    HX_PRINT_SETTINGS_TEXTS(HX_PRINT_TEXT_DESCRIBE)
#undef HX_PRINT_TEXT_DESCRIBE
#define HX_PRINT_FONT_DESCRIBE(Name) b.Property(#Name, &Self::Name, &Self::Set##Name);
    HX_PRINT_SETTINGS_FONTS(HX_PRINT_FONT_DESCRIBE)
#undef HX_PRINT_FONT_DESCRIBE
    b.Property("TitleLines", &Self::TitleLines, &Self::SetTitleLines);
}

void TPrintSettings::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TPrintSettings*>(source);
    if (!from) throw EInvalidCast("Invalid class typecast");
    HX_PRINT_SETTINGS_FIELDS(HX_SETTING_COPY)
#define HX_PRINT_TEXT_COPY(Name, Init) Name = from->Name;
    HX_PRINT_SETTINGS_TEXTS(HX_PRINT_TEXT_COPY)
#undef HX_PRINT_TEXT_COPY
#define HX_PRINT_FONT_COPY(Name) F##Name->Assign(from->F##Name);
    HX_PRINT_SETTINGS_FONTS(HX_PRINT_FONT_COPY)
#undef HX_PRINT_FONT_COPY
    FTitleLines->Assign(from->FTitleLines);
}

THTMLSettings::THTMLSettings() : FColWidths(new TIntList(0, 0)) {}

THTMLSettings::~THTMLSettings() { delete FColWidths; }

void THTMLSettings::Describe(TClassInfoBuilder& b) {
    using Self = THTMLSettings;
    HX_HTML_SETTINGS_FIELDS(HX_SETTING_DESCRIBE)
    b.Property("ExportImages", &Self::ExportImages, &Self::ExportImages).Default(true);
#define HX_HTML_TEXT_DESCRIBE(Name) b.Property(#Name, &Self::Name, &Self::Name);
    HX_HTML_SETTINGS_TEXTS(HX_HTML_TEXT_DESCRIBE)
#undef HX_HTML_TEXT_DESCRIBE
}

void THTMLSettings::Assign(TPersistent* source) {
    auto* from = dynamic_cast<THTMLSettings*>(source);
    if (!from) return;
    HX_HTML_SETTINGS_FIELDS(HX_SETTING_COPY)
#define HX_HTML_TEXT_COPY(Name) Name = from->Name;
    HX_HTML_SETTINGS_TEXTS(HX_HTML_TEXT_COPY)
#undef HX_HTML_TEXT_COPY
}
