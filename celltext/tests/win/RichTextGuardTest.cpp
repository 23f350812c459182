// Every way rich text reaches the rich-edit library goes through its guard: each document the library crashes on
// (RichTextCrashCases.h) is refused on each way, and the harmless ones alike in their bytes reach it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "celltext/rtflabel.h"
#include "celltext/rtfrender.h"
#include "celltext/tests/RtfGenerator.h"
#include "celltext/tests/win/DibSurface.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Forms.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/WinText.h"
#include "platform/ui/tests/RichTextCrashCases.h"
#include "tools/testing/PostedInput.h"

namespace {

class RichTextGuardTest : public testing::Test {
protected:
    void SetUp() override {
        Form = CreateNew<TForm>(Application);
        Form->SetBounds(50, 50, 320, 200);
        Edit = new TRichEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 280, 60);
        Label = new TRTFLabel(Form);
        Label->SetParent(Form);
        Label->SetBounds(10, 90, 280, 40);
        Label->SetColor(clWhite);
        Form->Show();
        Edit->SetFocus();
        Application->ProcessMessages();
    }
    void TearDown() override { delete Form; }

    // The edit holds "kept" and nothing else of its own, the caret at its end.
    void Keep() {
        Edit->SetText("kept");
        Edit->SetSelStart(4);
    }
    // Whether text came into the edit: anything but "kept" alone.
    bool EditTookText() {
        Application->ProcessMessages();
        return Edit->Text() != "kept";
    }
    // Whether the edit took text from what `put` sends it.
    bool EditTook(const std::function<void()>& put) {
        Keep();
        put();
        return EditTookText();
    }
    bool Pasted(const std::string& rtf, const std::function<void()>& paste) {
        Clipboard()->Open();
        Clipboard()->SetBuffer(RegisterClipboardFormat("Rich Text Format"), rtf.c_str(), rtf.size() + 1);
        Clipboard()->Close();
        return EditTook(paste);
    }
    // The edit's text as the library holds it (the window's own text messages give code-page-936 bytes).
    std::wstring LibraryText() {
        GETTEXTLENGTHEX length{GTL_DEFAULT, 1200};
        std::wstring text(size_t(SendMessageW(Edit->Handle(), EM_GETTEXTLENGTHEX, WPARAM(&length), 0)) + 1, L'\0');
        GETTEXTEX get{DWORD(text.size() * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
        text.resize(size_t(SendMessageW(Edit->Handle(), EM_GETTEXTEX, WPARAM(&get), LPARAM(text.data()))));
        return text;
    }
    bool LabelDrew(const std::string& rtf) {
        Label->SetRichText(rtf);
        TBitmap bitmap;
        bitmap.SetSize(Form->ClientWidth(), Form->ClientHeight());
        Form->PaintTo(bitmap.Canvas()->Handle(), 0, 0);
        Integer ink = 0;
        for (Integer y = 90; y < 130; ++y)
            for (Integer x = 10; x < 290; ++x)
                ink += bitmap.Canvas()->Pixels(x, y) != clWhite;
        return ink > 0;
    }

    TForm* Form = nullptr;
    TRichEdit* Edit = nullptr;
    TRTFLabel* Label = nullptr;
};

// Ideographs, kana, Hangul and the full-width forms: what the double-byte code pages hold beyond the rest.
bool IsOfDoubleBytePages(wchar_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || c == 0xFFFD;
}

bool Drawn(bool (*draw)(HDC, const RECT&, const String&, bool, COLORREF, COLORREF), const std::string& rtf) {
    TDibSurface surface(150, 40, RGB(255, 255, 255)), blank(150, 40, RGB(255, 255, 255));
    return draw(surface.DC, RECT{3, 2, 143, 32}, rtf, true, CLR_INVALID, CLR_INVALID) &&
           DifferingPixels(blank, surface) > 0;
}

TEST_F(RichTextGuardTest, EveryWayIntoTheLibraryRefusesWhatCrashesIt) {
    HWND edit = Edit->Handle();
    const struct {
        const char* Way;
        std::function<bool(const std::string&)> Reaches;  // whether the library read the document
    } ways[] = {
        {"a cell drawn", [](const std::string& rtf) { return Drawn(&DrawRtfWindowless, rtf); }},
        {"the services' drawer", [](const std::string& rtf) { return Drawn(&DrawRtfThroughServices, rtf); }},
        {"the rich-text label", [this](const std::string& rtf) { return LabelDrew(rtf); }},
        {"the edit's stream",
         [this](const std::string& rtf) {
             return EditTook([this, &rtf] {
                 TStringStream stream(rtf);
                 try {
                     Edit->Lines()->LoadFromStream(&stream);
                 } catch (const EReadError&) {
                 }
             });
         }},
        {"the edit's text", [this](const std::string& rtf) { return EditTook([this, &rtf] { Edit->SetText(rtf); }); }},
        {"WM_SETTEXT",
         [this, edit](const std::string& rtf) {
             return EditTook([&] { SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ToWin(rtf).c_str())); });
         }},
        {"EM_SETTEXTEX",
         [this, edit](const std::string& rtf) {
             SETTEXTEX settings{ST_DEFAULT, CP_ACP};
             return EditTook([&] {
                 SendMessageW(edit, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&settings),
                              reinterpret_cast<LPARAM>(rtf.c_str()));
             });
         }},
        {"EM_REPLACESEL",
         [this, edit](const std::string& rtf) {
             return EditTook(
                 [&] { SendMessageW(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(ToWin(rtf).c_str())); });
         }},
        {"EM_STREAMIN",
         [this, edit](const std::string& rtf) {
             struct TSource {
                 const std::string* Text;
                 size_t At;
             } source{&rtf, 0};
             EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0,
                               [](DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) -> DWORD {
                                   auto* from = reinterpret_cast<TSource*>(cookie);
                                   *done = LONG(from->Text->copy(reinterpret_cast<char*>(buffer), size_t(count),
                                                                 from->At));
                                   from->At += size_t(*done);
                                   return 0;
                               }};
             return EditTook([&] {
                 SendMessageW(edit, EM_STREAMIN, SF_RTF | SFF_SELECTION, reinterpret_cast<LPARAM>(&stream));
             });
         }},
        {"WM_PASTE",
         [this, edit](const std::string& rtf) { return Pasted(rtf, [edit] { SendMessageW(edit, WM_PASTE, 0, 0); }); }},
        {"Ctrl+V",
         [this](const std::string& rtf) { return Pasted(rtf, [] { PostedKey('V', ShiftBit(ssCtrl)); }); }},
    };
    for (const auto& way : ways)
        for (const TRichTextCrashCase& c : RichTextCrashCases())
            EXPECT_EQ(way.Reaches(c.Rtf), !c.Refused) << way.Way << ", " << c.How << ": " << c.Rtf;
}

