// kvFormatsWin.h - the start and end of the format controller with its Win32 half: the hidden window and the
// locale's first weekday.
#pragma once

void StartKvFormatsWin();
void FinishKvFormatsWin();
