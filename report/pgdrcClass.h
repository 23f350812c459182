// pgdrcClass.h - the report engine's table of texts (Chinese, code page 936, with a few English
// entries), added to the texts store at start-up.
#pragma once

#include "platform/rtl/System.h"

// The whole table as "key=text" lines; sections are separated by lines of "=" that add nothing.
const String& ReportTextTable();
// The unit's start step: adds the table to GetResources().
void StartTextsUnit();
