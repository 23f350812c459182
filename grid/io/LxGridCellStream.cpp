// LxGridCellStream.cpp - a rectangle of cells with their properties and graphics written to a stream and
// read back at any position, record by record through the carriers of CellStreamIO.h.
#include <algorithm>
#include <cmath>
#include <memory>

#include "grid/io/CellStreamIO.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

// One carrier of each class, reused for every cell of a call.
struct TLxStringGrid::TCellStreamCarriers {
    explicit TCellStreamCarriers(TLxStringGrid* grid) : CellProp(nullptr, grid) {}
    TGridPropIO Prop{nullptr};
    TGridCellIO Cell{nullptr};
    TGridCellPropIO CellProp;
    TGridGraphicIO Graphic{nullptr};
    TGridBMPIO Bitmap{nullptr};
    TGridIconIO Icon{nullptr};
    TGridPicIO Picture{nullptr};
    TGridFilePicIO FilePicture{nullptr};
    TGridSLIO Strings{nullptr};
};

namespace {

// Graphics that keep an object only write when the object is theirs; a reference to an object owned
// elsewhere would not survive the trip.
bool WritesGraphic(const TCellGraphic* graphic) {
    switch (graphic->CellType) {
        case ctEmpty:
            return false;
        case ctBitmap:
        case ctIcon:
        case ctRadio:
        case ctPicture:
        case ctFilePicture:
        case ctBitButton:
            return graphic->CellCreated;
        case ctImages:
            return graphic->CellBitmap != nullptr;  // the index list is always the graphic's own
        default:
            return true;
    }
}

String JoinSizes(Integer from, Integer to, const std::function<Integer(Integer)>& size) {
    String text;
    for (Integer i = from; i <= to; ++i) text += (i > from ? "," : "") + IntToStr(size(i));
    return text;
}

// A stream may come from any process: a whole grid's counts and sizes are checked before the grid takes them.
std::vector<Integer> SplitSizes(const String& text, Integer count) {
    constexpr Integer kLargestSize = 32767;
    if (count < 1) throw EConvertError("The stored grid has no rows or no columns");
    std::vector<Integer> sizes;
    size_t start = 0;
    while (Integer(sizes.size()) < count) {
        if (start > text.size()) throw EConvertError("The stored sizes hold fewer entries than the grid");
        const size_t comma = std::min(text.find(',', start), text.size());
        const Integer size = StrToInt(text.substr(start, comma - start));
        if (size < 0 || size > kLargestSize) throw EConvertError("A stored width or height is out of range");
        sizes.push_back(size);
        start = comma + 1;
    }
    return sizes;
}

void ReportProgress(TFileProgressEvent& event, TObject* sender, double ratio, Integer& last) {
    if (!event) return;
    const Integer percent = Integer(std::nearbyint(ratio * 100));
    if (percent == last) return;
    last = percent;
    event(sender, SmallInt(percent));
}

}  // namespace

void TLxStringGrid::WriteCellGroup(TCellStreamCarriers& io, Integer col, Integer row, TStream* stream) {
    io.Cell.Col = col;
    io.Cell.Row = row;
    io.Cell.Cell = GetCells(col, row);
    TCellProperties* props = FindCellProperties(col, row);
    io.Cell.HasProp = props != nullptr;
    stream->WriteComponent(&io.Cell);
    if (!props) return;
    io.CellProp.CellProperties()->Assign(props);
    TCellGraphic* graphic = props->Graphic;
    io.CellProp.HasGraphic = graphic && WritesGraphic(graphic);
    stream->WriteComponent(&io.CellProp);
    if (!io.CellProp.HasGraphic) return;
    io.Graphic.Clear();
    io.Graphic.Object()->Assign(graphic);
    io.Graphic.Object()->CellText.clear();
    stream->WriteComponent(&io.Graphic);
    TComponent* payload = nullptr;
    switch (graphic->CellType) {
        case ctBitmap:
        case ctBitButton:
            io.Bitmap.Object()->Assign(static_cast<TBitmap*>(graphic->CellBitmap));
            payload = &io.Bitmap;
            break;
        case ctIcon:
            io.Icon.Object()->Assign(graphic->CellIcon);
            payload = &io.Icon;
            break;
        case ctRadio:
            io.Strings.Object()->Assign(static_cast<TStrings*>(graphic->CellBitmap));
            payload = &io.Strings;
            break;
        case ctImages:
            io.Strings.Object()->SetCommaText(static_cast<TIntList*>(graphic->CellBitmap)->CommaText());
            payload = &io.Strings;
            break;
        case ctPicture:
            io.Picture.Object()->Assign(static_cast<TPicture*>(graphic->CellBitmap));
            payload = &io.Picture;
            break;
        case ctFilePicture:
            io.FilePicture.Object()->Assign(static_cast<TFilePicture*>(graphic->CellBitmap));
            payload = &io.FilePicture;
            break;
        default:
            break;
    }
    if (payload) stream->WriteComponent(payload);
}

