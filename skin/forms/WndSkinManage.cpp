// WndSkinManage.cpp - the skin manager: its CBT hook, the choice of the windows and skin data to skin,
// the deferred actions and the lists of form, popup-menu and skin data components.
#include "skin/forms/WndSkinManage.h"

#include <algorithm>

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Timer.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"
#include "skin/forms/WndSkinPopMenu.h"

namespace {

std::unique_ptr<TSkinManage> gManager;

// The form of the screen whose window this is, or null.
TCustomForm* ScreenFormOf(HWND wnd) {
    for (Integer i = 0; Screen && i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form->HandleAllocated() && form->Handle() == wnd) return form;
    }
    return nullptr;
}

bool IsDialogClass(const String& className) {
    const String lower = LowerCase(className);
    return lower == "tmessageform" || lower == "#32770";
}

}  // namespace

TSkinManage* SkinManager() { return gManager.get(); }

TSkinManage* EnsureSkinManager() {
    if (!gManager) gManager = std::make_unique<TSkinManage>();
    return gManager.get();
}

void FinishSkinManageUnit() { gManager.reset(); }

TSkinManage::TSkinManage() : FTimer(std::make_unique<TTimer>(nullptr)) {
    FTimer->SetEnabled(false);
    FTimer->SetInterval(250);
    FTimer->SetOnTimer(TNotifyEvent::Of<&TSkinManage::TimerTick>(this));
}

TSkinManage::~TSkinManage() {
    StartState = 4;
    FTimer.reset();
    if (FHook) UnhookWindowsHookEx(FHook);
    FForms.clear();  // the form skins belong to their forms, or to nobody once their window is gone
    FPopups.clear();
}

void TSkinManage::AddSkinData(TSkinData* skinData) {
    FSkinDataList.push_back(skinData);
    if (!FDefaultSkinData && skinData->SkinFormtype() == sfMainform) FDefaultSkinData = skinData;
}

// A component that goes must not stay the default or the target: the hook would call it afterwards.
void TSkinManage::RemoveSkinData(TSkinData* skinData) {
    FSkinDataList.erase(std::remove(FSkinDataList.begin(), FSkinDataList.end(), skinData), FSkinDataList.end());
    if (Target == skinData) Target = nullptr;
    if (FDefaultSkinData != skinData) return;
    FDefaultSkinData = nullptr;
    for (TSkinData* other : FSkinDataList) {
        if (other->SkinFormtype() == sfMainform) {
            FDefaultSkinData = other;
            break;
        }
    }
}

void TSkinManage::InstallHook() {
    if (FHook) return;
    FHook = SetWindowsHookExW(WH_CBT, &TSkinManage::CbtHook, nullptr, GetCurrentThreadId());
}

void TSkinManage::Schedule(TSkinAction action, unsigned interval) {
    FAction = action;
    FTimer->SetInterval(interval);
    if (StartState != 0) {
        FTimer->SetEnabled(true);
        return;
    }
    if (action == saSkinAll) Active = true;
    if (action == saUnskinAll) Active = false;
}

LRESULT CALLBACK TSkinManage::CbtHook(int code, WPARAM wParam, LPARAM lParam) {
    TSkinManage* manager = gManager.get();
    if (!manager) return CallNextHookEx(nullptr, code, wParam, lParam);
    HHOOK hook = manager->FHook;
    GuardedCall([&] {
        HWND wnd = reinterpret_cast<HWND>(wParam);
        if (code >= 0 && manager->Active) {
            if (code == HCBT_CREATEWND)
                manager->WindowCreated(wnd, *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs);
            else if (code == HCBT_DESTROYWND)
                manager->WindowDestroyed(wnd);
            else if (code == HCBT_ACTIVATE) {
                if (manager->StartState == 0) manager->StartState = 1;
                manager->SkinWindow(wnd);
            }
        } else if (code == HCBT_ACTIVATE && manager->StartState == 0) {
            manager->StartState = 1;
        }
    });
    return CallNextHookEx(hook, code, wParam, lParam);
}

void TSkinManage::WindowCreated(HWND wnd, const CREATESTRUCTW& create) {
    const String className = GetWindowClass(wnd);
    if (SameText(className, "ScrollBar") && (create.style & SBS_SIZEGRIP)) {
        if (TWndSkinForm* formSkin = FindFormSkin(create.hwndParent)) formSkin->SkinChildWindow(wnd);
    }
    if (create.style & WS_CHILD) return;
    if (className == "#32768") {
        FOpenMenus.push_back(wnd);
        SkinPopupMenu(wnd);
    }
    if (FDefaultSkinData && FDefaultSkinData->OnWindowCreated) {
        try {
            FDefaultSkinData->OnWindowCreated(FDefaultSkinData, wnd, className);
        } catch (...) {  // the application's report of a new window never stops its creation
        }
    }
}

