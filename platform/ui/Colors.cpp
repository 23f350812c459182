// Colors.cpp - the named-colour table and the text conversions of TColor.
#include "platform/ui/Colors.h"

#include <iterator>

#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Standard colours first, then the system colours alphabetically, as the table has always been published.
const TIdentMapEntry kColors[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

}  // namespace

const TIdentMapEntry* ColorIdents() { return kColors; }
Integer ColorIdentCount() { return static_cast<Integer>(std::size(kColors)); }

bool ColorToIdent(Integer color, String& ident) {
    for (const TIdentMapEntry& entry : kColors)
        if (entry.Value == color) {
            ident = entry.Name;
            return true;
        }
    return false;
}

bool IdentToColor(const String& ident, Integer& color) {
    for (const TIdentMapEntry& entry : kColors)
        if (SameText(ident, entry.Name)) {
            color = entry.Value;
            return true;
        }
    return false;
}

String ColorToString(TColor color) {
    String ident;
    if (ColorToIdent(color, ident)) return ident;
    return "$" + IntToHex(color, 8);
}

TColor StringToColor(const String& text) {
    Integer color = 0;
    if (IdentToColor(text, color)) return color;
    return StrToInt(text);
}

void GetColorValues(const std::function<void(const String&)>& proc) {
    for (const TIdentMapEntry& entry : kColors)
        proc(entry.Name);
}
