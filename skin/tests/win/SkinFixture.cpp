#include "skin/tests/win/SkinFixture.h"

#include "platform/rtl/Streams.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Resources.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinForm.h"
#include "skin/forms/WndSkinManage.h"
#include "tools/skinpack/SkinPacker.h"

std::unique_ptr<TBitmap> SolidBitmap(Integer width, Integer height, TColor color) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(width, height);
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->FillRect(TRect{0, 0, width, height});
    return bitmap;
}

TSkinBytes BitmapBytes(TBitmap* bitmap) {
    TMemoryStream stream;
    bitmap->SaveToStream(&stream);
    const auto* data = static_cast<const Byte*>(stream.Memory());
    return TSkinBytes(data, data + stream.Size());
}

TSkinBytes PackedSkin(const String& ini, const std::vector<std::pair<String, TBitmap*>>& images) {
    std::vector<TSkinEntry> entries{{"skin.ini", TSkinBytes(ini.begin(), ini.end())}};
    for (const auto& [name, bitmap] : images)
        entries.push_back({name, BitmapBytes(bitmap)});
    return PackSkin(entries);
}

TSkinBytes SteelSkin() {
    TResourceStream resource(GetModuleHandleW(nullptr), "STEELSKIN", RT_RCDATA);
    TSkinBytes bytes(size_t(resource.Size()));
    resource.ReadBuffer(bytes.data(), Integer(bytes.size()));
    return bytes;
}

bool LoadPacked(TSkinData& skinData, const TSkinBytes& packed) {
    skinData.SkinStream()->Clear();
    skinData.SkinStream()->WriteBuffer(packed.data(), Integer(packed.size()));
    return skinData.LoadSkin();
}

TColor PixelOf(TBitmap* bitmap, Integer x, Integer y) { return bitmap->Canvas()->Pixels(x, y); }

TColor WindowPixel(HWND wnd, Integer x, Integer y) {
    HDC dc = GetWindowDC(wnd);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(wnd, dc);
    return TColor(colour);
}

std::unique_ptr<TBitmap> WindowShot(HWND wnd) {
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT r{};
    GetWindowRect(wnd, &r);
    auto shot = std::make_unique<TBitmap>();
    shot->SetPixelFormat(pf24bit);
    shot->SetSize(r.right - r.left, r.bottom - r.top);
    HDC dc = GetWindowDC(wnd);
    BitBlt(shot->Canvas()->Handle(), 0, 0, shot->Width(), shot->Height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(wnd, dc);
    return shot;
}

Integer CountPixels(TBitmap* bitmap, TColor colour) {
    Integer count = 0;
    for (Integer y = 0; y < bitmap->Height(); ++y)
        for (Integer x = 0; x < bitmap->Width(); ++x)
            if (bitmap->Canvas()->Pixels(x, y) == colour) ++count;
    return count;
}

namespace {

std::function<void(HWND)> gMenuAction;
UINT_PTR gMenuTimer = 0;
ULONGLONG gMenuDeadline = 0;

// This thread's topmost shown popup-menu window. Other programs' menus (tests run side by side on one
// desktop) and a closed menu's window lingering hidden above it are passed over.
HWND ShownMenuWindow() {
    HWND shown = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND wnd, LPARAM found) {
            wchar_t className[8]{};
            GetClassNameW(wnd, className, 8);
            if (wcscmp(className, L"#32768") != 0 || !IsWindowVisible(wnd)) return TRUE;
            *reinterpret_cast<HWND*>(found) = wnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

// A thread timer: the menu's loop dispatches it like any other message. It waits for the topmost popup
// menu window, paints it to the end and hands it over. A menu that never shows fails the test (and ends
// any menu loop) instead of hanging it.
void CALLBACK MenuTimer(HWND, UINT, UINT_PTR, DWORD) {
    HWND menu = ShownMenuWindow();
    if (!menu) {
        if (GetTickCount64() < gMenuDeadline) return;
        ForgetMenuAction();
        EndMenu();
        ADD_FAILURE() << "no menu showed within the deadline";
        return;
    }
    ForgetMenuAction();
    RedrawWindow(menu, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const auto action = std::move(gMenuAction);
    action(menu);
}

}  // namespace

void WhenMenuOpens(std::function<void(HWND menuWindow)> action) {
    ForgetMenuAction();
    gMenuAction = std::move(action);
    gMenuDeadline = GetTickCount64() + 30000;
    gMenuTimer = SetTimer(nullptr, 0, 50, MenuTimer);
}

void ForgetMenuAction() {
    if (gMenuTimer) KillTimer(nullptr, gMenuTimer);
    gMenuTimer = 0;
}

void Pump() { Application->ProcessMessages(); }

bool PumpUntil(const std::function<bool()>& done) {
    const ULONGLONG deadline = GetTickCount64() + 30000;
    for (Pump(); !done(); Pump()) {
        if (GetTickCount64() > deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

TWndSkinForm* WaitForSkin(HWND wnd) {
    TWndSkinForm* skin = nullptr;
    PumpUntil([&] {
        skin = SkinManager()->FindFormSkin(wnd);
        return skin && skin->SkinState() == ssRunning;
    });
    return skin;
}

void SkinnedFormsTest::TearDown() {
    ForgetMenuAction();
    for (TForm* form : Forms)
        FreeAndNil(form);
    Pump();
    FreeAndNil(Data);
    FinishSkinManageUnit();
}

void SkinnedFormsTest::StartSkin(const TSkinBytes& packed) {
    Data = new TSkinData(nullptr);
    ASSERT_TRUE(LoadPacked(*Data, packed));
    Data->Loaded();
    Data->SetActive(true);
}

TWndSkinForm* SkinnedFormsTest::ShowSkinned(TForm* form) {
    form->Show();
    SetForegroundWindow(form->Handle());
    return WaitForSkin(form->Handle());
}
