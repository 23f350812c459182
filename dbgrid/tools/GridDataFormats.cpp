// GridDataFormats.cpp - NRVDBIF values, the text scanner, CSV quoting, RTF tables and export footers.
#include "dbgrid/tools/GridDataFormats.h"

#include <cstring>

#include "dbgrid/tools/DbGridConsts.h"
#include "dbgrid/tools/GridValues.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/NumberParse.h"

// ---- NRVDBIF

namespace {

constexpr char kSignature[] = "NRVDBIF";
constexpr Byte kVersion = 1;

void WriteInt32(TStream* stream, Integer value) {
    const Byte bytes[4] = {Byte(value), Byte(value >> 8), Byte(value >> 16), Byte(value >> 24)};
    stream->WriteBuffer(bytes, 4);
}

Integer Int32Of(const Byte* bytes) {
    return Integer(Cardinal(bytes[0]) | Cardinal(bytes[1]) << 8 | Cardinal(bytes[2]) << 16 | Cardinal(bytes[3]) << 24);
}

}  // namespace

TGridDataTagGx GridDataTagOfFieldType(TFieldType type) {
    switch (type) {
        case ftSmallint: case ftInteger: case ftWord: case ftAutoInc:
            return gdtInteger;
        case ftFloat: case Db::ftCurrency: case ftBCD: case Db::ftDate: case Db::ftTime: case Db::ftDateTime:
        case ftTimeStamp: case ftFMTBcd:
            return gdtFloat;
        case ftString: case ftBoolean: case ftMemo: case ftFixedChar: case ftLargeint: case ftOraClob: case ftGuid:
            return gdtString;
        case ftBytes: case ftVarBytes: case ftBlob: case ftGraphic: case ftFmtMemo: case ftParadoxOle:
        case ftDBaseOle: case ftTypedBinary: case ftWideString: case ftOraBlob:
            return gdtBinary;
        default:
            return gdtUnassigned;
    }
}

TGridDataValueGx GridDataValueOfField(const TField* field) {
    if (!field) return {gdtUnassigned, Variant()};
    const TGridDataTagGx tag = GridDataTagOfFieldType(field->DataType());
    if (tag == gdtUnassigned) return {tag, Variant()};
    if (field->IsNull()) return {gdtNull, Null};
    switch (tag) {
        case gdtInteger:
            return {tag, field->AsInteger()};
        case gdtFloat:
            return {tag, field->AsFloat()};
        default:
            return {tag, field->AsString()};
    }
}

void WriteGridDataHeader(TStream* stream, const std::vector<bool>& visibleColumns) {
    stream->WriteBuffer(kSignature, 7);
    stream->WriteBuffer(&kVersion, 1);
    WriteInt32(stream, Integer(visibleColumns.size()));
    for (const bool visible : visibleColumns) {
        const Byte entry[2] = {Byte(visible ? 1 : 0), 0};  // the flag and an empty field name
        stream->WriteBuffer(entry, 2);
    }
}

void WriteGridDataValue(TStream* stream, const TGridDataValueGx& value) {
    const Byte tag = value.Tag;
    stream->WriteBuffer(&tag, 1);
    switch (value.Tag) {
        case gdtInteger:
            WriteInt32(stream, value.Value.AsInteger());
            break;
        case gdtFloat: {
            const double number = value.Value.AsDouble();
            Byte bytes[8];
            std::memcpy(bytes, &number, 8);  // the format is little-endian, as the targets are
            stream->WriteBuffer(bytes, 8);
            break;
        }
        case gdtString:
        case gdtBinary: {
            const String text = VarToStr(value.Value);
            WriteInt32(stream, Integer(text.size()));
            stream->WriteBuffer(text.data(), Integer(text.size()));
            break;
        }
        default:
            break;
    }
}

void TGridDataReaderGx::Fail() const {
    throw EDbGridErrorGx("TDBGridGxImportAsNRVDBIF.ReadPrefix: " + LoadResString(SInvalidGridDataFormatGx));
}

Int64 TGridDataReaderGx::BytesLeft() const { return FStream->Size() - FStream->Position(); }

void TGridDataReaderGx::ReadExactly(void* buffer, Integer count) {
    if (count < 0 || FStream->Read(buffer, count) != count) Fail();
}

