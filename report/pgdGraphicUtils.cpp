// pgdGraphicUtils.cpp - text layout with simple tags, and its drawing.
#include "report/pgdGraphicUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "report/pgdAbstract.h"

HX_CLASS_IMPL(TpgdHTMLTagsList)
HX_CLASS_IMPL(TpgdDrawText)

namespace {

constexpr Extended R = 600.0L / 96.0L;  // measuring pixels per design pixel
constexpr double kRadians = 0.017453292519943295;

TpgdDrawText* gShared = nullptr;

Integer Round(Extended x) { return Integer(std::nearbyint(double(x))); }

WideChar Upper(WideChar c) { return c >= u'a' && c <= u'z' ? WideChar(c - 32) : c; }

bool MatchesAt(const WideString& line, size_t at, const char* text) {
    for (size_t k = 0; text[k]; ++k)
        if (at + k >= line.size() || Upper(line[at + k]) != WideChar(Byte(text[k]))) return false;
    return true;
}

// The code-page-1251 byte of a character (the hyphenation tables are written in that code page); 0 when
// it has no single byte there.
Byte Cyrillic(WideChar c) {
    const String bytes = WideToAnsi(WideString(1, c), kCodePageCyrillic);
    return bytes.size() == 1 && bytes[0] != '?' ? Byte(bytes[0]) : 0;
}

bool InSet(WideChar c, const char* set) {
    const Byte b = Cyrillic(c);
    return b && std::strchr(set, char(b)) != nullptr;
}

const char kVowels[] = "\xC0\xC5\xA8\xC8\xCE\xD3\xDB\xDD\xDE\xDF";
const char kConsonants[] = "\xC1\xC2\xC3\xC4\xC6\xC7\xC9\xCA\xCB\xCC\xCD\xCF\xD0\xD1\xD2\xD4\xD5\xD6\xD7\xD8\xD9\xDC\xDA";
const char kSigns[] = "\xDC\xDA";
const char kShortI[] = "\xC9";

bool IsVowel(WideChar c) { return InSet(c, kVowels); }
bool IsConsonant(WideChar c) { return InSet(c, kConsonants); }

HFONT CreateRotatedFont(TFont* font, Integer rotation) {
    LOGFONTW logFont{};
    GetObjectW(font->Handle(), sizeof logFont, &logFont);
    logFont.lfEscapement = logFont.lfOrientation = rotation * 10;
    return CreateFontIndirectW(&logFont);
}

}  // namespace

TpgdDrawText* SharedDrawText() {
    if (!gShared) gShared = new TpgdDrawText;
    return gShared;
}

void FinishGraphicUtilsUnit() { FreeAndNil(gShared); }

// --- tags ---

void TpgdHTMLTagsList::ResetTags(TColor color, Integer size, Byte style) {
    DefaultColor = Color = color;
    DefaultSize = Size = size;
    DefaultStyle = Style = style;
    Lowered = 0;
    Position = 1;
    Lines.clear();
}

void TpgdHTMLTagsList::NewLine() {
    if (!Lines.empty()) Lines.emplace_back();
}

void TpgdHTMLTagsList::AddRecord() {
    if (Lines.empty()) Lines.emplace_back();
    TpgdHTMLTag tag;
    tag.Position = Position;
    tag.Size = Size;
    tag.Style = Style;
    tag.Color = Color;
    tag.Lowered = Lowered;
    tag.Reduced = Size != DefaultSize;
    const TpgdHTMLTag* previous = nullptr;
    for (auto line = Lines.rbegin(); line != Lines.rend() && !previous; ++line)
        if (!line->empty()) previous = &line->back();
    if (!TagsAllowed)
        tag.SameAsPrevious = true;
    else if (previous)
        tag.SameAsPrevious = previous->Style == Style && previous->Color == Color && previous->Size == Size;
    else
        tag.SameAsPrevious = Style == DefaultStyle && Color == DefaultColor && Size == DefaultSize;
    Lines.back().push_back(tag);
}

