// A string grid on a hidden form with a window, and helpers that drive it by messages.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "grid/model/LxGrid.h"
#include "platform/ui/Forms.h"
#include "tools/testing/KeysDown.h"

// The screen rectangles of the visible arrow windows the grid shows at move targets and drop positions.
inline std::vector<RECT> VisibleArrows() {
    std::vector<RECT> arrows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t name[32] = {};
            GetClassNameW(window, name, 32);
            RECT r{};
            GetWindowRect(window, &r);
            if (std::wstring(name) == L"TArrowWindow" && IsWindowVisible(window))
                reinterpret_cast<std::vector<RECT>*>(data)->push_back(r);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&arrows));
    return arrows;
}

// A key message to the grid with the modifiers down in the keyboard state, as the system sends it.
inline void SendKey(TLxStringGrid* grid, Word key, TShiftState shift = 0, UINT msg = WM_KEYDOWN) {
    const TKeysDown held(shift);
    grid->Perform(msg, key, 0);
}

// 5 columns of 64 and 10 rows of 22 with one fixed of each, 400 x 250 without border or scroll bars.
class GridTest : public testing::Test {
protected:
    void SetUp() override {
        Form = CreateNew<TForm>(nullptr);
        Form->SetBounds(0, 0, 600, 400);
        Grid = new TLxStringGrid(Form);
        Grid->SetBorderStyle(bsNone);
        Grid->SetScrollBars(ssNone);
        Grid->SetParent(Form);
        Form->SetActiveControl(Grid);
        Grid->HandleNeeded();
    }
    void TearDown() override { delete Form; }

    void Key(Word key, TShiftState shift = 0, UINT msg = WM_KEYDOWN) { SendKey(Grid, key, shift, msg); }
    void Click(Integer x, Integer y, TShiftState shift = 0) {
        Mouse(WM_LBUTTONDOWN, x, y, shift);
        Mouse(WM_LBUTTONUP, x, y, shift);
    }
    // The modifiers show in the keyboard state and, as the system sends them, in the message's key flags.
    void Mouse(UINT msg, Integer x, Integer y, TShiftState shift = 0) {
        const TKeysDown held(shift);
        const WPARAM keys = (shift & ShiftBit(ssShift) ? MK_SHIFT : 0) | (shift & ShiftBit(ssCtrl) ? MK_CONTROL : 0);
        Grid->Perform(msg, keys, PointToLParam({x, y}));
    }
    // The centre of a cell in client coordinates.
    POINT Centre(Integer col, Integer row) {
        const RECT r = Grid->CellRect(col, row);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Fill(const std::vector<std::vector<String>>& rows, Integer firstRow = 1, Integer col = 1) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                Grid->SetCells(col + Integer(c), firstRow + Integer(r), rows[r][c]);
    }
    String Column(Integer col, Integer from, Integer to) {
        String text;
        for (Integer row = from; row <= to; ++row) text += (row > from ? "," : "") + Grid->GetCells(col, row);
        return text;
    }

    TForm* Form = nullptr;
    TLxStringGrid* Grid = nullptr;
    String Log;
};

// The grid shown and editing, every cell opening the editor of the type Type.
class EditorTypeTest : public GridTest {
public:
    void EditorType(TObject*, Integer, Integer, TEditorType& editor) { editor = Type; }

protected:
    void SetUp() override {
        GridTest::SetUp();
        Form->Show();
        Grid->SetOptions(Grid->Options() | Bit(goEditing));
        Grid->OnGetEditorType = TGetEditorTypeEvent::Of<&EditorTypeTest::EditorType>(this);
        Grid->SetFocus();
    }

    TEditorType Type = edNormal;
};
