// uTesterDatabase.h - creates the tester's database file with its two tables, LandingTestInfo (the
// test records) and IDProvide (the key generator's last keys): the program at its first start, where the
// records are kept, and the database maker of tools/dbcreate. The program checks an existing file against
// the same schema at its start.
#pragma once

#include <vector>

#include "platform/rtl/System.h"

// Raises EFCreateError when the file exists and overwrite is false, EDatabaseError when the engine
// fails. The file appears complete or not at all; a file it would replace stays as it was on failure.
void CreateTesterDatabase(const String& fileName, bool overwrite);

// A table of the schema the file lacks: the whole table when Columns is empty, else those of its columns.
struct TMissingTable {
    String Table;
    std::vector<String> Columns;
};
// What the file lacks of the tables and columns the program makes and uses, in the schema's order (names
// compare without regard to case, as the engine's do). The file is only read; one that cannot be read as a
// database raises EDatabaseError.
std::vector<TMissingTable> MissingTesterSchema(const String& fileName);
