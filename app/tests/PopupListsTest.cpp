// Every list and calendar the program's skinned windows drop down, opened as the operator opens them (Alt+Down
// in the focused box) and judged by what the open popup draws: each row it shows holds its entry's text in the
// list's font, the current entry's row is highlighted, as many rows show as the box promises and no scroll bar
// is left across the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "app/UDlgSetComm.h"
#include "app/tests/PreviewWindowDriver.h"
#include "app/tests/RecordWindowsFixtures.h"
#include "app/uClearDataForm.h"
#include "editors/controls/kvComboBox.h"
#include "editors/controls/kvDateEdit.h"
#include "editors/controls/kvPopupEdit.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/MathUtils.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimeControls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/WinText.h"
#include "skin/forms/WndSkinManage.h"

namespace {

// Handles messages until the condition holds; the deadline guards against a hang only.
bool PumpUntil(const std::function<bool()>& condition) {
    const ULONGLONG patience = GetTickCount64() + 30000;
    while (!condition() && GetTickCount64() < patience) {
        Application->ProcessMessages();
        Sleep(10);
    }
    Application->ProcessMessages();
    return condition();
}

// The control has the keyboard; Alt+Down opens its popup.
void PressAltDown(TWinControl* box) {
    SetForegroundWindow(GetAncestor(box->Handle(), GA_ROOT));
    box->SetFocus();
    ASSERT_TRUE(PumpUntil([box] { return IsChild(box->Handle(), GetFocus()) || GetFocus() == box->Handle(); }));
    PressKeys({VK_MENU, VK_DOWN});
}

// The key closes the popup, and only the popup: its window stays, with no modal result, though it has a Cancel
// (and a default) button or closes on Escape itself.
void PressClosingKey(WORD key, TCustomForm* window, const std::function<bool()>& closed) {
    PressKeys({key});
    EXPECT_TRUE(PumpUntil(closed)) << "the key closes the popup";
    EXPECT_TRUE(IsWindowVisible(window->Handle())) << "the window stays";
    EXPECT_EQ(window->ModalResult(), mrNone);
}

// A window's scroll bar is on the screen.
bool ShowsBar(HWND window, LONG bar) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    return GetScrollBarInfo(window, bar, &info) && !(info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN));
}

// What a rectangle of a window shows, in its client coordinates, read from its top-level window, so that
// whatever lies over it on the screen counts.
struct TShown {
    int Width = 0, Height = 0;
    std::vector<COLORREF> Pixels;
    COLORREF At(int x, int y) const { return Pixels[size_t(y * Width + x)]; }
    // The colour most of its pixels have.
    COLORREF Background() const {
        std::map<COLORREF, int> counts;
        for (COLORREF pixel : Pixels)
            ++counts[pixel];
        return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })
            ->first;
    }
};

TShown ShownIn(HWND window, const RECT& rect) {
    const HWND top = GetAncestor(window, GA_ROOT);
    RECT frame{};
    GetWindowRect(top, &frame);
    POINT origin{rect.left, rect.top};
    ClientToScreen(window, &origin);
    const LONG left = origin.x - frame.left, upper = origin.y - frame.top;
    TShown shown;
    shown.Width = rect.right - rect.left;
    shown.Height = rect.bottom - rect.top;
    shown.Pixels = WindowPixels(top, RECT{left, upper, left + shown.Width, upper + shown.Height});
    return shown;
}

// The ink of a text drawn in a font: the pixels its letters cover, cut to their bounding box.
struct TInk {
    int Width = 0, Height = 0;
    std::vector<bool> Covered;
};

TInk InkOf(const String& text, HFONT font) {
    const std::wstring wide = ToWin(text);
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &size);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = size.cx;
    format.bmiHeader.biHeight = -size.cy;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, size.cx, size.cy, WHITENESS);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 0, 0, wide.c_str(), int(wide.size()));
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    int left = size.cx, right = -1, top = size.cy, bottom = -1;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            if ((pixels[y * size.cx + x] & 0xFFFFFF) != 0xFFFFFF) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    TInk ink;
    if (right >= 0) {
        ink.Width = right - left + 1;
        ink.Height = bottom - top + 1;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                ink.Covered.push_back((pixels[y * size.cx + x] & 0xFFFFFF) != 0xFFFFFF);
    }
    SelectObject(dc, oldBitmap);
    SelectObject(dc, oldFont);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ink;
}