// Recognises a tag at line[i] (a "<"), applies and deletes it; false leaves the "<" an ordinary character.
bool TpgdHTMLTagsList::ParseTag(WideString& line, size_t i) {
    const size_t rest = line.size() - i;
    auto take = [&](size_t length) {
        line.erase(i, length);
        Position += Integer(length);
        return true;
    };
    const Byte styleBits[] = {1, 2, 4};
    auto styleOf = [&](WideChar c) -> Byte { return c == u'B' ? styleBits[0] : c == u'I' ? styleBits[1] : c == u'U' ? styleBits[2] : 0; };
    if (rest >= 3 && line[i + 2] == u'>') {
        const Byte bit = styleOf(Upper(line[i + 1]));
        if (!bit) return false;
        Style |= bit;
        return take(3);
    }
    if (rest >= 5 && line[i + 4] == u'>') {
        const bool sub = MatchesAt(line, i + 1, "SUB"), sup = MatchesAt(line, i + 1, "SUP");
        if (!sub && !sup) return false;
        Size = Integer(std::nearbyint(DefaultSize / 1.5));
        Lowered = sub ? 1 : 0;
        return take(5);
    }
    if (rest >= 2 && Upper(line[i + 1]) == u'S') {
        if (!MatchesAt(line, i + 1, "STRIKE>")) return false;
        Style |= 8;
        return take(8);
    }
    if (rest >= 2 && line[i + 1] == u'/') {
        if (rest >= 4 && line[i + 3] == u'>') {
            const Byte bit = styleOf(Upper(line[i + 2]));
            if (!bit) return false;
            Style &= Byte(~bit);
            return take(4);
        }
        if (MatchesAt(line, i + 2, "STRIKE>")) {
            Style &= Byte(~8);
            return take(9);
        }
        if (MatchesAt(line, i + 2, "FONT>")) {
            Color = DefaultColor;
            return take(7);
        }
        if (MatchesAt(line, i + 2, "SUB>") || MatchesAt(line, i + 2, "SUP>")) {
            Size = DefaultSize;
            Lowered = 0;
            return take(6);
        }
        return false;
    }
    if (MatchesAt(line, i + 1, "FONT COLOR")) {
        size_t p = line.find(u'=', i + 11);
        if (p == WideString::npos) return false;
        ++p;
        while (p < line.size() && line[p] == u' ') ++p;
        size_t end = line.find(u'>', p);
        const WideString value = line.substr(p, end == WideString::npos ? WideString::npos : end - p);
        Integer color;
        if (value.size() > 3 && value[0] == u'"' && value[1] == u'#' && value.back() == u'"') {
            const Integer rgb = StrToInt("$" + WideToAnsi(value.substr(2, value.size() - 3)));
            color = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
        } else if (value.empty() || !IdentToColor("cl" + WideToAnsi(value), color)) {
            return false;
        }
        Color = color;
        return take((end == WideString::npos ? line.size() : end + 1) - i);
    }
    return false;
}

void TpgdHTMLTagsList::ParseLine(WideString& line) {
    size_t i = 0;
    while (i < line.size()) {
        if (TagsAllowed && line[i] == u'<' && ParseTag(line, i)) continue;
        AddRecord();
        ++i;
        ++Position;
    }
    if (line.empty()) {
        AddRecord();
        line = u" ";
    }
}

void TpgdHTMLTagsList::SplitLine(Integer count, bool hyphenAdded) {
    TpgdHTMLTags& last = Lines.back();
    if (count >= Integer(last.size())) return;
    TpgdHTMLTags moved(last.begin() + count, last.end());
    last.resize(size_t(count));
    const TpgdHTMLTag kept = last.back();
    if (hyphenAdded) {
        last.push_back(kept);
    } else if (moved.front().SameAsPrevious) {
        moved.front() = kept;
        moved.front().SameAsPrevious = true;
    }
    Lines.push_back(std::move(moved));
}

// --- layout ---

TpgdDrawText::TpgdDrawText()
    : FBitmap(new TBitmap), FTags(new TpgdHTMLTagsList), FOutputLines(new TWideStrings) {
    FBitmap->SetWidth(1);
    FBitmap->SetHeight(1);
}

TpgdDrawText::~TpgdDrawText() {
    delete FBitmap;
    delete FTags;
    delete FOutputLines;
}

void TpgdDrawText::Acquire() {
    while (FBusy) Application->ProcessMessages();
    FBusy = true;
}