void TGridDataReaderGx::ReadPrefix() {
    Byte header[12];
    ReadExactly(header, 12);
    if (std::memcmp(header, kSignature, 7) != 0) Fail();
    const Integer count = Int32Of(header + 8);
    // An entry takes at least its flag and the name's end byte.
    if (count < 0 || count > BytesLeft() / 2) Fail();
    FColumns.clear();
    for (Integer i = 0; i < count; ++i) {
        Byte visible = 0;
        ReadExactly(&visible, 1);
        String name;
        for (char c = 0;;) {
            ReadExactly(&c, 1);
            if (c == 0) break;
            name += c;
        }
        FHasFieldNames = FHasFieldNames || !name.empty();
        FColumns.push_back({visible != 0, name});
    }
    ReadValue();
    // Values without columns make no record: an import would read none of them and never reach the end.
    if (count == 0 && !FAtEnd) Fail();
}

void TGridDataReaderGx::ReadValue() {
    Byte tag = 0;
    ReadExactly(&tag, 1);
    FLastValue = Variant();
    switch (tag) {
        case gdtEnd:
            FAtEnd = true;
            return;
        case gdtNull:
            FLastValue = Null;
            return;
        case gdtInteger: {
            Byte bytes[4];
            ReadExactly(bytes, 4);
            FLastValue = Int32Of(bytes);
            return;
        }
        case gdtFloat: {
            double number = 0;
            ReadExactly(&number, 8);
            FLastValue = number;
            return;
        }
        case gdtString:
        case gdtBinary: {
            Byte bytes[4];
            ReadExactly(bytes, 4);
            const Integer length = Int32Of(bytes);
            // A length beyond the data is a broken stream, not a reason to allocate it.
            if (length < 0 || length > BytesLeft()) Fail();
            String text(size_t(length), '\0');
            ReadExactly(text.data(), length);
            FLastValue = text;
            return;
        }
        default:
            return;  // 1 and unknown tags: unassigned
    }
}

// ---- text

void TTextRecordReaderGx::CheckState() {
    char c = 0;
    if (FStream->Read(&c, 1) != 1 || c == 0) {
        FState = stEnd;
        FAtEnd = true;
        return;
    }
    FChar = c;
    if (c == '\t') {
        FState = stCellEnd;
        return;
    }
    if (c != '\r') {
        FState = stData;
        return;
    }
    char next = 0;
    if (FStream->Read(&next, 1) != 1 || next != '\n')
        throw EDbGridErrorGx("TDBGridGxImportAsText.CheckState: " + LoadResString(SInvalidTextFormatGx));
    FState = stRecordEnd;
}

std::vector<String> TTextRecordReaderGx::ReadRecord() {
    std::vector<String> cells;
    bool afterCellEnd = true;  // a record starts as if a cell had just ended
    for (;;) {
        switch (FState) {
            case stData: {
                String text;
                while (FState == stData) {
                    text += FChar;
                    CheckState();
                }
                cells.push_back(text);
                afterCellEnd = false;
                break;
            }
            case stCellEnd:
                if (afterCellEnd) cells.emplace_back();
                afterCellEnd = true;
                CheckState();
                break;
            case stRecordEnd:
                CheckState();
                return cells;
            case stEnd:
                return cells;
        }
    }
}

String TabTextCell(const String& text) {
    String cell;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        cell += c == '\t' ? ' ' : c == '\r' ? '\n' : c;
    }
    return cell;
}

// ---- CSV