void TLxStringGrid::SaveRectToStream(const TGridRect& rect, TStream* stream) {
    TCellStreamCarriers io(this);
    const Integer cols = rect.Right - rect.Left + 1, rows = rect.Bottom - rect.Top + 1;
    io.Prop.ColCount = cols;
    io.Prop.RowCount = rows;
    io.Prop.FullGrid = FIncludeFixedCells ? cols == ColCount() && rows == RowCount()
                                          : cols == ColCount() - TBaseGrid::FixedCols() &&
                                                rows == RowCount() - TBaseGrid::FixedRows();
    io.Prop.ID = HandleAllocated() ? Integer(reinterpret_cast<intptr_t>(Handle())) : 0;
    io.Prop.ColWidths = JoinSizes(rect.Left, rect.Right, [this](Integer c) { return ColWidths(c); });
    io.Prop.RowHeights = JoinSizes(rect.Top, rect.Bottom, [this](Integer r) { return RowHeights(r); });
    stream->WriteComponent(&io.Prop);
    SearchProgress(0, rect.Top);
    Integer lastPercent = -1;
    for (Integer row = rect.Top; row <= rect.Bottom; ++row) {
        SearchProgress(5, row);
        for (Integer col = rect.Left; col <= rect.Right; ++col) WriteCellGroup(io, col, row, stream);
        ReportProgress(OnFileProgress, this, double(row - rect.Top) / std::max(1, rect.Bottom - rect.Top), lastPercent);
    }
    SearchProgress(2, -1);
}

// Reads the graphic and its object; a cell outside the grid reads them without keeping them.
void TLxStringGrid::ReadCellGraphic(TCellStreamCarriers& io, Integer col, Integer row, TStream* stream, bool keep) {
    io.Graphic.Clear();
    stream->ReadComponent(&io.Graphic);
    io.Graphic.SetName("");
    const TCellType type = io.Graphic.Object()->CellType;
    const auto read = [stream](auto& carrier) -> auto* {
        carrier.Clear();
        stream->ReadComponent(&carrier);
        carrier.SetName("");
        return carrier.Object();
    };
    // The object the graphic will own, copied from the payload record that follows.
    std::unique_ptr<TObject> object;
    const auto copy = [&object](auto* made, TPersistent* from) {
        made->Assign(from);
        object.reset(made);
    };
    switch (type) {
        case ctBitmap:
        case ctBitButton:
            copy(new TBitmap, read(io.Bitmap));
            break;
        case ctIcon:
            copy(new TIcon, read(io.Icon));
            break;
        case ctRadio:
            copy(new TStringList, read(io.Strings));
            break;
        case ctImages: {
            auto* indexes = new TIntList(col, row);
            indexes->SetCommaText(read(io.Strings)->CommaText());
            object.reset(indexes);
            break;
        }
        case ctPicture:
            copy(new TPicture, read(io.Picture));
            break;
        case ctFilePicture:
            read(io.FilePicture);  // read past: the cell does not take a file the stream names
            return;
        default:
            break;
    }
    if (!keep) return;
    TCellGraphic* graphic = CreateCellGraphic(col, row);
    graphic->Assign(io.Graphic.Object());
    graphic->CellCreated = object != nullptr;
    if (type == ctIcon)
        graphic->CellIcon = static_cast<TIcon*>(object.release());
    else
        graphic->CellBitmap = object.release();
}

void TLxStringGrid::TCellsPlaced::Add(Integer col, Integer row) {
    Area = Written == 0 ? TGridRect{col, row, col, row}
                        : TGridRect{std::min(Area.Left, col), std::min(Area.Top, row), std::max(Area.Right, col),
                                    std::max(Area.Bottom, row)};
    ++Written;
}

TLxStringGrid::TCellsPlaced TLxStringGrid::LoadRectFromStream(TPoint at, TStream* stream) {
    TCellStreamCarriers io(this);
    stream->ReadComponent(&io.Prop);
    io.Prop.SetName("");
    if (io.Prop.FullGrid) {
        // Both lists are checked before the grid changes.
        const std::vector<Integer> widths = SplitSizes(io.Prop.ColWidths, io.Prop.ColCount);
        const std::vector<Integer> heights = SplitSizes(io.Prop.RowHeights, io.Prop.RowCount);
        ClearAll();
        SetRowCount(io.Prop.RowCount);
        SetColCount(io.Prop.ColCount);
        for (Integer c = 0; c < ColCount(); ++c) SetColWidths(c, widths[c]);
        for (Integer r = 0; r < RowCount(); ++r) SetRowHeights(r, heights[r]);
    }
    TPoint origin{0, 0};
    bool first = true;
    Integer lastRow = -1, lastPercent = -1;
    TCellsPlaced placed;
    while (stream->Size() - stream->Position() >= 2) {
        io.Cell.Cell.clear();
        stream->ReadComponent(&io.Cell);
        io.Cell.SetName("");
        if (first && !io.Prop.FullGrid) origin = {io.Cell.Col, io.Cell.Row};
        first = false;
        // A stream from elsewhere may hold any positions: the target is worked out without overflow.
        const Int64 targetCol = Int64(io.Cell.Col) + at.x - origin.x, targetRow = Int64(io.Cell.Row) + at.y - origin.y;
        // Cells that land outside the grid are read past; callers grow the grid first where they may.
        const bool inside = targetCol >= 0 && targetRow >= 0 && targetCol < TotalColCount() && targetRow < RowCount();
        const Integer col = inside ? Integer(targetCol) : -1, row = inside ? Integer(targetRow) : -1;
        if (inside) {
            SetCells(col, row, io.Cell.Cell);
            placed.Add(col, row);
        } else {
            ++placed.Missed;
        }
        if (inside && row != lastRow) {
            lastRow = row;
            ReportProgress(OnFileProgress, this, double(row) / std::max(1, RowCount()), lastPercent);
        }
        if (!io.Cell.HasProp) continue;
        TCellProperties* props = inside ? CellProperties(col, row) : nullptr;
        if (props) io.CellProp.CellProperties()->Assign(props);
        io.CellProp.HasGraphic = false;
        stream->ReadComponent(&io.CellProp);
        io.CellProp.SetName("");
        if (props) props->Assign(io.CellProp.CellProperties());
        if (io.CellProp.HasGraphic) ReadCellGraphic(io, col, row, stream, inside);
    }
    return placed;
}