void TpgdDrawText::ApplyFont(TFont* font) {
    FFontSize = font->Size();
    TCanvas* canvas = MeasuringCanvas();
    canvas->Lock();
    TFont* measuring = canvas->Font();
    if (measuring->Name() != font->Name()) measuring->SetName(font->Name());
    const Integer height = -Round(FFontSize * 600.0L / 72);
    if (measuring->Height() != height) measuring->SetHeight(height);
    if (measuring->Style() != font->Style()) measuring->SetStyle(font->Style());
    if (measuring->Charset() != font->Charset()) measuring->SetCharset(font->Charset());
    if (measuring->Color() != font->Color()) measuring->SetColor(font->Color());
    canvas->Unlock();
}

void TpgdDrawText::ApplyTextOptions(bool wordWrap, bool tagsAllowed, Integer rotation, bool wysiwyg, bool clipped,
                                    bool wordBreak, bool rightToLeft) {
    FWordWrap = wordWrap;
    FTags->TagsAllowed = tagsAllowed;
    FRotation = (rotation % 360 + 360) % 360;  // -90 is 270: every angle test below expects 0..359
    FWysiwyg = wysiwyg;
    FWordBreak = wordBreak;
    FRightToLeft = rightToLeft;
    FOutputOptions = (clipped ? ETO_CLIPPED : 0) | (rightToLeft ? ETO_RTLREADING : 0);
}

void TpgdDrawText::SetLayoutRects(const RECT& layout, const RECT& clip, Extended scaleX, Extended scaleY, Extended printScale) {
    FLayout = layout;
    FClip = clip;
    FScaleX = scaleX;
    FScaleY = scaleY;
    FPrintScale = printScale;
}

void TpgdDrawText::SetSpacing(Extended lineSpacing, Extended charSpacing, Extended paragraphGap) {
    FLineSpacing = lineSpacing;
    FCharSpacing = charSpacing;
    FParagraphGap = paragraphGap;
}

Integer TpgdDrawText::CharWidths(Integer lineIndex, const WideString& line, Integer spacing, bool cumulative,
                                 TCanvas* canvas) {
    const TpgdHTMLTags& records = FTags->Lines[size_t(lineIndex)];
    const Integer count = Integer(line.size());
    if (count == 0) return 0;
    std::vector<Integer>& extents = FTags->Extents;
    // Sized by the line: a line may be longer than any fixed table (a memo of one 40,000-character line).
    if (extents.size() < line.size()) extents.resize(line.size());
    if (FWidths.size() < line.size()) FWidths.resize(line.size());
    auto measure = [&] {
        SIZE size;
        GetTextExtentExPointW(canvas->Handle(), reinterpret_cast<LPCWSTR>(line.data()), count, 0, nullptr,
                              reinterpret_cast<LPINT>(extents.data()), &size);
    };
    auto applyStyle = [&](Byte style) {
        canvas->Font()->SetStyle(TFontStyles(style));
        SelectObject(canvas->Handle(), canvas->Font()->Handle());
    };
    if (!records.empty() && !records[0].SameAsPrevious) applyStyle(records[0].Style);
    SelectObject(canvas->Handle(), canvas->Font()->Handle());
    measure();
    Integer sum = 0, previousWidth = 0;
    for (Integer i = 0; i < count; ++i) {
        const bool hasRecord = i < Integer(records.size());
        if (i > 0 && hasRecord && !records[size_t(i)].SameAsPrevious) {
            applyStyle(records[size_t(i)].Style);
            measure();
        }
        Integer width = extents[size_t(i)] - (i > 0 ? extents[size_t(i - 1)] : 0) + spacing;
        if (hasRecord && records[size_t(i)].Reduced) width = Round(width / 1.5L);
        sum += width;
        FWidths[size_t(i)] = cumulative ? previousWidth + width : width;
        previousWidth = FWidths[size_t(i)];
    }
    return sum;
}

