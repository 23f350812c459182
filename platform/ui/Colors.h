// Colors.h - TColor and its names: the standard and system colour constants, the "none" and "default"
// sentinels, the named-colour table in its published order, and conversion between colours and text.
// Portable: turning a system colour into RGB needs the system and lives in GraphicsObjects.h.
#pragma once

#include <functional>

#include "platform/rtl/System.h"

// 0x00BBGGRR for an RGB colour; 0xFF0000nn for system colour index nn; a signed 32-bit value.
using TColor = Integer;

constexpr TColor clSystemColor = TColor(0xFF000000);

constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;
constexpr TColor clHotLight = clSystemColor | 26;
constexpr TColor clGradientActiveCaption = clSystemColor | 27;
constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
constexpr TColor clMenuHighlight = clSystemColor | 29;
constexpr TColor clMenuBar = clSystemColor | 30;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = clSilver;
constexpr TColor clDkGray = clGray;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr bool IsSystemColor(TColor color) { return (Cardinal(color) & 0xFF000000u) == 0xFF000000u; }
constexpr Integer SystemColorIndex(TColor color) { return color & 0xFF; }
constexpr Byte GetRed(TColor rgb) { return Byte(rgb); }
constexpr Byte GetGreen(TColor rgb) { return Byte(rgb >> 8); }
constexpr Byte GetBlue(TColor rgb) { return Byte(rgb >> 16); }
constexpr TColor RGBColor(Byte red, Byte green, Byte blue) { return TColor(red | (green << 8) | (blue << 16)); }

// The named-colour table: name and value, in the order scripts declare them.
struct TIdentMapEntry {
    TColor Value;
    const char* Name;
};
const TIdentMapEntry* ColorIdents();
Integer ColorIdentCount();

// The colour's name (exact value match); false when it has none.
bool ColorToIdent(Integer color, String& ident);
// The colour of a name, compared without case; false for an unknown name.
bool IdentToColor(const String& ident, Integer& color);
// The name, or the value as "$" and eight hex digits.
String ColorToString(TColor color);
// A name or an integer text (decimal or "$" hex); EConvertError for anything else.
TColor StringToColor(const String& text);
// Calls proc with every colour name in table order.
void GetColorValues(const std::function<void(const String&)>& proc);
