// WinTestSupport.h - the fixture of the library's window tests: a shown form with a data source over the
// shared (ID, Name, Value) data set, and keys, characters and messages as the controls receive them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/TestDataSets.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Services.h"
#include "tools/testing/KeysDown.h"

class DbGridWinTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The data set of the rows (1, "Apple", 1.5), (2, "Apricot", 2.5), (3, null, null) unless a test
    // replaces it with MakeData.
    void MakeData(std::initializer_list<TTestRow> rows);
    void Pump() { Application->ProcessMessages(); }
    void ShowForm();
    // A grid on the form over the data source, 400 x 300.
    TCustomDBGridGx* MakeGrid();
    // WM_KEYDOWN with the shift keys held for the call.
    void Key(TWinControl* target, Word key, TShiftState shift = 0);
    // WM_CHAR for each byte of the text.
    void Type(TWinControl* target, const String& text);
    // A message through the queue and the application's pre-processing.
    void Post(TWinControl* target, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // A key as the user presses it: to the window with the focus, through the queue, the modifiers held while
    // the loop translates it into its character.
    void UserKey(Word key, TShiftState shift = 0);
    // A left click where the system sends it: to the window holding the mouse capture, else the one under the
    // point (screen coordinates).
    void UserClick(POINT screen);
    // The centre of a rectangle of a control, in screen coordinates.
    static POINT ScreenCentre(TControl* control, const RECT& rect);

    TForm* Form = nullptr;
    std::unique_ptr<TMemDataSet> Data;
    std::unique_ptr<TDataSource> Source;
};

// A grid over the data set on the shown form.
class DbGridShownTest : public DbGridWinTest {
protected:
    void SetUp() override;
    // The centre of a cell, in the grid's client coordinates.
    POINT CellCentre(Integer col, Integer row) const;

    TCustomDBGridGx* Grid = nullptr;
};

// A control painted into a bitmap of its client size (WM_PRINTCLIENT), read back by pixel.
class TRenderedControl {
public:
    explicit TRenderedControl(TWinControl* control);
    ~TRenderedControl();
    TRenderedControl(const TRenderedControl&) = delete;
    TRenderedControl& operator=(const TRenderedControl&) = delete;
    // The RGB value at a client point.
    TColor Pixel(Integer x, Integer y) const;
    // How many pixels of the rectangle have this RGB value.
    Integer CountOf(const RECT& rect, TColor rgb) const;

private:
    HDC FDC;
    HBITMAP FBitmap;
    HGDIOBJ FOld;
};

// Message boxes recorded and answered with Answer; everything else as the system does it.
class TAnsweringServices : public TServices {
public:
    std::vector<TMessageBoxRequest> Boxes;
    Integer Answer = IDOK;
    Integer MessageBox(const TMessageBoxRequest& request) override {
        Boxes.push_back(request);
        return Answer;
    }
};
