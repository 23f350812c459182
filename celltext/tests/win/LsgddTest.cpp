// Tests of OLE drag and drop: what the drag's data object hands out and lists, how the drop target judges a
// drag (accept switches, the rich-text switch, the effect by the keys, entering as moving), which operations
// a drop calls and what it answers, the file-name reader, the drop source's answers, and a whole drag
// through the system's loop.
#include "celltext/lsgdd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "celltext/TransferText.h"
#include "celltext/tests/win/BlocksDataObject.h"
#include "platform/rtl/CodePage.h"
#include "platform/ui/ComPtr.h"
#include "platform/ui/GlobalMemory.h"
#include "tools/testing/Mutations.h"

namespace {

std::string Text(const char* text) { return std::string(text, std::strlen(text) + 1); }

// The shell's file-drop head: name offset, drop point, non-client flag, wide flag.
struct TDropHeader {
    DWORD Files;
    POINT Point;
    BOOL NonClient;
    BOOL Wide;
};

std::string WideFileDrop(const std::vector<WideString>& names) {
    TDropHeader header{};
    header.Files = sizeof header;
    header.Wide = TRUE;
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    for (const WideString& name : names)
        block.append(reinterpret_cast<const char*>(name.c_str()), (name.size() + 1) * 2);
    block.append(2, '\0');
    return block;
}

// A drop target that records what it is handed and reports it taken as Takes says.
class TRecordingTarget : public TLSGDropTarget {
public:
    std::vector<String> Calls;
    bool Refuse = false;
    DWORD Takes = kDropTakenWhole;

protected:
    DWORD TextDropped(POINT, const String& text) override { return Note("text:" + text); }
    DWORD CellsDropped(POINT, TMemoryStream* cells) override {
        return Note("cells:" + std::string(static_cast<const char*>(cells->Memory()), size_t(cells->Size())));
    }
    DWORD ColumnDropped(POINT, Integer column) override { return Note("column:" + std::to_string(column)); }
    DWORD RichTextDropped(POINT, const String& text) override { return Note("rtf:" + text); }
    DWORD CellTextsDropped(POINT, const String& texts) override { return Note("texts:" + texts); }
    DWORD FilesDropped(POINT, TStrings* files) override { return Note("files:" + files->CommaText()); }
    DWORD URLDropped(POINT, const String& url) override { return Note("url:" + url); }
    DWORD Note(const String& call) {
        Calls.push_back(call);
        return Takes;
    }
    void DragMouseMove(POINT, bool& allow, Cardinal) override {
        if (Refuse) allow = false;
    }
};

class LsgddTest : public testing::Test {
protected:
    void SetUp() override {
        StartLsgddUnit();
        RegisterDragFormats();
        Target.AddRef();
    }
    void TearDown() override { SetOleDropRTF(false); }