void TpgdDrawText::LayoutText(const TWideStrings* lines) {
    TCanvas* canvas = MeasuringCanvas();
    canvas->Lock();
    FRawText.clear();
    FOutputLines->Clear();
    if (!lines || lines->Count() == 0) {
        canvas->Unlock();
        return;
    }
    TFont* font = canvas->Font();
    const TFontStyles savedStyle = font->Style();
    FTags->ResetTags(font->Color(), FFontSize, Byte(savedStyle));
    const bool sideways = (FRotation >= 90 && FRotation <= 179) || (FRotation >= 270 && FRotation <= 359);
    const Extended width = sideways ? FLayout.bottom - FLayout.top : FLayout.right - FLayout.left;
    TScopeExit restore([&] {
        font->SetStyle(savedStyle);
        canvas->Unlock();
    });
    for (Integer i = 0; i < lines->Count(); ++i) {
        WideString line = lines->Get(i);
        if (line.empty()) line = u" ";
        FRawText += line + u"\r\n";
        const Integer before = FOutputLines->Count();
        WrapLine(line, Round(width * R), Round(FCharSpacing * R), Round((width - FParagraphGap) * R));
        const Integer added = FOutputLines->Count() - before;
        if (added == 1) {
            FOutputLines->PutObject(before, 3);
        } else if (added > 1) {
            FOutputLines->PutObject(before, 1);
            FOutputLines->PutObject(FOutputLines->Count() - 1, 2);
        }
    }
}

void TpgdDrawText::WrapLine(WideString line, Integer fullWidth, Integer spacing, Integer firstWidth) {
    FTags->NewLine();
    FTags->ParseLine(line);
    FTags->Position += 2;
    const Integer length = Integer(line.size());
    if (length < 2 || !FWordWrap) {
        FOutputLines->Add(line);
        return;
    }
    const Integer lineIndex = FTags->Count() - 1;
    if (CharWidths(lineIndex, line, spacing, true, MeasuringCanvas()) < firstWidth) {
        FOutputLines->Add(line);
        return;
    }
    // 1-based positions, as the break rules are written.
    auto at = [&](Integer i) { return line[size_t(i - 1)]; };
    auto part = [&](Integer from, Integer to) { return to < from ? WideString() : line.substr(size_t(from - 1), size_t(to - from + 1)); };
    Integer s = 1, b = 1, consumed = 0, available = firstWidth;
    for (Integer i = 1; i <= length; ++i) {
        if (at(i) == u' ') b = i;
        if (FWidths[size_t(i - 1)] - consumed <= available) continue;
        Integer last;
        WideString out;
        if (b != s) {
            const WideString hyphen = FWordBreak ? HyphenPart(line, b + 1, i) : WideString();
            if (!hyphen.empty()) {
                out = part(s, b) + hyphen + u"-";
                FTags->SplitLine(b - s + Integer(hyphen.size()) + 1, true);
                last = b + Integer(hyphen.size());
            } else {
                out = part(s, b - 1);
                FTags->SplitLine(b - s + 1, false);
                last = b;
            }
        } else if (i == s) {
            out = part(s, s);
            FTags->SplitLine(1, false);
            last = s;
        } else if (FWordBreak) {
            WideString hyphen = HyphenPart(line, s, i);
            const bool hyphenAdded = !hyphen.empty();
            if (!hyphenAdded) hyphen = part(s, i - 1);
            out = hyphen + (hyphenAdded ? u"-" : u"");
            FTags->SplitLine(Integer(hyphen.size()), hyphenAdded);
            last = s + Integer(hyphen.size()) - 1;
        } else {
            out = part(s, i - 1);
            FTags->SplitLine(i - s, false);
            last = i - 1;
        }
        FOutputLines->Add(out);
        consumed = FWidths[size_t(last - 1)];
        s = last + 1;
        b = s;
        available = fullWidth;
        i = s - 1;
    }
    if (s <= length) FOutputLines->Add(part(s, length));
}