// The guard's reading misses no character the library reads: each character beyond ASCII that the edit holds after
// loading a document is one the guard's scan finds in it. The documents: the generated ones of every kind (words,
// destinations, \u and stand-ins, tables, bytes of the right-to-left pages) and the harmless ones alike in their
// bytes to those the library crashes on. Not the characters of the double-byte pages: the library pairs their bytes
// as its runs of one format end, which the scan does not follow (those pages hold none of the characters the guard
// looks for; the scan reads every byte in them, alone or paired).
TEST_F(RichTextGuardTest, TheGuardReadsEveryCharacterTheLibraryReads) {
    std::vector<std::string> documents;
    rtfgen::TRtfGenerator generated(20261218);
    for (const rtfgen::TDocumentKind& kind : rtfgen::kKinds)
        for (size_t i = 0; i < kind.Count; ++i)
            documents.push_back(kind.Make(generated));
    for (const TRichTextCrashCase& c : RichTextCrashCases())
        if (!c.Refused) documents.push_back(c.Rtf);
    int loaded = 0;
    for (const std::string& rtf : documents) {
        if (RichTextCrashesLibrary(rtf)) continue;
        TStringStream stream(rtf);
        try {
            Edit->Lines()->LoadFromStream(&stream);
        } catch (const EReadError&) {  // the library refused it
            continue;
        }
        ++loaded;
        for (const wchar_t c : LibraryText())
            if (c >= 0x80 && !IsOfDoubleBytePages(c))
                EXPECT_TRUE(RichTextMayHold(rtf, [c](char16_t scanned) { return scanned == char16_t(c); }))
                    << "U+" << std::hex << int(c) << " in " << rtf;
    }
    EXPECT_GT(loaded * 10, int(documents.size()) * 9);
}

// A character the library crashes on, typed through an input method or as a character past 16 bits' worth of
// messages, is not taken; other characters are. (Typed keys reach the window as code-page-936 bytes, which hold
// no such character.)
TEST_F(RichTextGuardTest, TypedCharactersTheLibraryCrashesOnAreNotTaken) {
    for (const UINT message : {UINT(WM_IME_CHAR), UINT(WM_UNICHAR)}) {
        for (const WPARAM typed : {WPARAM(0x05B0), WPARAM(0x064E), WPARAM(0x0EC8), WPARAM(0x05D0)})
            EXPECT_EQ(EditTook([&] { PostMessageW(Edit->Handle(), message, typed, 1); }), typed == 0x05D0)
                << message << ", " << typed;
    }
}

}  // namespace
