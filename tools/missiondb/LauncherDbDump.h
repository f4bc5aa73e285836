#pragma once
#include <ostream>
#include <string>

// Prints a launcher file as a table, one row per record, chosen by its name: a mission
// database (*.ldb, *.ldbt), the players (U.dbf) or the score log (UL.dbf). Ids are
// shown as text when printable, else as hex. False, with `error`, for a file that
// cannot be read or a name it does not know; a file ending in part of a record prints
// its whole records and then fails.
bool DumpLauncherFile(const std::string& path, std::ostream& out, std::string& error);