WideString TpgdDrawText::HyphenPart(const WideString& line, Integer wordStart, Integer overflow) {
    Integer end = overflow;
    while (end <= Integer(line.size()) && !std::strchr(" .,-;", char(line[size_t(end - 1)] < 128 ? line[size_t(end - 1)] : 'x')))
        ++end;
    if (wordStart < 1 || end <= wordStart) return WideString();
    const WideString word = line.substr(size_t(wordStart - 1), size_t(end - wordStart));
    WideString upper = word;
    for (WideChar& c : upper) {
        const Byte b = Cyrillic(c);
        if (b >= 0xE0) c = AnsiToWide(String(1, char(b - 32)), kCodePageCyrillic)[0];
        else if (b == 0xB8) c = AnsiToWide("\xA8", kCodePageCyrillic)[0];  // small io
        else c = Upper(c);
    }
    Integer chosen = 0;
    for (Integer position : BreakPositions(upper))
        if (position < overflow - wordStart) chosen = position;
    if (chosen == 0 || chosen == overflow - wordStart) return WideString();
    return word.substr(0, size_t(chosen));
}

std::vector<Integer> TpgdDrawText::BreakPositions(const WideString& word) {
    std::vector<Integer> positions;
    const Integer length = Integer(word.size());
    if (length <= 3) return positions;
    auto c = [&](Integer p) -> WideChar { return p >= 1 && p <= length ? word[size_t(p - 1)] : WideChar(0); };
    auto hasVowel = [&](Integer from, Integer to) {
        for (Integer p = from; p <= to; ++p)
            if (IsVowel(c(p))) return true;
        return false;
    };
    for (Integer p = 1; p <= length && p <= 255; ++p) {
        const WideChar x = c(p), y = c(p + 1);
        bool candidate = false;
        if (IsConsonant(x))
            candidate = !(IsVowel(y) || InSet(y, kSigns));
        else if (IsVowel(x))
            candidate = !(InSet(y, kShortI) || (IsConsonant(y) && y == c(p + 2) && IsVowel(c(p + 3))));
        if (candidate && p > 1 && length - p > 1 && hasVowel(1, p) && hasVowel(p + 1, length)) positions.push_back(p);
    }
    return positions;
}

void TpgdDrawText::SetParagraphBreakFlags(bool first, bool last) {
    const Integer count = FOutputLines->Count();
    if (count == 0) return;
    if (first) FOutputLines->PutObject(0, FOutputLines->GetObject(0) & ~NativeInt(1));
    if (last) FOutputLines->PutObject(count - 1, FOutputLines->GetObject(count - 1) & ~NativeInt(2));
}

Extended TpgdDrawText::RowHeight() {
    return -MeasuringCanvas()->Font()->Height() / R + FLineSpacing;
}

Extended TpgdDrawText::MeasureHeight() {
    if (FOutputLines->Count() == 0) return 0;
    return RowHeight() * FOutputLines->Count();
}

Extended TpgdDrawText::MeasureWidth() {
    if (FOutputLines->Count() == 0) return 0;
    TCanvas* canvas = MeasuringCanvas();
    canvas->Lock();
    SelectObject(canvas->Handle(), canvas->Font()->Handle());
    Integer widest = 0;
    for (Integer i = 0; i < FOutputLines->Count(); ++i) {
        const WideString line = FOutputLines->Get(i);
        SIZE size{0, 0};
        GetTextExtentPoint32W(canvas->Handle(), reinterpret_cast<LPCWSTR>(line.data()), Integer(line.size()), &size);
        Integer width = size.cx + Round(Integer(line.size()) * FCharSpacing * R);
        if (FOutputLines->GetObject(i) & 1) width += Round(FParagraphGap * R);
        widest = std::max(widest, width);
    }
    canvas->Unlock();
    return widest / R;
}

Extended TpgdDrawText::RemainingHeight() {
    const Extended height = FLayout.bottom - FLayout.top + 1, row = RowHeight();
    const Integer fits = Integer(height / row);
    if (fits == 0) return 0;
    const Extended rest = height - row * fits;
    return rest == 0 ? 0.0001L : rest;
}

