/*
 * Turns the finished headline checks into CSV through a temporary neighbour file, so a failed
 * write leaves an earlier export as it was. Each failure is logged and returns 1.
 */
#include "app/ResultsExport.h"

#include <fstream>
#include <iostream>

#include "platform/core/Log.h"
#include "profile/CheckBook.h"

int ExportResults(eng::PrefStore& prefs, const std::filesystem::path& file) {
  const std::vector<StoredCheck> checks = CheckBook(prefs).Finished();
  std::error_code error;
  // Tested before anything is written, so a folder given as the target leaves no partial file
  // behind.
  if (std::filesystem::is_directory(file, error)) {
    eng::Log::Error("Cannot export the results to " + file.string() + ": it is a folder");
    return 1;
  }
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << ResultsCsv(checks);
    // Closing flushes the buffer, so a full disk shows in the stream state tested next, before the
    // rename.
    out.close();
    if (!out) {
      std::filesystem::remove(partial, error);
      eng::Log::Error("Cannot export the results to " + file.string() + ": it cannot be written");
      return 1;
    }
  }
  std::filesystem::rename(partial, file, error);
  if (error) {
    std::filesystem::remove(partial, error);
    eng::Log::Error("Cannot export the results to " + file.string() + ": " + error.message());
    return 1;
  }
  size_t answers = 0;
  for (const StoredCheck& c : checks) answers += c.answers.size();
  const std::string done = "Exported " + std::to_string(checks.size()) + " headline checks (" +
                           std::to_string(answers) + " answers) to " + file.string();
  eng::Log::Info(done);
  std::cout << done << "\n";
  return 0;
}
