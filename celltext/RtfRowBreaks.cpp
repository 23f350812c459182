// RtfRowBreaks.cpp - the services' wrapping, step by step: each run is placed after the one before it; one that
// passes the edge is split where the rules below find room, and the row ends there.
#include "celltext/RtfRowBreaks.h"

#include <utility>

namespace {

constexpr size_t kNone = size_t(-1);

bool IsSpace(char16_t c) { return c == u' '; }

// Where the spaces that end text[0, end) start: end itself when it ends with a letter.
size_t BeforeEndingSpaces(std::u16string_view text, size_t end) {
    while (end > 0 && IsSpace(text[end - 1]))
        --end;
    return end;
}

// Just after the last space of text[0, end); 0 when there is none.
size_t AfterLastSpace(std::u16string_view text, size_t end) {
    while (end > 0 && !IsSpace(text[end - 1]))
        --end;
    return end;
}

bool AllSpaces(std::u16string_view text) { return BeforeEndingSpaces(text, text.size()) == 0; }
bool StartsWithSpace(std::u16string_view text) { return IsSpace(text.front()); }
bool EndsWithSpace(std::u16string_view text) { return IsSpace(text.back()); }

// A space after a letter: a place to break inside the run.
bool Splittable(std::u16string_view text) {
    bool letter = false;
    for (char16_t c : text) {
        if (IsSpace(c) && letter) return true;
        letter = letter || !IsSpace(c);
    }
    return false;
}

class TRowBreaker {
public:
    TRowBreaker(const std::vector<std::u16string_view>& runs, int width, TRunExtents& extents)
        : FRuns(runs), FWidth(width), FExtents(extents) {}

    std::optional<std::vector<std::vector<TRowPiece>>> Break() {
        size_t characters = 0;
        for (size_t run = 0; run < FRuns.size(); ++run) {
            FPieces.push_back({run, 0, FRuns[run].size(), 0, 0});
            characters += FRuns[run].size();
        }
        // Every step places a piece, splits one or ends a row; far more steps than that means a loop.
        const size_t limit = 8 * (characters + FRuns.size()) + 16;
        size_t steps = 0;
        for (FCurrent = 0; FCurrent < FPieces.size() && !FUnfollowed; FCurrent = Place(FCurrent))
            if (++steps > limit) return std::nullopt;
        if (FUnfollowed) return std::nullopt;  // the last piece's placing too
        if (FRowStart != kNone) EndRow(FPieces.size());
        return std::move(FRows);
    }

private:
    std::u16string_view Text(size_t piece) const {
        const TRowPiece& p = FPieces[piece];
        return FRuns[p.Run].substr(p.From, p.To - p.From);
    }
    int Measure(const TRowPiece& p) { return FExtents.Width(p.Run, p.From, p.To); }

    // Splits the piece after its first `at` characters; answers the second part's index.
    size_t Split(size_t piece, size_t at) {
        TRowPiece second = FPieces[piece];
        TRowPiece& first = FPieces[piece];
        second.From = first.To = first.From + at;
        first.Width = Measure(first);
        second.X = first.X + first.Width;
        second.Width = Measure(second);
        FPieces.insert(FPieces.begin() + std::ptrdiff_t(piece) + 1, second);
        if (FLastSplittable != kNone && FLastSplittable > piece) ++FLastSplittable;
        if (FCurrent > piece) ++FCurrent;
        return piece + 1;
    }

    void BeginRow() {
        FRowStart = kNone;
        FOverflown = false;
        FLastSplittable = kNone;
        FX = 0;
    }
    // The row from its start to the piece before end; the next starts.
    void EndRow(size_t end) {
        FRows.emplace_back(FPieces.begin() + std::ptrdiff_t(FRowStart), FPieces.begin() + std::ptrdiff_t(end));
        BeginRow();
    }

    // Whether spaces with letters after them follow the piece.
    bool BreakAfter(size_t piece) const {
        bool space = false;
        for (size_t next = piece + 1; next < FPieces.size(); ++next)
            for (char16_t c : Text(next)) {
                if (space && !IsSpace(c)) return true;
                space = space || IsSpace(c);
            }
        return false;
    }

    // Whether a piece after this one holds more than spaces.
    bool LettersAfter(size_t piece) const {
        for (size_t next = piece + 1; next < FPieces.size(); ++next)
            if (!AllSpaces(Text(next))) return true;
        return false;
    }

    // Places the piece; answers the next one to place (itself or one before it, when the row is cut back).
    size_t Place(size_t piece) {
        if (FRowStart == kNone) FRowStart = piece;
        FPieces[piece].X = FX;
        FPieces[piece].Width = Measure(FPieces[piece]);
        if (FOverflown) return PlaceAfterEdge(piece);
        if (FX + FPieces[piece].Width > FWidth) {
            if (const std::optional<size_t> next = PlacePassingEdge(piece)) return *next;
        }
        const std::u16string_view text = Text(FCurrent);
        if (Splittable(text) || StartsWithSpace(text)) FLastSplittable = FCurrent;
        FX += FPieces[FCurrent].Width;
        return FCurrent + 1;
    }