WideString TpgdDrawText::OverflowText(bool& paragraphBreak) {
    paragraphBreak = false;
    WideString result;
    const Integer lines = FOutputLines->Count();
    if (lines == 0) return result;
    const Integer fits = std::min(Integer((FLayout.bottom - FLayout.top + 1) / RowHeight()), lines);
    if (fits >= FTags->Count()) return result;
    while (FOutputLines->Count() > fits) FOutputLines->Delete(FOutputLines->Count() - 1);
    paragraphBreak = (fits > 0 ? FOutputLines->GetObject(fits - 1) : 0) < 2;
    const TpgdHTMLTag& start = FTags->Lines[size_t(fits)].front();
    const size_t p = size_t(std::max(start.Position, 1));
    result = p - 1 < FRawText.size() ? FRawText.substr(p - 1) : WideString();
    FRawText.resize(std::min(FRawText.size(), p - 1));
    if (paragraphBreak && !result.empty() && result[0] == u' ') result.erase(0, 1);
    if (FTags->TagsAllowed) {
        if (start.Style & 1) result = u"<b>" + result;
        if (start.Style & 2) result = u"<i>" + result;
        if (start.Style & 4) result = u"<u>" + result;
        const TColor rgb = ColorToRGB(start.Color);
        const String hex = IntToHex(Integer(GetRed(rgb)) << 16 | Integer(GetGreen(rgb)) << 8 | GetBlue(rgb), 6);
        result = AnsiToWide("<font color=\"#" + hex + "\">") + result;
    }
    return result;
}

// --- drawing ---

bool TpgdDrawText::IsPrinter(TCanvas* canvas) const { return canvas->Is<TpgdCustomPrinterCanvas>(); }

namespace {

// Only for a printer canvas (IsPrinter).
POINT PrinterResolution(TCanvas* canvas) { return static_cast<TpgdCustomPrinterCanvas*>(canvas)->Resolution(); }

}  // namespace

Integer TpgdDrawText::DeviceFontHeight(TCanvas* canvas, Integer size) const {
    if (IsPrinter(canvas)) return -Round(PrinterResolution(canvas).y * size * FPrintScale / 72);
    return -Round(size * FScaleY * 96 / 72);
}

void TpgdDrawText::SpreadIncrements(std::vector<Integer>& array, Integer low, Integer high, Integer step, Integer count) {
    if (count <= 0 || high < low) return;
    const Integer half = std::max<Integer>((high - low + 1) / 2, 1);
    if (count == 1) {
        array[size_t(low + half - 1)] += step;
        return;
    }
    SpreadIncrements(array, low, low + half - 1, step, count / 2);
    SpreadIncrements(array, low + half, high, step, count - count / 2);
}

