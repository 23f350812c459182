// kvFormatsWin.h - the start and end of the format controller and the date utilities with their Win32
// halves: the hidden window, the locale's first weekday and the locale's date and time texts.
#pragma once

void StartKvFormatsWin();
void FinishKvFormatsWin();
void StartKvDateUtilsWin();
void FinishKvDateUtilsWin();
