// uTesterDatabase.h - creates the tester's database file with its two tables, LandingTestInfo (the
// test records) and IDProvide (the key generator's last keys): the program at its first start, where the
// records are kept, and the database maker of tools/dbcreate.
#pragma once

#include "platform/rtl/System.h"

// Raises EFCreateError when the file exists and overwrite is false, EDatabaseError when the engine
// fails. The file appears complete or not at all; a file it would replace stays as it was on failure.
void CreateTesterDatabase(const String& fileName, bool overwrite);