// The text shows somewhere in the pixels: at some place its ink covers exactly the pixels that differ from the
// background there, but on the rim, where a focus frame may lie. An empty text shows as nothing inside the rim (where a focus frame may lie).
bool ShowsText(const TShown& shown, const String& text, HFONT font) {
    const COLORREF background = shown.Background();
    const TInk ink = InkOf(text, font);
    if (ink.Covered.empty()) {
        for (int y = 1; y + 1 < shown.Height; ++y)
            for (int x = 1; x + 1 < shown.Width; ++x)
                if (shown.At(x, y) != background) return false;
        return true;
    }
    for (int top = 0; top + ink.Height <= shown.Height; ++top)
        for (int left = 0; left + ink.Width <= shown.Width; ++left) {
            bool same = true;
            for (int y = 0; y < ink.Height && same; ++y)
                for (int x = 0; x < ink.Width && same; ++x) {
                    const int atX = left + x, atY = top + y;
                    const bool rim = atX == 0 || atY == 0 || atX + 1 == shown.Width || atY + 1 == shown.Height;
                    same = rim || ink.Covered[size_t(y * ink.Width + x)] == (shown.At(atX, atY) != background);
                }
            if (same) return true;
        }
    return false;
}

// An open list as the operator sees it: its list box window, the popup window holding it, the font its rows are
// drawn in, its entries, the current one and how many rows it promises to show.
struct TOpenList {
    HWND List = nullptr;
    HWND Popup = nullptr;
    HFONT Font = nullptr;
    std::vector<String> Items;
    Integer Current = -1;
    Integer Rows = 0;
};

void ExpectListShowsItsEntries(const TOpenList& open) {
    ASSERT_TRUE(open.List && IsWindowVisible(open.List)) << "the list is open";
    RECT client{};
    GetClientRect(open.List, &client);
    const Integer top = Integer(SendMessageW(open.List, LB_GETTOPINDEX, 0, 0));
    Integer rows = 0;
    for (Integer i = top; i < Integer(open.Items.size()); ++i, ++rows) {
        RECT row{};
        SendMessageW(open.List, LB_GETITEMRECT, WPARAM(i), LPARAM(&row));
        if (row.bottom > client.bottom) break;
        SCOPED_TRACE(open.Items[size_t(i)]);
        const TShown shown = ShownIn(open.List, row);
        EXPECT_TRUE(ShowsText(shown, open.Items[size_t(i)], open.Font)) << "the entry's text";
        const bool highlighted = shown.Background() == GetSysColor(COLOR_HIGHLIGHT);
        EXPECT_EQ(highlighted, i == open.Current) << "only the current entry is highlighted";
    }
    EXPECT_EQ(rows, std::min<Integer>(open.Rows, Integer(open.Items.size())));
    EXPECT_EQ(client.bottom, rows == 0 ? 0 : [&] {
        RECT last{};
        SendMessageW(open.List, LB_GETITEMRECT, WPARAM(top + rows - 1), LPARAM(&last));
        return last.bottom;
    }()) << "no part row below the last";
    EXPECT_FALSE(ShowsBar(open.List, OBJID_HSCROLL)) << "the list's own horizontal bar";
    EXPECT_FALSE(ShowsBar(open.Popup, OBJID_HSCROLL)) << "the popup's horizontal bar";
    if (open.Popup != open.List) {
        EXPECT_FALSE(ShowsBar(open.Popup, OBJID_VSCROLL)) << "the popup's vertical bar";
    }
}

std::vector<String> Entries(TStrings* items) {
    std::vector<String> entries;
    for (Integer i = 0; i < items->Count(); ++i)
        entries.push_back(items->Get(i));
    return entries;
}

// An editor combo box's list, once open.
TOpenList OpenEditorList(TkvComboBox* box) {
    PressAltDown(box);
    TOpenList open;
    if (!PumpUntil([box] { return box->IsPopupOpen() && IsWindowVisible(box->PopupWindow()->Handle()); })) return open;
    auto* list = static_cast<TkvCustomEditListBox*>(box->GetLookupData()->GetList());
    open.List = list->Handle();
    open.Popup = box->PopupWindow()->Handle();
    open.Font = list->Font()->Handle();
    open.Items = Entries(box->Properties()->Items());
    open.Current = box->GetLookupItemIndex();
    open.Rows = box->Properties()->DropDownRows();
    return open;
}

// A standard combo box's list, once open.
TOpenList OpenStandardList(TCustomComboBox* box) {
    PressAltDown(box);
    TOpenList open;
    if (!PumpUntil([box] { return box->DroppedDown(); })) return open;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(box->Handle(), &info);
    open.List = open.Popup = info.hwndList;
    open.Font = HFONT(SendMessageW(info.hwndList, WM_GETFONT, 0, 0));
    open.Items = Entries(box->Items());
    open.Current = box->ItemIndex();
    open.Rows = box->DropDownCount();
    return open;
}

void ExpectEditorListShown(TkvComboBox* box) {
    ExpectListShowsItsEntries(OpenEditorList(box));
    PressClosingKey(VK_ESCAPE, box->GetParentForm(), [box] { return !box->IsPopupOpen(); });
}

