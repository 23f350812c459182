// RecordingVisualStyles.h - puts a visual-styles table in force that opens every class and records the part
// and state of each background drawn; the previous table comes back when the object goes.
#pragma once

#include <utility>
#include <vector>

#include "celltext/LxXPVS.h"

class TRecordingVisualStyles {
public:
    TRecordingVisualStyles() : FSaved(XPVS()) {
        XPVS().OpenThemeData = &Open;
        XPVS().CloseThemeData = &Close;
        XPVS().DrawThemeBackground = &Draw;
        Parts().clear();
    }
    ~TRecordingVisualStyles() { XPVS() = FSaved; }
    TRecordingVisualStyles(const TRecordingVisualStyles&) = delete;
    TRecordingVisualStyles& operator=(const TRecordingVisualStyles&) = delete;

    // (part, state) of every background drawn, in order.
    static std::vector<std::pair<int, int>>& Parts() {
        static std::vector<std::pair<int, int>> parts;
        return parts;
    }

private:
    static HTHEME WINAPI Open(HWND, LPCWSTR) { return reinterpret_cast<HTHEME>(1); }
    static HRESULT WINAPI Close(HTHEME) { return S_OK; }
    static HRESULT WINAPI Draw(HTHEME, HDC, int part, int state, const RECT*, const RECT*) {
        Parts().emplace_back(part, state);
        return S_OK;
    }

    TXPVisualStyles FSaved;
};
