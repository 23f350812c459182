// The grid's byte formats from outside the process, damaged: the cell stream as the clipboard and drops
// bring it from another program (a whole grid's sizes, texts, wide texts, properties, and graphics with the
// objects they own), the exact texts of copied cells, and rich text pasted into a cell and painted. Each
// copy is read, or refused with the library's exception; the grid stays whole and paints what it kept.
#include "grid/tests/win/GridFixture.h"

#include "celltext/TransferText.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Graphic.h"
#include "tools/testing/Mutations.h"

namespace {

class StreamReplayTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Target = new TLxStringGrid(Form);
        Target->SetParent(Form);
        Target->SetOptions(Target->Options() | Bit(goEditing));
        Target->Navigation()->AllowFmtClipboard = true;
        Target->Navigation()->AllowRTFClipboard = true;
    }

    // Every kind of record the stream holds, around the cells 1,1 to 3,2.
    void FillEveryKind() {
        Fill({{"a", "b", "c"}, {"", "e", "f"}});
        Grid->SetCellWideText(3, 2, u"\x4E2D" u"W");
        Grid->CellProperties(1, 1)->SetBrushColor(clRed);
        Grid->CellProperties(1, 1)->FontName = "Arial";
        TCellGraphic* check = Grid->CreateCellGraphic(1, 2);
        check->CellType = ctCheckBox;
        check->CellBoolean = true;
        TCellGraphic* radio = Grid->CreateCellGraphic(2, 1);
        radio->CellType = ctRadio;
        auto* options = new TStringList;
        options->SetCommaText("one,two,three");
        radio->CellBitmap = options;
        radio->CellCreated = true;
        TCellGraphic* bitmap = Grid->CreateCellGraphic(2, 2);
        bitmap->CellType = ctBitmap;
        auto* image = new TBitmap;
        image->SetSize(5, 3);
        image->Canvas()->Brush()->SetColor(clBlue);
        image->Canvas()->FillRect(TRect{0, 0, 5, 3});
        bitmap->CellBitmap = image;
        bitmap->CellCreated = true;
        TCellGraphic* picture = Grid->CreateCellGraphic(3, 1);
        picture->CellType = ctPicture;
        auto* held = new TPicture;
        held->Bitmap()->Assign(image);
        picture->CellBitmap = held;
        picture->CellCreated = true;
    }
    std::string Saved(const TGridRect& rect) {
        TMemoryStream stream;
        Grid->SaveRectToStream(rect, &stream);
        return std::string(static_cast<const char*>(stream.Memory()), size_t(stream.Size()));
    }
    void Paint() {
        TBitmap canvas;
        canvas.SetSize(Target->Width(), Target->Height());
        Target->PaintTo(canvas.Canvas()->Handle(), 0, 0);
    }
    void Paste(UINT format, const std::string& bytes) {
        Clipboard()->SetBuffer(format, bytes.data(), bytes.size());
        Target->SetSelectionRect({1, 1, 1, 1});
        try {
            Target->PasteFromClipboard();
        } catch (const Exception&) {
        }
    }

    TLxStringGrid* Target = nullptr;
};

TEST_F(StreamReplayTest, DamagedCellStreamsAreReadOrRefused) {
    FillEveryKind();
    Grid->SetColCount(4);
    Grid->SetRowCount(3);
    for (const std::string& seed : {Saved({1, 1, 3, 2}), Saved({0, 0, 3, 2})}) {
        for (const std::string& copy : Mutations(seed, 150)) {
            TMemoryStream stream;
            stream.Write(copy.data(), Integer(copy.size()));
            stream.SetPosition(0);
            try {
                Target->LoadRectFromStream({1, 1}, &stream);
            } catch (const Exception&) {
            }
            Paste(LxGridCellsClipboardFormat(), copy);
            Paint();
        }
    }
}

TEST_F(StreamReplayTest, DamagedCellTextsArePastedAndPainted) {
    FillEveryKind();
    Grid->SetCells(1, 2, String("n\0ul\t\"q\"\r\n", 10));
    Grid->SetSelectionRect({1, 1, 3, 2});
    Grid->CopySelectionToClipboard();
    const std::string seed = Clipboard()->GetBuffer(LxGridTextsClipboardFormat());
    String texts;
    ASSERT_TRUE(ReadCountedBlock(seed.data(), seed.size(), texts));
    for (const std::string& copy : Mutations(seed, 100)) {
        Paste(LxGridTextsClipboardFormat(), copy);
        Paint();
    }
}

TEST_F(StreamReplayTest, DamagedRichTextIsPastedAndPainted) {
    const std::string seed =
        "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f1 Arial;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\cf1\\f0\\fs18 12.5m\\'a6\\'b8/m"
        "\\f1\\super 2\\nosupersub\\par\\b bold\\b0\\tab\\u8486?\\par}";
    UINT richText = RegisterClipboardFormat("Rich Text Format");
    for (const std::string& copy : Mutations(seed, 300)) {
        Paste(richText, copy);
        Paint();
    }
}

}  // namespace