void ExpectStandardListShown(TCustomComboBox* box) {
    ExpectListShowsItsEntries(OpenStandardList(box));
    PressClosingKey(VK_ESCAPE, box->GetParentForm(), [box] { return !box->DroppedDown(); });
}

// A date picker's calendar, opened by a click on its arrow, shows the picked date's month: its days' numbers (the picked day's
// among them) in the calendar's font, with no scroll bar. A click on the arrow closes it; opened again, Escape closes it with the date as it was, and Enter with the day the calendar shows picked.
void ExpectCalendarShown(TDateTimePicker* picker) {
    // Clicks on the arrow in quick succession at one point would make a double click: each opening clicks
    // apart from the one before.
    const auto arrow = [picker](LONG shift) {
        return picker->ClientToScreen(
            POINT{picker->ClientWidth() - GetSystemMetrics(SM_CXVSCROLL) / 2 + shift, picker->ClientHeight() / 2});
    };
    HWND calendar = nullptr;
    const auto open = [&](LONG shift) {
        SetForegroundWindow(GetAncestor(picker->Handle(), GA_ROOT));
        ClickScreen(arrow(shift));
        return PumpUntil([&] {
            calendar = HWND(SendMessageW(picker->Handle(), DTM_GETMONTHCAL, 0, 0));
            return calendar && IsWindowVisible(calendar);
        });
    };
    ASSERT_TRUE(open(0)) << "the calendar opens";
    RECT client{};
    GetClientRect(calendar, &client);
    const TShown shown = ShownIn(calendar, client);
    const HFONT font = HFONT(SendMessageW(calendar, WM_GETFONT, 0, 0));
    Word year = 0, month = 0, day = 0;
    DecodeDate(picker->DateTime(), year, month, day);
    for (Word shownDay : {Word(day), Word(28)}) {
        SCOPED_TRACE(shownDay);
        EXPECT_TRUE(ShowsText(shown, IntToStr(shownDay), font));
    }
    EXPECT_FALSE(ShowsBar(calendar, OBJID_HSCROLL));
    EXPECT_FALSE(ShowsBar(calendar, OBJID_VSCROLL));
    ClickScreen(arrow(0));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(calendar); })) << "a click on the arrow closes it";
    const TDateTime date = picker->DateTime();
    for (WORD key : {WORD(VK_ESCAPE), WORD(VK_RETURN)}) {
        SCOPED_TRACE(key == VK_ESCAPE ? "Escape" : "Enter");
        ASSERT_TRUE(open(key == VK_ESCAPE ? -5 : 5)) << "the calendar opens again";
        PressClosingKey(key, picker->GetParentForm(), [&] { return !IsWindowVisible(calendar) && !picker->DroppedDown(); });
        EXPECT_EQ(Trunc(picker->DateTime()), Trunc(date)) << "the day shown picked is the picker's";
        EXPECT_EQ(GetFocus(), picker->Handle()) << "the picker has the keyboard again";
    }
}