// The menu kind announced for the open menus ends with the last of them, whether it was skinned or not (a
// system menu left to the system must not make the next context menu a system menu). A menu window that
// went while the manager was inactive is forgotten here too.
void TSkinManage::WindowDestroyed(HWND wnd) {
    auto popup = std::find_if(FPopups.begin(), FPopups.end(), [wnd](const auto& p) { return p->Handle() == wnd; });
    if (popup != FPopups.end()) FPopups.erase(popup);
    const auto open = std::find(FOpenMenus.begin(), FOpenMenus.end(), wnd);
    if (open == FOpenMenus.end()) return;
    FOpenMenus.erase(open);
    std::erase_if(FOpenMenus, [](HWND menu) { return !IsWindow(menu); });
    if (!FOpenMenus.empty()) return;
    MenuBarTracking = false;
    PendingMenu = pmContext;
}

void TSkinManage::SkinPopupMenu(HWND wnd) {
    if (!Active || SendMessageW(wnd, WM_SKIN_QUERY, 0, 0) == 1) return;
    if (std::any_of(FPopups.begin(), FPopups.end(), [wnd](const auto& p) { return p->Handle() == wnd; })) return;
    TSkinData* skinData = SkinDataFor(wnd, "#32768");
    if (!skinData || skinData->Empty()) return;
    bool allowed = true;
    if (PendingMenu == pmContext) allowed = skinData->HasControl(xcPopupMenu);
    if (PendingMenu == pmMenuBar) allowed = skinData->HasControl(xcMainMenu) || skinData->HasControl(xcMenuItem);
    if (PendingMenu == pmSystemMenu) allowed = skinData->HasControl(xcSystemMenu);
    if (!allowed) return;
    auto popup = std::make_unique<TWndSkinPopMenu>();
    popup->Attach(wnd, skinData, nullptr);
    if (MenuBarTracking) popup->Closing = true;
    FPopups.push_back(std::move(popup));
}

TSkinData* TSkinManage::SkinDataFor(HWND wnd, const String& className) const {
    TSkinData *own = nullptr, *dialog = nullptr, *main = nullptr;
    for (TSkinData* skinData : FSkinDataList) {
        if (skinData->SkinFormtype() == sfOnlyThisForm) {
            auto* form = dynamic_cast<TCustomForm*>(skinData->Owner());
            if (form && form->HandleAllocated() && form->Handle() == wnd) own = skinData;
        } else if (skinData->SkinFormtype() == sfDialog) {
            dialog = skinData;
        } else {
            main = skinData;
        }
    }
    if (own) return own;
    if (dialog && IsDialogClass(className)) return dialog;
    if (main) return main;
    return FSkinDataList.empty() ? nullptr : FSkinDataList.front();
}

bool TSkinManage::SkinWindow(HWND wnd) {
    if (!AttachFormSkin(wnd)) return false;
    PostMessageW(wnd, WM_SKIN_SETUP, 0, 1000);
    return true;
}

// The set-up runs at once: a hidden window has nothing on the screen to keep up to date meanwhile.
bool TSkinManage::SkinWindowBeforeShow(HWND wnd) {
    if (IsWindowVisible(wnd) || !AttachFormSkin(wnd)) return false;
    SendMessageW(wnd, WM_SKIN_SETUP, 0, 1000);
    return true;
}

bool TSkinManage::AttachFormSkin(HWND wnd) {
    if (!Active) return false;
    Purge();
    if (SendMessageW(wnd, WM_SKIN_QUERY, 0, 0) == 1 || FindFormSkin(wnd)) return false;
    TCustomForm* form = ScreenFormOf(wnd);
    // Ordinary child windows are never skinned here; MDI children are.
    if (!FAllFormsPass && (GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD) &&
        LowerCase(GetWindowClass(GetParent(wnd))) != "mdiclient")
        return false;
    RECT bounds{};
    GetWindowRect(wnd, &bounds);
    if (bounds.right == bounds.left || bounds.bottom == bounds.top) return false;
    if (form && form->Tag() == 99) return false;  // a fixed value: controls use the skin data's DisableTag
    const String className = GetWindowClass(wnd);
    if (className == "TApplication" || className == "TQRStandardPreview") return false;
    if (FDefaultSkinData) {
        bool doSkin = true;
        FDefaultSkinData->DoFormSkin(className, doSkin);
        if (!doSkin) return false;
    }
    TSkinData* skinData = SkinDataFor(wnd, className);
    if (!skinData || skinData->Empty()) return false;
    auto* formSkin = new TWndSkinForm(form);
    formSkin->SetHandle(wnd);
    if (form)
        formSkin->AttachForm(skinData, form);
    else
        formSkin->AttachWindow(skinData);
    FForms.push_back(formSkin);
    return true;
}

void TSkinManage::ReloadForms() {
    for (TWndSkinForm* formSkin : FForms) {
        if (formSkin->SkinData() == Target) formSkin->ClearSysButtons();
    }
}

