#pragma once
// --export-results FILE: the player's headline checks as a CSV file a teacher or a researcher opens
// in a spreadsheet (the columns are in the README).
#include <filesystem>

#include "platform/store/PrefStore.h"

// Writes the file whole or not at all (a copy beside it, then renamed over it); returns the exit code
// after saying what was written, or why nothing was.
int ExportResults(eng::PrefStore& prefs, const std::filesystem::path& file);
