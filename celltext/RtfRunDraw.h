// RtfRunDraw.h - lays the runs of a simple rich-text document (RtfRuns.h) out on one line and draws them with
// GDI, as the rich-edit library's text services lay out and draw the same document: fonts from the same
// descriptions, runs joined and cut as theirs, the line as high as its tallest run (text raised alike drawn as
// if it were not), broken into rows run by run by their rules where it is wider than the rectangle
// (RtfRowBreaks.h), each row in the paragraph's alignment, the text on a transparent background, underlines a
// pixel below the base line. A document whose text they place otherwise than GDI (kerned pairs, other glyphs:
// RtfShaping.h) is not laid out.
//
// Every font is kept selected in a device of its own (FontDevices.h). Where the caller names the solid colour
// under the rectangle, the part of it the ink reaches (GlyphInk.h) is drawn on the surface those devices share,
// filled with that colour, and copied to the device in one go; the pixels are those of drawing on the device
// itself.
#pragma once

#include <memory>
#include <optional>

#include "celltext/RtfRuns.h"
#include "platform/ui/Win32.h"

class TRtfLine;

// A document laid out once for screen-like devices; drawn as often as wanted.
class TRtfLineLayout {
public:
    // The line, and the line as the services lay it out all in one colour (nothing where they place it otherwise
    // than GDI then), laid out with the run fonts of the set of drawing states of the serial (DrawingStates.h).
    TRtfLineLayout(std::shared_ptr<const TRtfLine> line, std::shared_ptr<const TRtfLine> recoloured, unsigned states)
        : FLine(std::move(line)), FRecoloured(std::move(recoloured)), FStates(states) {}

    // Draws the line in rect of dc (logical units of the text mode), all of it in textColor unless that is
    // CLR_INVALID or the document is damaged (the services keep its colours then); too wide for the rectangle
    // and wrapped, on the rows the text services would break it into; what reaches past the rectangle cut off.
    // Answers false, drawing nothing, where the services would break it otherwise (RtfRowBreaks.h), where
    // recoloured they would place it otherwise (joined runs they kern), where the device is not like the screen,
    // or where the thread holds another set of drawing states than the one it was laid out in.
    bool Draw(HDC dc, const RECT& rect, bool wordWrap, COLORREF textColor, COLORREF background) const;

private:
    std::shared_ptr<const TRtfLine> FLine;
    std::shared_ptr<const TRtfLine> FRecoloured;
    unsigned FStates;
};

// The document's line at the screen's resolution, in the run fonts of the set of drawing states the thread
// holds (or borrows for the call); nothing when a font of it cannot be made or the services place its text
// otherwise than GDI.
std::optional<TRtfLineLayout> LayOutRtfLine(const TRtfDocument& document);

// Decodes code-page bytes with the system's tables.
std::optional<WideString> DecodeRtfBytes(const String& bytes, Integer codePage);