    DWORD Enter(IDataObject* data, DWORD keys, DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE) {
        DWORD effect = allowed;
        EXPECT_EQ(Target.DragEnter(data, keys, POINTL{5, 5}, &effect), S_OK);
        return effect;
    }
    DWORD DropOn(IDataObject* data, DWORD keys = 0) {
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        Enter(data, keys);
        EXPECT_EQ(Target.Drop(data, keys, POINTL{5, 5}, &effect), S_OK);
        return effect;
    }
    static std::string Block(IDataObject* data, UINT format) {
        FORMATETC request{CLIPFORMAT(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (data->GetData(&request, &medium) != S_OK) return "<refused>";
        std::string bytes = GlobalBytes(medium.hGlobal);
        ReleaseStgMedium(&medium);
        return bytes;
    }
    static Integer FormatCount(IDataObject* data) {
        TComPtr<IEnumFORMATETC> formats;
        data->EnumFormatEtc(DATADIR_GET, formats.Receive());
        FORMATETC records[8];
        ULONG fetched = 0;
        formats->Next(8, records, &fetched);
        return Integer(fetched);
    }

    TRecordingTarget Target;
    const TDragFormats& Formats = DragFormats();
};

TEST_F(LsgddTest, DataObjectBlocks) {
    TMemoryStream cells;
    cells.Write("CELLS", 5);
    TComPtr<IDataObject> data(new TSourceDataObject("中a", "{\\rtf1 x}", 7, &cells));
    EXPECT_EQ(Block(data.Get(), CF_TEXT), Text("中a"));
    const std::string unicode = Block(data.Get(), CF_UNICODETEXT);
    EXPECT_EQ(unicode.size(), 2 * 3 + 2u) << "twice the 8-bit length and a terminator";
    EXPECT_EQ(unicode.substr(0, 4), std::string("\x2D\x4E"
                                                "a\0",
                                                4));
    EXPECT_EQ(Block(data.Get(), Formats.RichText), "<refused>") << "rich text only with the switch";
    SetOleDropRTF(true);
    EXPECT_EQ(Block(data.Get(), Formats.RichText), Text("{\\rtf1 x}"));
    TComPtr<IDataObject> plainCell(new TSourceDataObject("plain", "", -1, nullptr));
    EXPECT_EQ(Block(plainCell.Get(), Formats.RichText), "<refused>") << "no rich text for a plain cell";
    EXPECT_EQ(Block(data.Get(), Formats.CellTexts), "<refused>") << "exact texts only when given";
    TComPtr<IDataObject> exact(new TSourceDataObject("ab", "", -1, nullptr, String("a\0b", 3)));
    EXPECT_EQ(Block(exact.Get(), Formats.CellTexts), std::string("\x03\0\0\0a\0b", 7));
    EXPECT_EQ(Block(data.Get(), Formats.Cells), std::string("\x05\0\0\0CELLS", 9));
    EXPECT_EQ(Block(data.Get(), Formats.Column), std::string("\x07\0\0\0", 4));
    EXPECT_EQ(Block(data.Get(), CF_HDROP), "<refused>");

    FORMATETC stream{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
    EXPECT_EQ(data->QueryGetData(&stream), DV_E_FORMATETC);
    FORMATETC icon{CF_TEXT, nullptr, DVASPECT_ICON, -1, TYMED_HGLOBAL};
    EXPECT_EQ(data->QueryGetData(&icon), DV_E_FORMATETC);
    FORMATETC canonical{};
    canonical.ptd = reinterpret_cast<DVTARGETDEVICE*>(1);
    EXPECT_EQ(data->GetCanonicalFormatEtc(&stream, &canonical), E_NOTIMPL);
    EXPECT_EQ(canonical.ptd, nullptr);
    IEnumSTATDATA* advise = reinterpret_cast<IEnumSTATDATA*>(1);
    EXPECT_EQ(data->EnumDAdvise(&advise), OLE_E_ADVISENOTSUPPORTED);
    EXPECT_EQ(advise, nullptr);

    TComPtr<IDataObject> empty(new TSourceDataObject("", "", -1, nullptr));
    EXPECT_EQ(Block(empty.Get(), CF_TEXT), "<refused>");
    EXPECT_EQ(Block(empty.Get(), Formats.Column), "<refused>");
}

// A data object lists the plain texts and what else it gives: rich text only where there is some and the
// switch is on, a column, cells and the exact texts only when it has them.
TEST_F(LsgddTest, FormatListsAndTheirEnumerator) {
    TMemoryStream cells;
    const String rich = "{\\rtf1 x}";
    struct TCase {
        const char* Name;
        TSourceDataObject* Data;
        bool RichSwitch;
        std::vector<UINT> Listed;
    } cases[] = {
        {"text", new TSourceDataObject("t", "", -1, nullptr), true, {CF_TEXT, CF_UNICODETEXT}},
        {"rich text", new TSourceDataObject("t", rich, -1, nullptr), true, {CF_TEXT, CF_UNICODETEXT, Formats.RichText}},
        {"rich text, switch off", new TSourceDataObject("t", rich, -1, nullptr), false, {CF_TEXT, CF_UNICODETEXT}},
        {"column", new TSourceDataObject("", "", 2, nullptr), true, {CF_TEXT, CF_UNICODETEXT, Formats.Column}},
        {"column and cells",
         new TSourceDataObject("", "", 2, &cells),
         true,
         {CF_TEXT, CF_UNICODETEXT, Formats.Column, Formats.Cells}},
        {"exact texts",
         new TSourceDataObject("t", "", -1, nullptr, String("t")),
         true,
         {CF_TEXT, CF_UNICODETEXT, Formats.CellTexts}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TComPtr<IDataObject> data(c.Data);
        SetOleDropRTF(c.RichSwitch);
        TComPtr<IEnumFORMATETC> formats;
        ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, formats.Receive()), S_OK);
        FORMATETC records[8];
        ULONG fetched = 0;
        formats->Next(8, records, &fetched);
        std::vector<UINT> listed;
        for (ULONG i = 0; i < fetched; ++i) {
            listed.push_back(records[i].cfFormat);
            EXPECT_EQ(records[i].lindex, -1);
        }
        EXPECT_EQ(listed, c.Listed);
    }

    TComPtr<IDataObject> both(new TSourceDataObject("", "", 2, &cells));
    IEnumFORMATETC* none = nullptr;
    EXPECT_EQ(both->EnumFormatEtc(DATADIR_SET, &none), E_NOTIMPL);
    TComPtr<IEnumFORMATETC> formats;
    both->EnumFormatEtc(DATADIR_GET, formats.Receive());
    FORMATETC records[8];
    ULONG fetched = 0;
    EXPECT_EQ(formats->Next(1, records, &fetched), S_OK);
    TComPtr<IEnumFORMATETC> clone;
    EXPECT_EQ(formats->Clone(clone.Receive()), S_OK);
    EXPECT_EQ(formats->Skip(1), S_OK);
    EXPECT_EQ(formats->Next(8, records, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(records[0].cfFormat, Formats.Column);
    EXPECT_EQ(records[1].cfFormat, Formats.Cells);
    EXPECT_EQ(formats->Skip(1), S_FALSE) << "past the end";
    EXPECT_EQ(clone->Next(1, records, &fetched), S_OK);
    EXPECT_EQ(records[0].cfFormat, CF_UNICODETEXT) << "the clone kept its own position";
    formats->Reset();
    EXPECT_EQ(formats->Next(1, records, nullptr), S_OK);
    EXPECT_EQ(records[0].cfFormat, CF_TEXT);
}

TEST_F(LsgddTest, JudgingADrag) {
    struct TCase {
        const char* Name;
        std::vector<UINT> Formats;
        bool RichSwitch, AcceptCols;
        DWORD Keys, Allowed, Effect;
    } cases[] = {
        {"text, ctrl", {CF_TEXT}, false, false, MK_CONTROL, 3, DROPEFFECT_COPY},
        {"text, move allowed", {CF_TEXT}, false, false, 0, 3, DROPEFFECT_MOVE},
        {"text, copy only", {CF_TEXT}, false, false, 0, 1, DROPEFFECT_COPY},
        {"rich text alone, switch off", {Formats.RichText}, false, false, 0, 3, DROPEFFECT_NONE},
        {"rich text alone, switch on", {Formats.RichText}, true, false, 0, 3, DROPEFFECT_MOVE},
        {"column refused", {Formats.Column}, false, false, 0, 3, DROPEFFECT_NONE},
        {"column accepted", {Formats.Column}, false, true, 0, 3, DROPEFFECT_MOVE},
        {"cells always", {Formats.Cells}, false, false, 0, 3, DROPEFFECT_MOVE},
        {"exact texts as text", {Formats.CellTexts}, false, false, 0, 3, DROPEFFECT_MOVE},
        {"files: a copy, never a move", {CF_HDROP}, false, false, 0, 3, DROPEFFECT_COPY},
        {"files with text: a copy", {CF_HDROP, CF_TEXT}, false, false, 0, 3, DROPEFFECT_COPY},
        {"nothing known", {CF_BITMAP}, false, false, 0, 3, DROPEFFECT_NONE},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetOleDropRTF(c.RichSwitch);
        Target.AcceptCols = c.AcceptCols;
        TComPtr<IDataObject> data(new TBlocksDataObject);
        for (UINT format : c.Formats)
            static_cast<TBlocksDataObject*>(data.Get())->Blocks[format] = std::string(4, '\0');
        EXPECT_EQ(Enter(data.Get(), c.Keys, c.Allowed), c.Effect);
        EXPECT_EQ(Target.CanDrop(), c.Effect != DROPEFFECT_NONE);
        DWORD effect = c.Allowed;
        Target.DragOver(c.Keys, POINTL{6, 6}, &effect);
        EXPECT_EQ(effect, c.Effect);
    }

    TComPtr<IDataObject> files(new TBlocksDataObject);
    static_cast<TBlocksDataObject*>(files.Get())->Blocks[CF_HDROP] = std::string(4, '\0');
    EXPECT_EQ(Enter(files.Get(), 0, DROPEFFECT_MOVE), DROPEFFECT_NONE) << "files offered only to be moved";

    Target.Refuse = true;
    TComPtr<IDataObject> text(new TSourceDataObject("t", "", -1, nullptr));
    EXPECT_EQ(Enter(text.Get(), 0), DROPEFFECT_NONE) << "entering asks the target at the point as a move does";
    DWORD effect = 3;
    Target.DragOver(0, POINTL{6, 6}, &effect);
    EXPECT_EQ(effect, DROPEFFECT_NONE) << "the target's own refusal at the point";

    auto* broken = new TBlocksDataObject;
    TComPtr<IDataObject> noFormats(broken);
    broken->Blocks[CF_TEXT] = Text("x");
    broken->NoEnumerator = true;
    EXPECT_EQ(Enter(noFormats.Get(), 0), DROPEFFECT_NONE) << "a reader error refuses the drag";
    EXPECT_THROW(TEnumFormats reader(noFormats.Get()), Exception);
}

TEST_F(LsgddTest, WhatADropCalls) {
    TMemoryStream cells;
    cells.Write("C1", 2);
    TComPtr<IDataObject> cellsAndText(new TSourceDataObject("plain", "", -1, &cells));
    EXPECT_EQ(DropOn(cellsAndText.Get()), DROPEFFECT_MOVE);
    EXPECT_EQ(Target.Calls, (std::vector<String>{"cells:C1"})) << "cells win over text";

    Target.Calls.clear();
    Target.AcceptCols = true;
    TComPtr<IDataObject> column(new TSourceDataObject("", "", 4, &cells));
    DropOn(column.Get(), MK_CONTROL);
    EXPECT_EQ(Target.Calls, (std::vector<String>{"column:4"})) << "a column and nothing else";

    Target.Calls.clear();
    auto* other = new TBlocksDataObject;
    TComPtr<IDataObject> foreign(other);
    other->Blocks[CF_TEXT] = Text("http://example.org");
    other->Blocks[Formats.URL] = Text("ignored");
    other->Blocks[Formats.RichText] = Text("{\\rtf1}");
    other->Blocks[CF_HDROP] = WideFileDrop({u"C:\\a.txt", u"C:\\\u4E2D.txt"});
    DropOn(foreign.Get());
    EXPECT_EQ(Target.Calls,
              (std::vector<String>{"text:http://example.org", "files:C:\\a.txt,C:\\中.txt", "url:http://example.org"}));
    Target.Calls.clear();
    SetOleDropRTF(true);
    DropOn(foreign.Get());
    EXPECT_EQ(Target.Calls.front(), "rtf:{\\rtf1}");

    // Of the cells' forms the first one that holds something: the exact texts before the plain text, and an
    // empty rich text is none.
    struct TCase {
        const char* Name;
        std::map<UINT, std::string> Blocks;
        String Call;
    } forms[] = {
        {"exact texts before text",
         {{CF_TEXT, Text("ab")}, {Formats.CellTexts, CountedBlock(String("a\0b", 3))}},
         String("texts:a\0b", 9)},
        {"an empty rich text", {{CF_TEXT, Text("plain")}, {Formats.RichText, Text("")}}, "text:plain"},
        {"a damaged exact block",
         {{CF_TEXT, Text("plain")}, {Formats.CellTexts, std::string("\x09\0\0\0a", 5)}},
         "text:plain"},
    };
    for (const TCase& c : forms) {
        SCOPED_TRACE(c.Name);
        Target.Calls.clear();
        auto* blocks = new TBlocksDataObject;
        TComPtr<IDataObject> data(blocks);
        blocks->Blocks = c.Blocks;
        DropOn(data.Get());
        ASSERT_FALSE(Target.Calls.empty());
        EXPECT_EQ(Target.Calls.front(), c.Call);
    }

    Target.Calls.clear();
    auto* unknown = new TBlocksDataObject;
    TComPtr<IDataObject> nothing(unknown);
    unknown->Blocks[CF_BITMAP] = "x";
    EXPECT_EQ(DropOn(nothing.Get()), DROPEFFECT_NONE);
    EXPECT_TRUE(Target.Calls.empty());
}

// The source hears a move only when the target took what was dropped whole; a part taken is a copy, so
// the source keeps its data, and nothing taken is no effect at all.
TEST_F(LsgddTest, TheDropAnswersWhatTheTargetTook) {
    struct TCase {
        const char* Name;
        DWORD Takes, Keys, Effect;
    } cases[] = {
        {"taken whole", kDropTakenWhole, 0, DROPEFFECT_MOVE},
        {"taken whole, Ctrl", kDropTakenWhole, MK_CONTROL, DROPEFFECT_COPY},
        {"taken in part", DROPEFFECT_COPY, 0, DROPEFFECT_COPY},
        {"nothing taken", DROPEFFECT_NONE, 0, DROPEFFECT_NONE},
    };
    TComPtr<IDataObject> text(new TSourceDataObject("plain", "", -1, nullptr));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Target.Takes = c.Takes;
        EXPECT_EQ(DropOn(text.Get(), c.Keys), c.Effect);
    }
    Target.Takes = kDropTakenWhole;
    auto* fileData = new TBlocksDataObject;
    TComPtr<IDataObject> files(fileData);
    fileData->Blocks[CF_HDROP] = WideFileDrop({u"C:\\a.csv"});
    EXPECT_EQ(DropOn(files.Get()), DROPEFFECT_COPY) << "a file read is never moved away from its folder";
}

// Rich text is one cell's: taken beside a text of several cells, it is a part of the drag, which the source
// must keep.
TEST_F(LsgddTest, RichTextTakenFromADragOfSeveralCellsIsACopy) {
    SetOleDropRTF(true);
    struct TCase {
        const char* Name;
        const char* Text;
        DWORD Effect;
    } cases[] = {
        {"one cell", "rich", DROPEFFECT_MOVE},
        {"one cell and a line break", "rich\r\n", DROPEFFECT_MOVE},
        {"one cell of two lines", "\"two\nlines\"", DROPEFFECT_MOVE},
        {"one cell holding a TAB", "\"a\tb\"", DROPEFFECT_MOVE},
        {"a row of cells", "rich\tnext", DROPEFFECT_COPY},
        {"rows of cells", "rich\r\nbelow", DROPEFFECT_COPY},
        {"rows apart by CR", "rich\rbelow", DROPEFFECT_COPY},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Target.Calls.clear();
        TComPtr<IDataObject> data(new TSourceDataObject(c.Text, "{\\rtf1 rich}", -1, nullptr));
        EXPECT_EQ(DropOn(data.Get()), c.Effect);
        EXPECT_EQ(Target.Calls, (std::vector<String>{"rtf:{\\rtf1 rich}"}));
    }
}

TEST_F(LsgddTest, ReadingFileDrops) {
    auto* data = new TBlocksDataObject;
    TComPtr<IDataObject> hold(data);
    TDropHeader header{};
    header.Files = sizeof header;
    std::string ansi(reinterpret_cast<const char*>(&header), sizeof header);
    ansi += std::string("a.txt\0中.txt\0\0", 13);
    data->Blocks[CF_HDROP] = ansi;
    TEnumFormats reader(data);
    TStringList files;
    EXPECT_TRUE(reader.ReadFileList(&files));
    EXPECT_EQ(files.CommaText(), "a.txt,中.txt");
    EXPECT_EQ(reader.ReadInteger(Formats.Column), -1) << "an absent format";
    EXPECT_EQ(reader.ReadStream(Formats.Cells), nullptr);

    data->Blocks[CF_HDROP] = ansi.substr(0, sizeof header) + std::string(2, '\0');
    EXPECT_FALSE(reader.ReadFileList(&files));
    EXPECT_EQ(files.Count(), 0);
}

// A cell block's byte count comes from the other program: a count past the block's end, or below 0, reads
// nothing rather than memory beyond the block.
TEST_F(LsgddTest, CellBlockCountsAreCheckedAgainstTheBlock) {
    auto* data = new TBlocksDataObject;
    TComPtr<IDataObject> hold(data);
    auto block = [](Integer count, const std::string& bytes) {
        return std::string(reinterpret_cast<const char*>(&count), sizeof count) + bytes;
    };
    const struct {
        const char* Name;
        std::string Block;
        const char* Read;  // null: no stream
    } cases[] = {
        {"whole", block(3, "abc"), "abc"},
        {"shorter count", block(2, "abc"), "ab"},
        {"empty", block(0, ""), ""},
        {"count past the end", block(1000, "abc"), nullptr},
        {"largest count", block(0x7FFFFFFF, "abc"), nullptr},
        {"negative count", block(-1, "abc"), nullptr},
        {"no room for a count", std::string("ab"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        data->Blocks[Formats.Cells] = c.Block;
        TEnumFormats reader(data);
        std::unique_ptr<TMemoryStream> stream(reader.ReadStream(Formats.Cells));
        if (!c.Read) {
            EXPECT_EQ(stream, nullptr);
            continue;
        }
        ASSERT_NE(stream, nullptr);
        const auto* bytes = static_cast<const char*>(stream->Memory());
        EXPECT_EQ(stream->Size() ? std::string(bytes, size_t(stream->Size())) : std::string(), c.Read);
    }
}

class TRecordingSource : public TLSGDropSource {
public:
    String Log;

protected:
    void DragFinished() override { Log += "finished;"; }
    void EffectChanged(DWORD effect) override { Log += "effect" + std::to_string(effect) + ";"; }
    void DragQueried() override { Log += "queried;"; }
};

TEST_F(LsgddTest, DropSourceAnswers) {
    TRecordingSource source;
    source.AddRef();
    EXPECT_EQ(source.QueryContinueDrag(FALSE, MK_LBUTTON), S_OK);
    EXPECT_EQ(source.Log, "queried;");
    source.Log.clear();
    EXPECT_EQ(source.QueryContinueDrag(TRUE, MK_LBUTTON), DRAGDROP_S_CANCEL);
    EXPECT_EQ(source.Log, "finished;queried;");
    source.Log.clear();
    EXPECT_EQ(source.QueryContinueDrag(FALSE, 0), DRAGDROP_S_DROP);
    EXPECT_EQ(source.Log, "finished;queried;");
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_NONE), DRAGDROP_S_USEDEFAULTCURSORS);
    EXPECT_TRUE(source.NotAccepted());
    source.GiveFeedback(DROPEFFECT_COPY);
    EXPECT_FALSE(source.NotAccepted());
}

// Another program's drag brings damaged blocks of every format the target reads: each drop is read to
// what the block holds, or to nothing, and never past the block.
TEST_F(LsgddTest, DamagedBlocksOfEveryFormatAreReadOrRefused) {
    SetOleDropRTF(true);
    Target.AcceptCols = true;
    const struct {
        UINT Format;
        std::string Seed;
    } rows[] = {
        {CF_TEXT, Text("a\tb\r\n中")},
        {CF_HDROP, WideFileDrop({u"C:\\a.txt", u"C:\\\u76EE\u5F55\\b.csv"})},
        {Formats.Column, std::string("\x02\0\0\0", 4)},
        {Formats.Cells, std::string("\x05\0\0\0CELLS", 9)},
        {Formats.RichText, Text("{\\rtf1\\ansi x\\par}")},
        {Formats.URL, Text("http://example.com/a")},
        {Formats.CellTexts, CountedBlock(String("a\t\"b\r\nc\"\r\n\0", 11))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Format);
        for (const std::string& copy : Mutations(row.Seed, 200)) {
            TComPtr<IDataObject> data(new TBlocksDataObject);
            static_cast<TBlocksDataObject*>(data.Get())->Blocks[row.Format] = copy;
            DropOn(data.Get());
        }
    }
}

TEST_F(LsgddTest, AWholeDragThroughTheSystemLoop) {
    TComPtr<IDropSource> source(new TRecordingSource);
    auto* recording = static_cast<TRecordingSource*>(source.Get());
    DWORD effect = 0;
    // No button is held, so the loop ends at its first question, over no target.
    const HRESULT result =
        StartTextDragDrop(recording, "text", "", std::nullopt, nullptr, DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
    EXPECT_TRUE(result == DRAGDROP_S_DROP || result == DRAGDROP_S_CANCEL) << std::hex << result;
    EXPECT_NE(recording->Log.find("finished;"), String::npos);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    if (recording->NotAccepted()) {
        EXPECT_EQ(result, DRAGDROP_S_CANCEL);
    }
}

}  // namespace
