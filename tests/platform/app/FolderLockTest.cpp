// One running copy per data folder: a second lock on a held folder is refused with the folder's
// name, and a holder that ends in any way, a kill included, leaves the folder free.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/app/FolderLock.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class FolderLockTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderrEnabled(false);
    folder = fs::temp_directory_path() / ("newsproof-lock-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // True when a fresh take of the folder is refused, with the message that names it.
  bool Refused() {
    auto second = FolderLock::Take(folder);
    if (second) return false;
    EXPECT_NE(second.error().find("already running with the data folder " + folder.string()), std::string::npos)
        << second.error();
    return true;
  }

  fs::path folder;
};

TEST_F(FolderLockTest, ASecondTakeIsRefusedUntilTheFirstIsReleased) {
  std::optional<FolderLock> first;
  {
    auto taken = FolderLock::Take(folder);
    ASSERT_TRUE(taken);
    ASSERT_TRUE(taken->held());
    first.emplace(std::move(*taken));
  }
  EXPECT_TRUE(Refused()) << "a held folder was taken again";
  FolderLock moved = std::move(*first);
  first.reset();
  EXPECT_TRUE(Refused()) << "the lock went with the moved-from copy";
  { [[maybe_unused]] FolderLock gone = std::move(moved); }
  auto again = FolderLock::Take(folder);
  ASSERT_TRUE(again) << again.error();
  EXPECT_TRUE(again->held());
}

// Another process holds the folder, then ends by each way a game can end; the folder is free after
// each. The child only takes the lock and waits to be ended.
TEST_F(FolderLockTest, AHolderThatEndsInAnyWayLeavesTheFolderFree) {
  for (int signal : {SIGKILL, SIGTERM, SIGHUP, 0}) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto held = FolderLock::Take(folder);
      const char answer = held && held->held() ? 'y' : 'n';
      [[maybe_unused]] ssize_t written = ::write(ready[1], &answer, 1);
      if (signal == 0) ::_exit(0);  // a plain exit, without closing anything first
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(answer, 'y') << "the child could not take the lock";
    if (signal != 0) {
      EXPECT_TRUE(Refused()) << "another process's lock was not seen";
      ::kill(child, signal);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    auto after = FolderLock::Take(folder);
    EXPECT_TRUE(after && after->held()) << "the folder stayed locked after signal " << signal;
  }
}

// A lock file that cannot be one does not stop the game: it goes on unguarded, says so, and what
// the odd file points at is left alone.
TEST_F(FolderLockTest, AnOddLockFileLeavesTheFolderUnguardedAndUntouched) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& lockFile, const fs::path& outside)> make;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& lockFile, const fs::path&) { fs::create_directory(lockFile); }},
      {"a link to another file", [](const fs::path& lockFile, const fs::path& outside) {
         std::ofstream(outside) << "kept";
         fs::create_symlink(outside, lockFile);
       }},
      {"a named pipe", [](const fs::path& lockFile, const fs::path&) { ASSERT_EQ(::mkfifo(lockFile.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directories(folder / "elsewhere");
    const fs::path outside = folder / "elsewhere" / "file";
    c.make(folder / FolderLock::kFileName, outside);
    Log::Capture capture;
    auto lock = FolderLock::Take(folder);
    ASSERT_TRUE(lock) << lock.error();
    EXPECT_FALSE(lock->held());
    EXPECT_TRUE(capture.Contains("a second copy of the game on this folder is not kept out"));
    if (fs::exists(outside)) {
      std::ifstream in(outside);
      std::string text;
      in >> text;
      EXPECT_EQ(text, "kept");
    }
  }
}

TEST_F(FolderLockTest, AMissingFolderIsLeftForTheStoreToReport) {
  Log::Capture capture;
  auto lock = FolderLock::Take(folder / "absent");
  ASSERT_TRUE(lock);
  EXPECT_FALSE(lock->held());
  EXPECT_FALSE(fs::exists(folder / "absent"));
  EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
}  // namespace eng
