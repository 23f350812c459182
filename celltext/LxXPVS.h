// LxXPVS.h - the grid library's visual-styles loader: the theme library is loaded by name when the unit
// starts and 45 of its functions are bound by name into one table, through which the grid, the cell
// painters and the inline editors (and the drop-down controls) draw themed parts. Callers reach an entry
// only after their own visual-styles test has passed; while the library is not loaded every entry is null.
#pragma once

#include "platform/ui/Win32.h"

#define HX_XPVS_ENTRIES(X)                   \
    X(OpenThemeData)                         \
    X(CloseThemeData)                        \
    X(DrawThemeBackground)                   \
    X(DrawThemeText)                         \
    X(GetThemeBackgroundContentRect)         \
    X(GetThemeBackgroundExtent)              \
    X(GetThemeTextExtent)                    \
    X(GetThemeTextMetrics)                   \
    X(GetThemeBackgroundRegion)              \
    X(HitTestThemeBackground)                \
    X(DrawThemeEdge)                         \
    X(DrawThemeIcon)                         \
    X(IsThemePartDefined)                    \
    X(IsThemeBackgroundPartiallyTransparent) \
    X(GetThemeColor)                         \
    X(GetThemeMetric)                        \
    X(GetThemeString)                        \
    X(GetThemeBool)                          \
    X(GetThemeInt)                           \
    X(GetThemeEnumValue)                     \
    X(GetThemePosition)                      \
    X(GetThemeFont)                          \
    X(GetThemeRect)                          \
    X(GetThemeMargins)                       \
    X(GetThemeIntList)                       \
    X(SetWindowTheme)                        \
    X(GetThemeFilename)                      \
    X(GetThemeSysColor)                      \
    X(GetThemeSysColorBrush)                 \
    X(GetThemeSysBool)                       \
    X(GetThemeSysSize)                       \
    X(GetThemeSysFont)                       \
    X(GetThemeSysString)                     \
    X(GetThemeSysInt)                        \
    X(IsThemeActive)                         \
    X(IsAppThemed)                           \
    X(GetWindowTheme)                        \
    X(EnableThemeDialogTexture)              \
    X(IsThemeDialogTextureEnabled)           \
    X(GetThemeAppProperties)                 \
    X(SetThemeAppProperties)                 \
    X(GetCurrentThemeName)                   \
    X(GetThemeDocumentationProperty)         \
    X(DrawThemeParentBackground)             \
    X(EnableTheming)

struct TXPVisualStyles {
#define HX_XPVS_FIELD_(Name) decltype(&::Name) Name = nullptr;
    HX_XPVS_ENTRIES(HX_XPVS_FIELD_)
#undef HX_XPVS_FIELD_
};

// The bound table. Tests may put functions of their own into it and restore it afterwards.
TXPVisualStyles& XPVS();
// True while the theme library is loaded and bound.
bool XPVSLoaded();
// True when the table holds what drawing a themed part takes: opening, drawing and closing a theme.
bool XPVSCanDraw();

// Loads and binds the library unless it is loaded already. A system without it, or a library that lacks one
// of the functions, leaves the table empty and XPVSLoaded false: no visual styles.
void LoadThemeLibrary();
// The same with another file in place of the theme library.
void LoadThemeLibraryFrom(const wchar_t* fileName);
// Frees the library and empties the table.
void FreeThemeLibrary();

// The unit's steps: the first start loads, the matching last finish frees.
void StartXPVSUnit();
void FinishXPVSUnit();
