// RtfRowBreaks.h - where the rich-edit library's text services break a paragraph wider than its rectangle into
// rows, run by run, as they wrap it: a run that passes the edge is split after the spaces before the last word
// that fits, or a run before it after its last spaces, or else between letters; the spaces that follow a row's
// last word hang past its edge. The runs are those of the services: text of one format each, cut where the
// shaping's items start (RtfShaping.h) and where rows break. Portable: the widths come from the caller.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// The width of text as a run's font lays it out.
class TRunExtents {
public:
    virtual ~TRunExtents() = default;
    // The advance of the run's characters [from, to).
    virtual int Width(size_t run, size_t from, size_t to) = 0;
    // How many of the run's characters from `from` on fit in extent: the most whose advance is no more.
    virtual size_t Fit(size_t run, size_t from, size_t to, int extent) = 0;
};

// A part of one run on a row: its characters [From, To), its left from the row's and its advance.
struct TRowPiece {
    size_t Run = 0;
    size_t From = 0, To = 0;
    int X = 0;
    int Width = 0;
};

// The runs (their texts, none empty) in rows no wider than width where the services' rules allow. Nothing where
// a piece that passes the edge finds no place to break but the spaces the first row starts with (the services
// then place the pieces after it by rules not followed here), or the rules go round without an end (never seen):
// a caller draws such a paragraph the services' way.
std::optional<std::vector<std::vector<TRowPiece>>> BreakRtfRows(const std::vector<std::u16string_view>& runs,
                                                                int width,
                                                                TRunExtents& extents);