void TpgdDrawText::Render(TCanvas* canvas, TpgdHAlign hAlign, TpgdVAlign vAlign) {
    const Integer n = FOutputLines->Count();
    if (n == 0 || FTags->Count() == 0) return;
    TCanvas* measuring = MeasuringCanvas();
    measuring->Lock();
    const Integer deviceHeight = DeviceFontHeight(canvas, FFontSize);
    canvas->Font()->Assign(measuring->Font());
    canvas->Font()->SetHeight(deviceHeight);
    TpgdHTMLTag& first = FTags->Lines[0].front();
    if (!FTags->Lines[0].empty() && !first.SameAsPrevious) {
        canvas->Font()->SetStyle(TFontStyles(first.Style));
        canvas->Font()->SetColor(first.Color);
        canvas->Font()->SetHeight(DeviceFontHeight(canvas, first.Size));
        first.SameAsPrevious = true;
    }
    HDC dc = canvas->Handle();
    HFONT rotated = nullptr;
    HGDIOBJ previousFont = nullptr;
    if (FRotation != 0) {
        rotated = CreateRotatedFont(canvas->Font(), FRotation);
        previousFont = SelectObject(dc, rotated);
    } else {
        SelectObject(dc, canvas->Font()->Handle());
    }
    SetTextColor(dc, COLORREF(ColorToRGB(canvas->Font()->Color())));

    const Integer F = std::abs(deviceHeight);
    const Extended h = std::abs(measuring->Font()->Height());
    Integer blockHeight;
    if (IsPrinter(canvas)) {
        const Extended g = 600.0L / PrinterResolution(canvas).y / FPrintScale;
        blockHeight = Round((FLineSpacing * FScaleY * g * n + h * n) / g);
    } else {
        blockHeight = Round((FLineSpacing * R * n + h * n) / R * FScaleY);
    }
    const Integer natural = n * (F + Round(FLineSpacing * FScaleY));
    Integer correction = FWysiwyg ? blockHeight - natural : 0;

    // Placing the block in the clip box by rotation and vertical alignment.
    const double angle = FRotation * kRadians, sine = std::sin(angle), cosine = std::cos(angle);
    const double absSin = std::fabs(sine), absCos = std::fabs(cosine);
    const RECT& box = FClip;
    Integer x = box.left, y = box.top, lineLength = box.right - box.left, depth = box.bottom - box.top;
    const Integer L = blockHeight;
    const Integer slanted = absCos > 0 ? Round((box.right - box.left - absSin * L) / absCos) : 0;
    switch (FRotation) {
        case 0: break;
        case 90: y = box.bottom, lineLength = box.bottom - box.top, depth = box.right - box.left; break;
        case 180: x = box.right, y = box.bottom; break;
        case 270: x = box.right, lineLength = box.bottom - box.top, depth = box.right - box.left; break;
        default:
            lineLength = slanted;
            if (FRotation < 90) {
                y = box.top + Round(absSin * lineLength);
                depth = L + box.bottom - y - Round(absCos * L);
            } else if (FRotation < 180) {
                x = box.left + Round(absCos * lineLength), y = box.bottom;
                depth = L + box.bottom - box.top - Round(absCos * L + absSin * lineLength);
            } else if (FRotation < 270) {
                x = box.right, y = box.bottom - Round(absSin * lineLength);
                depth = L + y - box.top - Round(absCos * L);
            } else {
                x = box.left + Round(absSin * L);
                depth = L + box.bottom - box.top - Round(absSin * lineLength + absCos * L);
            }
    }
    const Integer free = depth - L;
    if (vAlign != vaTop) {
        const double shift = vAlign == vaBottom ? free : free / 2.0;
        if (FRotation % 90 == 0) {
            x += Round(shift * sine);
            y += Round(shift * cosine);
        } else {
            y += (FRotation > 90 && FRotation < 270) ? -Round(shift) : Round(shift);
        }
    }

    std::vector<Integer> advances(size_t(std::max(n - 1, 0)), Round(FLineSpacing * FScaleY) + F);
    if (n > 1) {
        const Integer sign = correction < 0 ? -1 : 1;
        correction = std::abs(correction);
        if (correction < n) {
            SpreadIncrements(advances, 0, n - 2, sign, correction);
        } else {
            const Integer each = correction / (n - 1);
            for (Integer& advance : advances) advance += each * sign;
            SpreadIncrements(advances, 0, n - 2, sign, correction - (n - 1) * each);
        }
    }
    SetBkMode(dc, TRANSPARENT);
    for (Integer i = 0; i < n; ++i) {
        TpgdHAlign align = hAlign;
        Integer indent = 0;
        const NativeInt flag = FOutputLines->GetObject(i);
        if ((flag & 1) && (hAlign == haLeft || hAlign == haBlock)) indent = Round(FParagraphGap * FScaleX);
        if ((flag & 2) && hAlign == haBlock) align = FRightToLeft ? haRight : haLeft;
        DrawLine(canvas, FOutputLines->Get(i), align, i, lineLength - indent, x + indent, y);
        if (i < n - 1) {
            y += Round(advances[size_t(i)] * cosine);
            x += Round(advances[size_t(i)] * sine);
        }
    }
    if (rotated) {
        SelectObject(dc, previousFont);
        DeleteObject(rotated);
    }
    measuring->Unlock();
}