String CsvQuoted(const String& text) {
    String quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// ---- RTF

String RtfEscaped(const String& text) {
    static const char kHex[] = "0123456789abcdef";
    String rtf;
    for (size_t i = 0; i < text.size(); ++i) {
        const Byte c = Byte(text[i]);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (c == '\\' || c == '{' || c == '}')
            rtf += {'\\', char(c)};
        else if (c == '\t')
            rtf += "\\tab ";
        else if (c == '\r' || c == '\n')
            rtf += "\\line ";
        else if (c > 127)
            rtf += {'\\', '\'', kHex[c >> 4], kHex[c & 15]};
        else
            rtf += char(c);
    }
    return rtf;
}

TRtfTableWriterGx::TRtfTableWriterGx(TColor buttonFaceRgb) : FColors{clBlack, clWhite, buttonFaceRgb} {}

Integer TRtfTableWriterGx::ColorIndex(TColor rgb) {
    for (size_t i = 0; i < FColors.size(); ++i)
        if (FColors[i] == rgb) return Integer(i);
    FColors.push_back(rgb);
    return Integer(FColors.size() - 1);
}

Integer TRtfTableWriterGx::FontIndex(const String& name) {
    for (size_t i = 0; i < FFonts.size(); ++i)
        if (FFonts[i] == name) return Integer(i);
    FFonts.push_back(name);
    return Integer(FFonts.size() - 1);
}

void TRtfTableWriterGx::BeginRow() { EmitLine("\\trowd\\trgaph40"); }

void TRtfTableWriterGx::CellDefinition(Byte borders, Integer shadingColor, Integer rightEdgeTwips) {
    static const std::pair<Byte, const char*> kBorders[] = {
        {rbLeftGx, "\\clbrdrl"}, {rbTopGx, "\\clbrdrt"}, {rbBottomGx, "\\clbrdrb"}, {rbRightGx, "\\clbrdrr"}};
    for (const auto& [bit, code] : kBorders)
        if (borders & bit) EmitLine(String(code) + "\\brdrs\\brdrcf0");
    EmitLine("\\clshdng10000\\clcfpat" + IntToStr(shadingColor) + "\\cellx" + IntToStr(rightEdgeTwips));
}

void TRtfTableWriterGx::Cell(const String& alignment, const String& spacing, bool withText, const TRtfFontGx& font,
                             TColor backgroundRgb, const String& text) {
    String line = "\\pard\\intbl{" + alignment + spacing;
    if (withText) {
        line += "\\fs" + IntToStr(font.Size * 2);
        if (font.Bold) line += "\\b";
        if (font.Italic) line += "\\i";
        if (font.StrikeOut) line += "\\strike";
        if (font.Underline) line += "\\ul";
        line += "\\f" + IntToStr(FontIndex(font.Name)) + "\\cf" + IntToStr(ColorIndex(font.Color)) + "\\cb" +
                IntToStr(ColorIndex(backgroundRgb)) + " " + RtfEscaped(text);
    }
    EmitLine(line + "\\cell}");
}

String TRtfTableWriterGx::Finish() const {
    String document = "{\\rtf0\\ansi\r\n{\\colortbl";
    for (const TColor color : FColors)
        document += "\\red" + IntToStr(Integer(GetRed(color))) + "\\green" + IntToStr(Integer(GetGreen(color))) +
                    "\\blue" + IntToStr(Integer(GetBlue(color))) + ";";
    document += "}\r\n{\\fonttbl";
    for (size_t i = 0; i < FFonts.size(); ++i)
        document += "\\f" + IntToStr(Integer(i)) + "\\fnil " + RtfEscaped(FFonts[i]) + ";";
    return document + "}\r\n" + FBody + "}";
}

String TRtfTableWriterGx::AlignmentCode(TAlignment alignment) {
    return alignment == taRightJustify ? "\\qr" : alignment == taCenter ? "\\qc" : "\\ql";
}

Integer PixelsToTwips(Integer pixels, Integer pixelsPerInch) {
    return Integer(Trunc(double(pixels) / double(pixelsPerInch) * 1440));
}

// ---- footer texts

String FooterValueText(TFooterAggregateGx kind, Int64 scaled, const TField* field, const String& footerFormat) {
    const double value = FromScaled(scaled);
    if (kind == faCountGx) return footerFormat.empty() ? FloatToStr(value) : FormatFloat(footerFormat, value);
    // A sum over a field the data set lacks has no value to show.
    if (!field) return String();
    const String fieldFormat =
        field->Is<TNumericField>() ? static_cast<const TNumericField*>(field)->DisplayFormat() : String();
    const String& format = footerFormat.empty() ? fieldFormat : footerFormat;
    switch (field->DataType()) {
        case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint:
            return format.empty() ? IntToStr(Round(value)) : FormatFloat(format, value);
        case ftFloat: case Db::ftCurrency: {
            if (!format.empty()) return FormatFloat(format, value);
            const auto* floatField = static_cast<const TFloatField*>(field);
            return floatField->Currency()
                       ? FloatToStrF(value, ffCurrency, floatField->Precision(), FormatSettings().CurrencyDecimals)
                       : FloatToStrF(value, ffGeneral, floatField->Precision(), 0);
        }
        case ftBCD: case ftFMTBcd: {
            const Currency money = Currency::FromDouble(value);
            if (!footerFormat.empty()) return FormatFloat(footerFormat, value);
            if (!fieldFormat.empty()) return FormatCurr(fieldFormat, money);
            const bool currency = static_cast<const TFloatField*>(field)->Currency();
            return CurrToStrF(money, currency ? ffCurrency : ffGeneral, currency ? FormatSettings().CurrencyDecimals : 0);
        }
        default:
            return "0";
    }
}
