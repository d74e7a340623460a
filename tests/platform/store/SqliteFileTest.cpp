/*
 * Checks how opening a store file deals with damage, a newer layout and files that cannot be used.
 * Most tests pass OpenRepairing a callback that answers from a prepared list instead of opening a
 * database, so plain text files can stand in for stores. An empty answer means the open worked;
 * damage makes OpenRepairing move the file aside and ask once more, and other trouble comes back
 * as the error. The tests then compare the result, the number of calls and what lies in the
 * folder. The last test runs the real checks on real SQLite files.
 */
#include "platform/store/SqliteFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <vector>

#include "platform/core/Log.h"

namespace eng {
namespace {
namespace fs = std::filesystem;
using sqlite_file::OpenTrouble;
using Kind = OpenTrouble::Kind;

// A file that is missing or cannot be opened reads as an empty string, so comparing with the
// expected content fails instead of throwing.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // A directory iterator promises no order, so the names are sorted to give the same list every
  // time.
  std::sort(names.begin(), names.end());
  return names;
}

class SqliteFileTest : public ::testing::Test {
 protected:
  SqliteFileTest() {
    Log::SetStderrEnabled(false);
    // The process id and test name keep tests that run side by side out of each other's folder.
    folder_ = fs::temp_directory_path() / ("newsproof-sqlitefile-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    // The name of a parameterised test contains a slash, which makes this a nested path, so the
    // parent folder has to be created too.
    fs::create_directories(folder_);
    file_ = folder_ / "things.sqlite";
  }
  ~SqliteFileTest() override { fs::remove_all(folder_); }

  // Opens with open() answering each call with the next of `answers`; counts the calls.
  Expected<std::string, std::string> OpenAnswering(std::vector<std::optional<OpenTrouble>> answers) {
    calls_ = 0;
    return sqlite_file::OpenRepairing(file_, {"thing store", "no things"}, [&]() -> std::optional<OpenTrouble> {
      const size_t call = calls_++;
      // Calls past the end of the list report success, so a list with one Damaged answer means
      // "damaged, then fine".
      return call < answers.size() ? answers[call] : std::nullopt;
    });
  }

  fs::path folder_, file_;
  size_t calls_ = 0;
};

TEST_F(SqliteFileTest, ADamagedFileGoesAsideWithItsJournalsAndTheStoreOpensAfresh) {
  { std::ofstream(file_) << "main"; }
  { std::ofstream(file_.string() + "-wal") << "wal"; }
  { std::ofstream(file_.string() + "-shm") << "shm"; }
  Log::Capture log;
  const auto kept = OpenAnswering({OpenTrouble{Kind::Damaged, "bad pages"}});
  ASSERT_TRUE(kept) << kept.error();
  EXPECT_EQ(calls_, 2u);
  ASSERT_TRUE(kept->starts_with(file_.string() + ".damaged-")) << *kept;
  EXPECT_EQ(Read(*kept), "main");
  // SQLite finds a journal by the name of its database plus a suffix, so the journals must take
  // the new name along with the main file to stay usable with it.
  EXPECT_EQ(Read(*kept + "-wal"), "wal");
  EXPECT_EQ(Read(*kept + "-shm"), "shm");
  EXPECT_FALSE(fs::exists(file_.string() + "-wal")) << "a fresh file must not find the old journal";
  EXPECT_FALSE(fs::exists(file_.string() + "-shm"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.lines()[0].text, "The thing store " + file_.string() + " was damaged (bad pages); moved it to " + *kept +
                                     " and starting with no things");
}

TEST_F(SqliteFileTest, AnEarlierDamagedCopyIsNeverOverwritten) {
  // The name a move takes is stamped to the second: every name it could take in the next seconds
  // is already there.
  const std::time_t now = std::time(nullptr);
  // Five stamps, from one second ago to three seconds ahead, cover a clock that ticks over between
  // here and the move.
  for (std::time_t t = now - 1; t <= now + 3; ++t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::ofstream(file_.string() + ".damaged-" + stamp) << "earlier";
  }
  { std::ofstream(file_) << "now"; }
  const auto kept = OpenAnswering({OpenTrouble{Kind::Damaged, "bad pages"}});
  ASSERT_TRUE(kept) << kept.error();
  // With the plain stamped name taken, the move adds a number instead of replacing the earlier
  // copy.
  EXPECT_TRUE(kept->ends_with("-2")) << *kept;
  EXPECT_EQ(Read(*kept), "now");
  EXPECT_EQ(Names(folder_).size(), 6u) << "five earlier copies and this one";
}

// What reaches the player when the file cannot be opened, and what is left on disk.
struct Refusal {
  const char* name;
  bool fileThere;
  std::vector<std::optional<OpenTrouble>> answers;
  // The word FILE stands for the store's path, which is known only once the fixture has made its
  // folder.
  const char* error;
  size_t calls;
  size_t moved;  // damaged copies left beside the file
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class SqliteFileRefusalTest : public SqliteFileTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SqliteFileRefusalTest, SaysWhyAndMovesOnlyWhatIsDamaged) {
  const Refusal& c = GetParam();
  if (c.fileThere) std::ofstream(file_) << "as it was";
  const auto opened = OpenAnswering(c.answers);
  ASSERT_FALSE(opened);
  std::string error = c.error;
  if (const size_t at = error.find("FILE"); at != std::string::npos) error.replace(at, 4, file_.string());
  EXPECT_EQ(opened.error(), error);
  EXPECT_EQ(calls_, c.calls);
  size_t moved = 0;
  // The comparison adds 1 for a name that contains the mark and 0 for one that does not.
  for (const std::string& name : Names(folder_)) moved += name.find(".damaged-") != std::string::npos;
  EXPECT_EQ(moved, c.moved);
  // Once a copy was moved, nothing is left under the old name, because the callback creates no
  // fresh file; the content is compared only when the file should have stayed.
  if (c.fileThere && c.moved == 0) {
    EXPECT_EQ(Read(file_), "as it was") << "a refused file is left as it is";
  }
}

// The call counts show when a second try is made. Damage with no file on disk gives up after one
// call, since moving nothing would not change the outcome. Damage with a file is moved and tried
// again, and a second trouble ends it there with one copy moved, reporting the later reason.
// Damage is wrapped in "Cannot open the thing store", while the Newer and Unusable texts reach the
// caller unchanged.
INSTANTIATE_TEST_SUITE_P(
    Kit, SqliteFileRefusalTest,
    ::testing::Values(
        Refusal{"NewerLayoutIsLeftAsItIs", true, {OpenTrouble{Kind::Newer, "from a newer game"}}, "from a newer game", 1, 0},
        Refusal{"UnusableFileIsLeftAsItIs", true, {OpenTrouble{Kind::Unusable, "cannot open"}}, "cannot open", 1, 0},
        Refusal{"DamageWithNoFileToMove", false, {OpenTrouble{Kind::Damaged, "bad pages"}},
                "Cannot open the thing store FILE: bad pages", 1, 0},
        Refusal{"TheFreshFileIsDamagedToo",
                true,
                {OpenTrouble{Kind::Damaged, "bad pages"}, OpenTrouble{Kind::Damaged, "still bad"}},
                "Cannot open the thing store FILE: still bad",
                2,
                1},
        Refusal{"TheFreshFileIsFromANewerGame",
                true,
                {OpenTrouble{Kind::Damaged, "bad pages"}, OpenTrouble{Kind::Newer, "from a newer game"}},
                "from a newer game",
                2,
                1}),
    [](const testing::TestParamInfo<Refusal>& test) { return std::string(test.param.name); });

// The checks the stores open with, on real files.
TEST_F(SqliteFileTest, TheChecksTellAGoodFileFromADamagedOne) {
  SQLite::Database db(file_.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("CREATE TABLE t (x)");
  db.exec("PRAGMA user_version = 7");
  sqlite_file::UseJournal(db);
  EXPECT_TRUE(sqlite_file::PassesQuickCheck(db));
  EXPECT_EQ(sqlite_file::LayoutVersion(db), 7);
  // The expected mode follows the platform constant: a rollback journal where it is set, a
  // write-ahead log elsewhere.
  EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), platform::kDataFolderCopiedByPage ? "delete" : "wal");
  try {
    db.exec("SELECT x, y FROM t");
    ADD_FAILURE() << "a column that is not there was found";
  } catch (const SQLite::Exception& e) {
    // The file itself is sound and only the query does not fit it, so the narrow check must say no
    // while the wider one says yes.
    EXPECT_FALSE(sqlite_file::IsDamage(e)) << e.what();
    EXPECT_TRUE(sqlite_file::IsDamageOrForeign(e)) << "a table of our name but not our layout: " << e.what();
  }

  { std::ofstream(folder_ / "text.sqlite") << "this is not a database, just some text that got here"; }
  // SQLite does not read the header on opening, so this succeeds even for a text file; the error
  // comes with the first real read, in LayoutVersion.
  SQLite::Database text((folder_ / "text.sqlite").string(), SQLite::OPEN_READWRITE);
  try {
    sqlite_file::LayoutVersion(text);
    ADD_FAILURE() << "a text file read as a database";
  } catch (const SQLite::Exception& e) {
    EXPECT_TRUE(sqlite_file::IsDamage(e)) << e.what();
  }
}

}  // namespace
}  // namespace eng