    // Past the edge the row takes only spaces: those that start the piece stay, its letters start the next row.
    size_t PlaceAfterEdge(size_t piece) {
        const std::u16string_view text = Text(piece);
        if (AllSpaces(text)) {
            FX += FPieces[piece].Width;
            return piece + 1;
        }
        if (StartsWithSpace(text)) {
            const size_t letters = Split(piece, text.find_first_not_of(u' '));
            EndRow(letters);
            return letters;
        }
        EndRow(piece);
        return piece;
    }

    // A piece that passes the edge; nothing where it stays on the row as it is.
    std::optional<size_t> PlacePassingEdge(size_t piece) {
        const std::u16string_view text = Text(piece);
        if (AllSpaces(text)) {
            FOverflown = true;
            return piece;
        }
        if (EndsWithSpace(text)) {  // its spaces apart, to hang past the edge
            const size_t word = BeforeEndingSpaces(text, text.size());
            // Where the word fits but not with its first space, and letters follow in a later piece, the services
            // keep it on the row or move it by rules not followed here.
            const TRowPiece& p = FPieces[piece];
            if (word > 0 && LettersAfter(piece) && FX + FExtents.Width(p.Run, p.From, p.From + word) <= FWidth &&
                FX + FExtents.Width(p.Run, p.From, p.From + word + 1) > FWidth)
                FUnfollowed = true;
            Split(piece, word);
            return piece;
        }
        const bool backToSpaces = FLastSplittable != kNone;
        const size_t next = SplitByBacktracking(piece, FWidth - FX);
        if (next == FRowStart) {
            if (StartsWithSpace(Text(FCurrent))) {  // spaces the row starts with stay on it alone
                FOverflown = true;
                return FCurrent;
            }
            // Nothing to break at: the piece passes the edge, as do the pieces after it that have nowhere to break
            // either. Where the search went back to spaces the paragraph starts with, the services go on from a
            // place of their own when letters follow them in their run, or when a place to break follows.
            if (backToSpaces && (!AllSpaces(Text(FRowStart)) || BreakAfter(FCurrent))) FUnfollowed = true;
            FX = FPieces[FCurrent].X + FPieces[FCurrent].Width;
            return FCurrent + 1;
        }
        if (next != FCurrent || FOverflown) {
            FOverflown = true;
            return next;
        }
        return std::nullopt;
    }

    // Where the row ends for a piece that passes the edge with room left: the piece that starts the next row.
    size_t SplitByBacktracking(size_t piece, int room) {
        const TRowPiece& p = FPieces[piece];
        const size_t fitting = room > 0 ? FExtents.Fit(p.Run, p.From, p.To, room) : 0;
        if (fitting > 0) {
            if (const std::optional<size_t> next = SplitAfterLastWord(piece, AfterLastSpace(Text(piece), fitting)))
                return *next;
        }
        if (FLastSplittable != kNone) return SplitAtLastSplittable();
        if (fitting > 0) return Split(piece, fitting);  // no space to break at: between letters
        if (FRowStart != kNone && piece != FRowStart) {
            FOverflown = true;
            return piece;
        }
        return Text(piece).size() > 1 ? Split(piece, 1) : piece;
    }

    // Breaks after the spaces before `at` in the piece: after the word before them, or where the row's spaces
    // before the piece start.
    std::optional<size_t> SplitAfterLastWord(size_t piece, size_t at) {
        if (at == 0) return std::nullopt;
        const size_t word = BeforeEndingSpaces(Text(piece), at);
        if (word > 0) {
            const size_t next = Split(piece, word);
            FX += FPieces[piece].Width;
            return next;
        }
        size_t spaces = piece, before = piece;
        while (before != FRowStart) {
            --before;
            const std::u16string_view text = Text(before);
            if (AllSpaces(text)) {
                spaces = before;
                continue;
            }
            if (EndsWithSpace(text)) {
                const size_t next = Split(before, BeforeEndingSpaces(text, text.size()));
                FX = FPieces[next].X;
                return next;
            }
            FX = FPieces[spaces].X;
            FOverflown = true;
            return spaces;
        }
        FX = FPieces[before].X;
        return before;
    }

    // Back to the last piece placed that holds a space after a letter (broken after its last spaces, or
    // before them where it ends with them) or that starts with spaces (the row ends before it).
    size_t SplitAtLastSplittable() {
        const size_t piece = FLastSplittable;
        const std::u16string_view text = Text(piece);
        if (!Splittable(text)) {
            FX = FPieces[piece].X;
            return piece;
        }
        size_t at = AfterLastSpace(text, text.size());
        if (at == text.size()) at = BeforeEndingSpaces(text, text.size());
        const size_t next = Split(piece, at);
        FX = FPieces[next].X;
        return next;
    }

    const std::vector<std::u16string_view>& FRuns;
    const int FWidth;
    TRunExtents& FExtents;
    std::vector<TRowPiece> FPieces;
    std::vector<std::vector<TRowPiece>> FRows;
    size_t FCurrent = 0;  // the piece being placed, kept up to date when one before it splits
    size_t FRowStart = kNone;
    bool FOverflown = false;  // the row reached its edge: only spaces join it now
    size_t FLastSplittable = kNone;
    int FX = 0;                // where the next piece goes on the row
    bool FUnfollowed = false;  // the services went a way these rules do not follow
};

}  // namespace

std::optional<std::vector<std::vector<TRowPiece>>> BreakRtfRows(const std::vector<std::u16string_view>& runs,
                                                                int width,
                                                                TRunExtents& extents) {
    return TRowBreaker(runs, width, extents).Break();
}