// Each popup of the main window, the query window, the clear-records window and the communication settings
// dialog, the windows skinned as the program runs them; Escape closes each popup, never its window.
TEST_F(QueryFormTest, EveryPopupShowsItsContentUnderTheSkin) {
    Query->Show();
    auto* clear = New<TfrmClearData>(Form);
    std::unique_ptr<TFrmSetComm> settings(New<TFrmSetComm>(Form));
    struct TCase {
        const char* Name;
        TCustomForm* Window;
        std::function<void()> Check;
    } cases[] = {
        {"main: current step", Form, [&] { ExpectEditorListShown(Form->cbbCurrentStep); }},
        {"main: test time", Form, [&] { ExpectEditorListShown(Form->cbbTestTime); }},
        {"main: cross-section", Form, [&] { ExpectEditorListShown(Form->cbbArea); }},
        {"query: current step", Query, [&] { ExpectEditorListShown(Query->cbbCurrentStep); }},
        {"query: test time", Query, [&] { ExpectEditorListShown(Query->cbbTestTime); }},
        {"query: records a page", Query, [&] { ExpectEditorListShown(Query->cbbPageCount); }},
        {"query: from", Query, [&] { ExpectCalendarShown(Query->dtpBegin); }},
        {"query: to", Query, [&] { ExpectCalendarShown(Query->dtpEnd); }},
        {"clear: from", clear, [&] { ExpectCalendarShown(clear->dtpBegin); }},
        {"clear: to", clear, [&] { ExpectCalendarShown(clear->dtpEnd); }},
        {"settings: method", settings.get(), [&] { ExpectStandardListShown(settings->cbCommStyle); }},
        {"settings: port", settings.get(), [&] { ExpectStandardListShown(settings->cbCommPort); }},
        {"settings: rate", settings.get(), [&] { ExpectStandardListShown(settings->cbrate); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Window->Show();
        ASSERT_TRUE(PumpUntil([&] { return SendMessageW(c.Window->Handle(), WM_SKIN_QUERY, 0, 0) == 1; }))
            << "the window is skinned";
        c.Check();
    }
    clear->Hide();
    settings->Hide();
}

// The preview's zoom box, opened in the preview the query window's print button shows; Escape closes the list,
// not the preview.
TEST_F(QueryFormTest, PreviewZoomListShowsItsContentUnderTheSkin) {
    PutReportTemplate(Folder.Path());
    TShowingServices services(Services.ProgramFolder());
    TServicesScope scope(services);
    bool checked = false;
    services.OnShown = [&](TForm* window) {
        if (!IsPreviewWindow(window)) return;
        AwaitPreviewPages(window);
        EXPECT_TRUE(PumpUntil([&] { return SendMessageW(window->Handle(), WM_SKIN_QUERY, 0, 0) == 1; }));
        ExpectStandardListShown(PreviewZoomBox(window));
        checked = true;
    };
    Query->Show();
    Query->btnQueryClick(nullptr);
    ClickButton(Query->btnPrint);
    EXPECT_TRUE(checked);
}

// The editors' popups in a form the skin draws, opened with Alt+Down: the combo box's list as above, the date
// editor's calendar shows its month's days and the popup editor shows its control.
TEST_F(MainFormTest, EditorPopupsShowTheirContentInASkinnedForm) {
    TForm* form = CreateNew<TForm>(Form);
    std::unique_ptr<TForm> freed(form);
    form->SetBounds(100, 100, 400, 300);
    auto place = [form](TkvCustomDropDownEdit* edit, Integer top) {
        edit->SetParent(form);
        edit->SetBounds(10, top, 150, 21);
    };
    auto* combo = new TkvComboBox(form);
    place(combo, 10);
    for (const char* item : {"alpha", "beta", "gamma"})
        combo->Properties()->Items()->Add(item);
    auto* date = new TkvDateEdit(form);
    place(date, 50);
    date->WriteEditValue(Variant(EncodeDate(2020, 2, 14)));
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(200, 150, 120, 60);
    panel->SetCaption("panel text");
    panel->SetVisible(false);
    auto* popupEdit = new TkvPopupEdit(form);
    place(popupEdit, 90);
    popupEdit->Properties()->WritePopupControl(panel);
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return SendMessageW(form->Handle(), WM_SKIN_QUERY, 0, 0) == 1; }));

    auto shownIn = [](TkvCustomDropDownEdit* edit, TWinControl* content) {
        EXPECT_TRUE(PumpUntil([&] { return edit->IsPopupOpen() && IsWindowVisible(content->Handle()); }));
        return ShownIn(content->Handle(), content->ClientRect());
    };
    struct TCase {
        const char* Name;
        TkvCustomDropDownEdit* Edit;
        std::function<void()> Check;
    } cases[] = {
        {"combo box", combo,
         [&] {
             TOpenList open;
             ASSERT_TRUE(PumpUntil([&] { return combo->IsPopupOpen(); }));
             auto* list = static_cast<TkvCustomEditListBox*>(combo->GetLookupData()->GetList());
             open.List = list->Handle();
             open.Popup = combo->PopupWindow()->Handle();
             open.Font = list->Font()->Handle();
             open.Items = Entries(combo->Properties()->Items());
             open.Rows = combo->Properties()->DropDownRows();
             ExpectListShowsItsEntries(open);
         }},
        {"date editor", date,
         [&] {
             const TShown shown = shownIn(date, date->PopupCalendar());
             for (const char* day : {"13", "29"}) {
                 SCOPED_TRACE(day);
                 EXPECT_TRUE(ShowsText(shown, day, date->PopupCalendar()->Font()->Handle()));
             }
         }},
        {"popup editor", popupEdit,
         [&] { EXPECT_TRUE(ShowsText(shownIn(popupEdit, panel), "panel text", panel->Font()->Handle())); }},
    };
    // The popup editor's popup runs a loop of its own: each check runs from a timer, inside whatever loop runs.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        bool checked = false;
        TTick check(50, [&] {
            if (checked || !c.Edit->IsPopupOpen()) return;
            checked = true;
            c.Check();
            ClickScreen(form->ClientToScreen(POINT{form->ClientWidth() - 10, form->ClientHeight() - 10}));
        });
        PressAltDown(c.Edit);
        EXPECT_TRUE(PumpUntil([&] { return checked && !c.Edit->IsPopupOpen(); })) << "opened, then closed by a click outside";
        check.Stop();
    }
}

}  // namespace