void TSkinManage::RemoveForm(TWndSkinForm* formSkin) {
    auto at = std::find(FForms.begin(), FForms.end(), formSkin);
    if (at != FForms.end()) FForms.erase(at);
}

TWndSkinForm* TSkinManage::FindFormSkin(HWND wnd) const {
    auto at = std::find_if(FForms.begin(), FForms.end(), [wnd](TWndSkinForm* f) { return f->Handle() == wnd; });
    return at == FForms.end() ? nullptr : *at;
}

TBitmap* TSkinManage::MenuBitmap(HMENU menu) const {
    for (const auto& popup : FPopups) {
        if (popup->Menu() == menu) return popup->FrameBitmap();
    }
    return nullptr;
}

void TSkinManage::CloseMenus() {
    for (const auto& popup : FPopups)
        popup->Closing = true;
}

void TSkinManage::SetMaximizedMDI(bool value) {
    if (value == MaximizedMDI) return;
    MaximizedMDI = value;
    for (TWndSkinForm* formSkin : FForms) {
        if (formSkin->FormKind() != fkMDIChild) continue;
        if (value) {
            if (formSkin->HasRegion()) formSkin->ClearRegion();
            formSkin->SetCaptionStyle(true);
        } else if (formSkin->WindowState() == wsMaximized) {
            formSkin->SetCaptionStyle(true);
        } else {
            formSkin->SetWindowState(wsNormal);
            formSkin->UpdateRegion();
            formSkin->SetCaptionStyle(false);
            if (!formSkin->HasRegion()) formSkin->FrameChanged();
        }
    }
}

void TSkinManage::TimerTick(TObject*) {
    if (!Target) return;
    FTimer->SetEnabled(false);
    if (Target->SkinFormtype() == sfOnlyThisForm)
        RunForOwnForm(FAction);
    else
        RunForAll(FAction);
    if (Target) Target->DoSkinChanged();
    Target = nullptr;
}

void TSkinManage::RunForOwnForm(TSkinAction action) {
    auto usesTarget = [this](TWndSkinForm* f) { return f->SkinData() == Target; };
    switch (action) {
        case saSkinAll:
            Active = true;
            FAllFormsPass = true;
            for (Integer i = Screen->FormCount() - 1; i >= 0; --i) {
                if (Screen->Forms(i) == Target->Owner()) {
                    SkinForm(Screen->Forms(i));
                    break;
                }
            }
            FAllFormsPass = false;
            return;
        case saUnskinAll: {
            Active = false;
            Purge();
            auto last = std::find_if(FForms.rbegin(), FForms.rend(), usesTarget);
            if (last != FForms.rend()) Unskin(*last);
            return;
        }
        case saReload: {
            Purge();
            auto first = std::find_if(FForms.begin(), FForms.end(), usesTarget);
            if (first == FForms.end()) return;
            (*first)->ClearSysButtons();
            (*first)->ReadSkinMetrics();
            (*first)->ApplyColors();
            return;
        }
        case saPurge:
        case saNone:
            Purge();
            return;
    }
}

void TSkinManage::RunForAll(TSkinAction action) {
    switch (action) {
        case saSkinAll:
            Active = true;
            FAllFormsPass = true;
            Purge();
            for (Integer i = Screen->FormCount() - 1; i >= 0; --i)
                SkinForm(Screen->Forms(i));
            FAllFormsPass = false;
            return;
        case saUnskinAll:
            Active = false;
            Purge();
            while (!FForms.empty())
                Unskin(FForms.back());
            return;
        case saReload: {
            Purge();
            const std::vector<TWndSkinForm*> forms = FForms;
            for (TWndSkinForm* formSkin : forms) {
                if (formSkin->SkinData() != Target) continue;
                formSkin->ClearSysButtons();
                formSkin->ReadSkinMetrics();
            }
            for (TWndSkinForm* formSkin : forms) {
                if (formSkin->SkinData() == Target) formSkin->ApplyColors();
            }
            return;
        }
        case saPurge:
        case saNone:
            Purge();
            return;
    }
}

void TSkinManage::SkinForm(TCustomForm* form) {
    if (!form->HandleAllocated() || !IsWindowVisible(form->Handle())) return;
    if ((GetWindowLongW(form->Handle(), GWL_STYLE) & WS_CHILD) && form->FormStyle() != fsMDIChild) return;
    SkinWindow(form->Handle());
}

// Gives the window its own look back, repaints it and frees its form skin.
void TSkinManage::Unskin(TWndSkinForm* formSkin) {
    HWND wnd = formSkin->Handle();
    formSkin->Unskin();
    RemoveForm(formSkin);
    FreeAndNil(formSkin);
    if (IsWindow(wnd)) RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void TSkinManage::Purge() {
    for (size_t i = FForms.size(); i-- > 0;) {
        if (!FForms[i]->WindowGone()) continue;
        TWndSkinForm* formSkin = FForms[i];
        FForms.erase(FForms.begin() + std::ptrdiff_t(i));
        FreeAndNil(formSkin);
    }
}