void TpgdDrawText::DrawLine(TCanvas* canvas, const WideString& line, TpgdHAlign align, Integer index, Integer available,
                            Integer x, Integer y) {
    if (line.empty() || index >= FTags->Count()) return;
    TCanvas* measuring = MeasuringCanvas();
    measuring->Lock();
    const TFontStyles style = canvas->Font()->Style();
    FTags->DefaultStyle = Byte(style);
    measuring->Font()->SetStyle(style);
    const Integer spacing600 = Round(FCharSpacing * R), spacingDevice = Round(FCharSpacing * FScaleX);
    const Integer width600 = CharWidths(index, line, spacing600, false, measuring) - spacing600;
    const Integer naturalWidth = CharWidths(index, line, spacingDevice, false, canvas) - spacingDevice;
    canvas->Font()->SetStyle(style);
    HDC dc = canvas->Handle();
    const double angle = FRotation * kRadians, sine = std::sin(angle), cosine = std::cos(angle);
    HFONT rotated = nullptr;
    auto selectFont = [&] {
        if (FRotation != 0) {
            HFONT next = CreateRotatedFont(canvas->Font(), FRotation);
            SelectObject(dc, next);
            if (rotated) DeleteObject(rotated);
            rotated = next;
        } else {
            SelectObject(dc, canvas->Font()->Handle());
        }
        SetTextColor(dc, COLORREF(ColorToRGB(canvas->Font()->Color())));
    };
    selectFont();

    Integer target = IsPrinter(canvas) ? Round(width600 * FPrintScale * PrinterResolution(canvas).x / 600)
                                       : Round(width600 / R * FScaleX);
    if (!FWysiwyg) target = naturalWidth;
    Integer correction = target - naturalWidth;
    const Integer count = Integer(line.size());
    Integer free = available - target;
    Integer blanks = 0;
    for (WideChar c : line) blanks += c == u' ' || c == 0xA0;
    switch (align) {
        case haRight: {
            free += 1;
            y -= Round(free * sine);
            x += Round(free * cosine) - 1;
            if (FRotation == 0 && (style & (FontStyle(fsBold) | FontStyle(fsItalic)))) x -= 1;
            break;
        }
        case haCenter:
            y -= Round(free / 2.0 * sine);
            x += Round(free / 2.0 * cosine);
            break;
        case haBlock:
            if (blanks > 0) correction = std::abs(available) - naturalWidth;
            break;
        default: break;
    }
    const Integer sign = correction < 0 ? -1 : 1;
    correction = std::abs(correction);
    if (align == haBlock && blanks > 0) {
        Integer remainder = correction % blanks;
        for (Integer i = 0; i < count; ++i) {
            if (line[size_t(i)] != u' ' && line[size_t(i)] != 0xA0) continue;
            FWidths[size_t(i)] += (correction / blanks) * sign + (remainder-- > 0 ? sign : 0);
        }
    } else if (correction < count) {
        SpreadIncrements(FWidths, 0, count - 1, sign, correction);
    } else {
        for (Integer i = 0; i < count; ++i) FWidths[size_t(i)] += (correction / count) * sign;
        SpreadIncrements(FWidths, 0, count - 1, sign, correction - count * (correction / count));
    }

    TpgdHTMLTags& records = FTags->Lines[size_t(index)];
    auto lowered = [&](const TpgdHTMLTag& tag) { return Round(tag.Lowered * tag.Size * FScaleY); };
    Integer offset = records.empty() ? 0 : lowered(records[0]);
    Integer h = 0;
    while (h < count) {
        Integer i = h;
        while (i < count && (i >= Integer(records.size()) || records[size_t(i)].SameAsPrevious)) ++i;
        if (i < count) records[size_t(i)].SameAsPrevious = true;
        if (i > h)
            ExtTextOutW(dc, x + Round(offset * sine), y + Round(offset * cosine), UINT(FOutputOptions), &FClip,
                        reinterpret_cast<LPCWSTR>(line.data() + h), UINT(i - h),
                        FWysiwyg ? reinterpret_cast<const INT*>(FWidths.data() + h) : nullptr);
        if (i >= count) break;
        const TpgdHTMLTag& tag = records[size_t(i)];
        canvas->Font()->SetHeight(IsPrinter(canvas) ? -Round(tag.Size * PrinterResolution(canvas).y * FPrintScale / 72)
                                                    : -Round(tag.Size * FScaleY * 96 / 72));
        canvas->Font()->SetStyle(TFontStyles(tag.Style));
        canvas->Font()->SetColor(tag.Color);
        selectFont();
        offset = lowered(tag);
        Integer run = 0;
        for (Integer k = h; k < i; ++k) run += FWidths[size_t(k)];
        if (FRotation != 0) {
            y -= Round(run * sine);
            x += Round(run * cosine);
        } else {
            x += run;
        }
        h = i;
    }
    if (rotated) {
        SelectObject(dc, canvas->Font()->Handle());
        DeleteObject(rotated);
    }
    measuring->Unlock();
}
