// The theme facade with a recording theme library and with none: themed drawing goes to the library with
// the element's class, part and state; without styles the plain look is drawn on our own bitmap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Themes.h"

#include <vssym32.h>

namespace {

std::vector<std::string> gCalls;
BOOL WINAPI FakeIsThemeActive() { return TRUE; }
BOOL WINAPI FakeIsAppThemed() { return TRUE; }
HTHEME WINAPI FakeOpen(HWND, LPCWSTR name) {
    gCalls.push_back("open " + std::string(name, name + wcslen(name)));
    return reinterpret_cast<HTHEME>(std::uintptr_t(0x100 + gCalls.size()));
}
HRESULT WINAPI FakeClose(HTHEME) {
    gCalls.push_back("close");
    return S_OK;
}
HRESULT WINAPI FakeDraw(HTHEME, HDC, int part, int state, const RECT*, const RECT*) {
    gCalls.push_back("draw " + std::to_string(part) + "," + std::to_string(state));
    return S_OK;
}
HRESULT WINAPI FakeParent(HWND, HDC, RECT*) { return S_OK; }
HRESULT WINAPI FakeContent(HTHEME, HDC, int, int, const RECT* bounds, RECT* content) {
    *content = *bounds;
    InflateRect(content, -3, -3);
    return S_OK;
}
BOOL WINAPI FakeTransparent(HTHEME, int, int) { return TRUE; }

TThemeApi FakeApi() {
    TThemeApi api{};
    api.IsThemeActive = FakeIsThemeActive;
    api.IsAppThemed = FakeIsAppThemed;
    api.OpenThemeData = FakeOpen;
    api.CloseThemeData = FakeClose;
    api.DrawThemeBackground = FakeDraw;
    api.DrawThemeParentBackground = FakeParent;
    api.GetThemeBackgroundContentRect = FakeContent;
    api.IsThemeBackgroundPartiallyTransparent = FakeTransparent;
    return api;
}

// Services with a scripted theme library and styles state.
class TThemeTestServices : public TServices {
public:
    TThemeApi Api{};
    bool VisualStyles = true;
    const TThemeApi& ThemeApi() override { return Api; }
    TSystemFacts SystemFacts() override {
        TSystemFacts facts = TServices::SystemFacts();
        facts.VisualStyles = VisualStyles;
        return facts;
    }
};

TEST(Themes, ThemedDrawingGoesToTheLibraryAndThemesOpenOnce) {
    gCalls.clear();
    TThemeTestServices system;
    system.Api = FakeApi();
    TServicesScope scope(system);
    TThemeServices services;
    ASSERT_TRUE(services.ThemesEnabled());
    HDC dc = CreateCompatibleDC(nullptr);
    const RECT rect{0, 0, 20, 10};
    services.DrawElement(dc, {teButton, BP_PUSHBUTTON, PBS_PRESSED}, rect);
    services.DrawElement(dc, {teButton, BP_CHECKBOX, CBS_CHECKEDNORMAL}, rect);
    EXPECT_EQ(services.ContentRect(dc, {teEdit, EP_EDITTEXT, ETS_NORMAL}, rect).left, 3);
    DeleteDC(dc);
    system.VisualStyles = false;
    services.UpdateThemes();
    EXPECT_FALSE(services.ThemesEnabled());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"open BUTTON", "draw 1,3", "draw 3,5", "open EDIT", "close", "close"}));
}

TEST(Themes, WithoutTheLibraryElementsAreDrawnPlain) {
    const struct {
        const char* Name;
        TThemeApi Api;
        bool VisualStyles;
    } rows[] = {{"no library", TThemeApi{}, true}, {"styles off", FakeApi(), false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TThemeTestServices system;
        system.Api = row.Api;
        system.VisualStyles = row.VisualStyles;
        TServicesScope scope(system);
        TThemeServices services;
        EXPECT_FALSE(services.ThemesEnabled());
        EXPECT_EQ(services.Theme(teButton), nullptr);
        TBitmap bitmap;
        bitmap.SetSize(20, 12);
        services.DrawElement(bitmap.Canvas()->Handle(), {teButton, BP_PUSHBUTTON, PBS_NORMAL}, RECT{0, 0, 20, 12});
        EXPECT_EQ(bitmap.Canvas()->Pixels(10, 6), ColorToRGB(clBtnFace));
        EXPECT_EQ(bitmap.Canvas()->Pixels(19, 11), ColorToRGB(cl3DDkShadow));
        EXPECT_FALSE(services.DrawParentBackground(nullptr, bitmap.Canvas()->Handle()));
    }
}

TEST(Themes, TheFacadeFollowsTheServicesInForceUnlessOneIsInstalled) {
    TThemeTestServices system;
    system.Api = FakeApi();
    TServicesScope scope(system);
    EXPECT_TRUE(ThemeServices().ThemesEnabled());
    {
        TThemeTestServices plain;
        TServicesScope inner(plain);
        EXPECT_FALSE(ThemeServices().ThemesEnabled());
        SetThemeServices(std::make_unique<TThemeServices>(FakeApi(), true));
        EXPECT_TRUE(ThemeServices().ThemesEnabled());
        SetThemeServices(nullptr);
        EXPECT_FALSE(ThemeServices().ThemesEnabled());
    }
}

}  // namespace
