// game.log holds this start, game.previous.log the one before; nothing older is kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/SessionLog.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing log fails the comparison
// rather than stopping the test.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SessionLogTest, EachStartKeepsOnlyItselfAndTheStartBefore) {
  const fs::path folder = fs::temp_directory_path() / ("newsproof-log-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  Log::SetStderrEnabled(false);
  // Three starts are the fewest that show the oldest being dropped: the third open moves start 2
  // to the previous log, and start 1 has no place left.
  for (int start = 1; start <= 3; ++start) {
    ASSERT_TRUE(OpenSessionLog(folder));
    Log::Info("start " + std::to_string(start));
    // Ends this start's file, so the next round opens the log as a fresh start would.
    Log::CloseFile();
  }
  EXPECT_EQ(Read(folder / kLogFileName), "[info] start 3\n");
  EXPECT_EQ(Read(folder / kPreviousLogFileName), "[info] start 2\n");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 2);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace eng
