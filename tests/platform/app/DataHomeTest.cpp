// The per-user data folder follows the XDG base directory rules: only an absolute XDG_DATA_HOME is
// taken, else $HOME/.local/share.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/app/DataHome.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(DataHomeTest, TakesOnlyAnAbsoluteXdgDataHomeElseTheHomeFolders) {
  struct Case {
    const char* what;
    const char* xdg;
    const char* home;
    std::optional<fs::path> want;
  };
  // The two values are passed in as arguments, with nullptr for a variable that is not set, so the
  // test never touches the real environment. An empty or relative XDG_DATA_HOME counts as not set;
  // an empty or relative HOME leaves no folder at all, given as nullopt.
  const Case cases[] = {
      {"an absolute XDG_DATA_HOME", "/data/xdg", "/home/ana", fs::path("/data/xdg")},
      {"XDG_DATA_HOME not set", nullptr, "/home/ana", fs::path("/home/ana/.local/share")},
      {"an empty XDG_DATA_HOME", "", "/home/ana", fs::path("/home/ana/.local/share")},
      {"a relative XDG_DATA_HOME", "data", "/home/ana", fs::path("/home/ana/.local/share")},
      {"a dot as XDG_DATA_HOME", ".", "/home/ana", fs::path("/home/ana/.local/share")},
      {"an absolute XDG_DATA_HOME and no HOME", "/data/xdg", nullptr, fs::path("/data/xdg")},
      {"neither", nullptr, nullptr, std::nullopt},
      {"an empty HOME", "", "", std::nullopt},
      {"a relative HOME", nullptr, "home/ana", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DataHome(c.xdg, c.home), c.want) << c.what;
}

TEST(DataHomeTest, MakesMissingFoldersForTheOwnerOnlyAndLeavesExistingOnes) {
  const fs::path base = fs::temp_directory_path() / ("newsproof-home-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base);
  // Mode 0750 differs from the 0700 expected of new folders, so a change to the existing folder
  // would show in the last check.
  fs::permissions(base, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  // Three levels are missing below the base, and each is checked, since setting the mode of the
  // last one alone would leave its parents open to others.
  const fs::path folder = base / "share" / "Newsproof" / "Newsproof";
  CreatePrivateFolders(folder);
  ASSERT_TRUE(fs::is_directory(folder));
  for (const fs::path& made : {base / "share", base / "share" / "Newsproof", folder}) {
    // The mask drops the bits outside owner, group and others before comparing.
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
  }
  EXPECT_EQ(fs::status(base).permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  fs::remove_all(base);
}

}  // namespace
}  // namespace eng
