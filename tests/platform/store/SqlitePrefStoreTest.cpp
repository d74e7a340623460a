/*
 * Runs a preference store against real SQLite files, with one temporary folder for each test.
 * Tests write through the store and then look at the result from several sides: the same store, a
 * reopened or second one, and a raw SQLite connection that goes past the store's own code. A write
 * reads back at once but may reach the file later, so a test calls Flush or destroys the store
 * before it expects the file to hold the change. Raw connections also act as the outside world:
 * they hold the write lock, add a trigger or plant odd values. Log::Capture starts just before the
 * step whose messages are checked, so earlier lines don't count.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cfloat>
#include <fstream>
#include <random>
#include <thread>

#include "platform/core/Log.h"
#include "platform/store/SqlitePrefStore.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace eng {
namespace {
namespace fs = std::filesystem;

// gtest builds a new fixture object for each test, so no state carries over between tests. The
// folder itself isn't created here: opening a store does that, and a test that plants a file first
// has to call create_directories.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest() {
    Log::SetStderrEnabled(false);
    // The process id keeps parallel runs apart and the test name keeps the tests of one run apart.
    // A parameterised test's name contains a slash, so its folder lies one level deeper.
    folder_ = fs::temp_directory_path() / ("newsproof-store-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a run that was killed may have left a folder of the same name
    // with old keys in it.
    fs::remove_all(folder_);
  }
  // Stores and raw connections are locals of the test body, which ends before this destructor
  // runs, so they are closed by the time their files are removed.
  ~StoreTest() override { fs::remove_all(folder_); }
  std::unique_ptr<SqlitePrefStore> Open() {
    auto store = SqlitePrefStore::Open(folder_);
    // ADD_FAILURE records the store's own message but lets the test run on, hence the null return,
    // which callers can assert on.
    if (!store) ADD_FAILURE() << store.error();
    return store ? std::move(*store) : nullptr;
  }
  fs::path folder_;
};

TEST_F(StoreTest, EachTypeRoundTripsExactlyAndSurvivesReopening) {
  // Each value overwrites the one before under a single key, so the last entry, 300, is what the
  // reopened store must hold. Put new edge values before it, or change the check below too.
  const int ints[] = {0, 1, -1, INT_MAX, INT_MIN, 300};
  // The last entry is again the one checked after reopening. 1234567.875 needs 21 bits before the
  // point and 3 after, exactly the 24 a float has, so any loss of precision shows as a difference.
  const float floats[] = {0.0f, 0.1f, -3.75f, FLT_MAX, FLT_MIN, 1234567.875f};
  // "012345" would lose its zero if it were ever treated as a number, and the quotes would break a
  // statement that had the text pasted into it. Entry 3 is also used as a key below.
  const std::string strings[] = {"", "012345", "Your profile", "quote ' \" and ; DROP TABLE prefs; --", "ünïcödé ✓"};
  {
    auto store = Open();
    // The default 99 is not among the values, so a read that falls back to it can't pass by luck.
    for (int v : ints) {
      store->SetInt("int", v);
      ASSERT_EQ(store->GetInt("int", 99), v);
    }
    for (float v : floats) {
      store->SetFloat("float", v);
      ASSERT_EQ(store->GetFloat("float", 99), v);
    }
    for (const auto& v : strings) {
      store->SetString("string", v);
      ASSERT_EQ(store->GetString("string", "default"), v);
    }
    store->SetString(strings[3], "key with quotes");
  }
  // Flush was not called above: destroying the store at the end of the block has to save what was
  // still waiting.
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("int"), 300);
  EXPECT_EQ(reopened->GetFloat("float"), 1234567.875f);
  EXPECT_EQ(reopened->GetString("string"), "ünïcödé ✓");
  EXPECT_EQ(reopened->GetString(strings[3]), "key with quotes");
}

TEST_F(StoreTest, AbsentOrOtherTypeReadsTheDefault) {
  auto store = Open();
  EXPECT_EQ(store->GetInt("coins", 7), 7);
  EXPECT_EQ(store->GetString("playerID"), "");
  EXPECT_EQ(store->GetString("playerID", "UNKNOWN"), "UNKNOWN");
  // Text that looks like a number is still a string: GetInt and GetFloat give their defaults, 0
  // and 2.5, not 500.
  store->SetString("coins", "500");
  EXPECT_EQ(store->GetInt("coins", 0), 0);
  EXPECT_EQ(store->GetFloat("coins", 2.5f), 2.5f);
  // Setting a key under another type replaces both value and type, so now it's the string read
  // that falls back.
  store->SetInt("coins", 500);
  EXPECT_EQ(store->GetString("coins", "none"), "none");
  EXPECT_EQ(store->GetInt("coins"), 500);
  EXPECT_TRUE(store->HasKey("coins"));
}

TEST_F(StoreTest, DeleteAllErasesEveryKey) {
  auto store = Open();
  store->SetInt("coins", 5);
  store->SetString("playerID", "123456");
  store->SetFloat("playtime_total", 10);
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_EQ(store->GetString("playerID"), "");
  EXPECT_EQ(store->GetFloat("playtime_total", 0), 0);
}

TEST_F(StoreTest, TheTableIsReadableByPlayersAndSupport) {
  { Open()->SetInt("coins", 42); }
  // The store in the line above is a temporary, closed at its semicolon, so the change is already
  // in the file. This connection is read-only, SQLiteCpp's default.
  SQLite::Database db((folder_ / "prefs.sqlite").string());
  // Type and value sit in separate columns; joined here, they show that the number is stored in
  // plain form.
  EXPECT_EQ(db.execAndGet("SELECT type || '=' || value FROM prefs WHERE key = 'coins'").getString(), "int=42");
  // WAL mode is recorded in the database file itself, which is why a connection that never asked
  // for it reports it.
  EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
}

TEST_F(StoreTest, DamagedFileIsMovedAsideAndTheGameStartsEmpty) {
  // No store has been opened yet, so the folder must be made by hand before the bad file can be
  // planted.
  fs::create_directories(folder_);
  { std::ofstream(folder_ / "prefs.sqlite") << "this is not a database, just some text that got here"; }
  Log::Capture log;
  auto store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coins", -1), -1);
  store->SetInt("coins", 1);
  int moved = 0;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    const std::string name = entry.path().filename().string();
    // Just the start of the name is checked; the test leaves open what follows it. The loop also
    // meets the new prefs.sqlite, which lacks this prefix.
    if (name.starts_with("prefs.sqlite.damaged-")) {
      ++moved;
      std::ifstream in(entry.path());
      std::string text((std::istreambuf_iterator<char>(in)), {});
      // The old bytes must survive the move, so that something can still be recovered from them.
      EXPECT_TRUE(text.starts_with("this is not a database"));
      EXPECT_TRUE(log.Contains(entry.path().string())) << "the error names the new path";
    }
  }
  EXPECT_EQ(moved, 1);
  // Exactly one line: the read and the write on the fresh store must not add messages of their
  // own.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains((folder_ / "prefs.sqlite").string() + " was damaged"));
}

TEST_F(StoreTest, FolderThatCannotBeCreatedIsAClearError) {
  fs::create_directories(folder_);
  { std::ofstream(folder_ / "a-file") << "x"; }
  // An ordinary file stands where a parent folder is needed, so creation fails whatever rights the
  // user running the test has.
  auto store = SqlitePrefStore::Open(folder_ / "a-file" / "sub");
  ASSERT_FALSE(store);
  EXPECT_NE(store.error().find("Cannot create the data folder"), std::string::npos);
  EXPECT_NE(store.error().find((folder_ / "a-file" / "sub").string()), std::string::npos);
}

TEST_F(StoreTest, ASecondCopyOnTheSameStoreSeesTheFirstsWrites) {
  auto first = Open();
  auto second = Open();
  first->SetInt("coins", 10);
  ASSERT_TRUE(first->Flush(5000));  // saved changes are what another copy can see
  EXPECT_EQ(second->GetInt("coins"), 10);
  // Reads the first copy's 10 and adds 5. The first copy must then read 15, although it wrote 10
  // itself: once saved, its own value must not hide a newer one in the file.
  second->SetInt("coins", second->GetInt("coins") + 5);
  ASSERT_TRUE(second->Flush(5000));
  EXPECT_EQ(first->GetInt("coins"), 15);
}

// Another program holds the write lock: the change is kept in memory and read back at once, the
// trouble is reported, and the change is saved as soon as the lock goes.
TEST_F(StoreTest, AWriteToALockedFileIsKeptInMemoryReportedAndSavedOnceTheLockGoes) {
  auto store = Open();
  // The store is opened before the lock is taken, so the lock hits the save and not the opening.
  SQLite::Database blocker((folder_ / "prefs.sqlite").string(), SQLite::OPEN_READWRITE);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait until the first write.
  blocker.exec("BEGIN IMMEDIATE");
  blocker.exec("INSERT INTO prefs VALUES ('held', 'int', 1)");
  Log::Capture log;
  store->SetInt("coins", 3);
  EXPECT_EQ(store->GetInt("coins"), 3);
  // The wait is a second longer than the busy timeout, so a save attempt has time to give up and
  // report before Flush returns false.
  EXPECT_FALSE(store->Flush(SqlitePrefStore::kBusyTimeoutMs + 1000));
  EXPECT_TRUE(log.Contains("Could not save preference coins"));
  EXPECT_EQ(store->SaveProblem(), "another program is using the file");
  // A second change to a key that is still waiting: the file must end up with 4, not the earlier
  // 3.
  store->SetInt("coins", 4);
  EXPECT_EQ(store->GetInt("coins"), 4);

  blocker.exec("COMMIT");
  // Allows for the worst case: a full pause before the next try, a full busy wait within it, and
  // two seconds to spare.
  ASSERT_TRUE(store->Flush(SqlitePrefStore::kRetryMs + SqlitePrefStore::kBusyTimeoutMs + 2000));
  EXPECT_EQ(store->SaveProblem(), "");
  EXPECT_EQ(blocker.execAndGet("SELECT value FROM prefs WHERE key = 'coins'").getInt(), 4);
  EXPECT_TRUE(log.Contains("saves again"));
}

// A file that refuses the change itself (a trigger added from outside) is trouble like any other:
// the change is never dropped, it stays in memory and goes in once the file takes it again.
TEST_F(StoreTest, AWriteTheFileRefusesIsKeptAndSavedOnceItTakesItAgain) {
  auto store = Open();
  store->SetInt("coins", 1);
  // The row has to exist first. The trigger below fires on UPDATE, so a first insert of the key
  // would go through.
  ASSERT_TRUE(store->Flush(5000));
  SQLite::Database outside((folder_ / "prefs.sqlite").string(), SQLite::OPEN_READWRITE);
  outside.exec("CREATE TRIGGER no_coins BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no more coins'); END");
  Log::Capture log;
  store->SetInt("coins", 2);
  // The trigger refuses at once, without a busy wait, so the time for one retry and half a second
  // is enough here.
  EXPECT_FALSE(store->Flush(SqlitePrefStore::kRetryMs + 500));
  EXPECT_EQ(store->GetInt("coins"), 2);
  // The two reads differ on purpose: GetInt gives the waiting 2, SavedInt the 1 that the file
  // still holds.
  EXPECT_EQ(store->SavedInt("coins"), 1);
  EXPECT_EQ(store->SaveProblem(), "no more coins");
  EXPECT_TRUE(log.Contains("Could not save preference coins: no more coins; kept in memory and tried again"));

  outside.exec("DROP TRIGGER no_coins");
  ASSERT_TRUE(store->Flush(SqlitePrefStore::kRetryMs + SqlitePrefStore::kBusyTimeoutMs + 2000));
  EXPECT_EQ(store->SavedInt("coins"), 2);
  EXPECT_EQ(store->SaveProblem(), "");
}

// Closing on a locked file names how many key writes were lost, a Transaction counting each of its keys.
TEST_F(StoreTest, ClosingOnALockedFileCountsEveryKeyNotSaved) {
  auto store = Open();
  SQLite::Database blocker((folder_ / "prefs.sqlite").string(), SQLite::OPEN_READWRITE);
  blocker.exec("BEGIN IMMEDIATE");
  Log::Capture log;
  // Two keys here and one after it make the 3 in the message; counting the transaction as one
  // change would give 2.
  store->Transaction([&] {
    store->SetInt("coins", 400);
    store->SetInt("skin_2", 1);
  });
  store->SetInt("played_games_total", 7);
  // Closing is the last chance to save, and the lock is still held, so the loss has to be logged
  // during this call.
  store.reset();
  EXPECT_TRUE(log.Contains("3 changes to the preference store " + (folder_ / "prefs.sqlite").string() +
                           " could not be saved: another program is using the file"));
  blocker.exec("ROLLBACK");
}

// The player is told whether the erase happened, so it happens at once or not at all: on a locked
// file it says why, keeps every key in memory and in the file, and does not land later by itself.
TEST_F(StoreTest, DeleteAllOnALockedFileErasesNothingAndIsNotTriedAgain) {
  auto store = Open();
  store->SetInt("coins", 5);
  store->SetString("playerID", "123456");
  ASSERT_TRUE(store->Flush(5000));
  // Held by pointer so that the connection can be closed halfway through the test.
  auto blocker = std::make_unique<SQLite::Database>((folder_ / "prefs.sqlite").string(), SQLite::OPEN_READWRITE);
  blocker->exec("BEGIN IMMEDIATE");
  Log::Capture log;
  // DeleteAll returns the reason it failed, or an empty string when the erase is done, as the
  // later call shows.
  EXPECT_EQ(store->DeleteAll(), "another program is using the file");
  EXPECT_EQ(store->GetInt("coins"), 5);
  EXPECT_EQ(store->GetString("playerID"), "123456");
  EXPECT_TRUE(log.Contains("Could not erase the preference store"));

  blocker->exec("ROLLBACK");
  blocker.reset();
  // The lock is gone, so an erase still queued would have its chance to land before the next
  // check.
  ASSERT_TRUE(store->Flush(SqlitePrefStore::kRetryMs + SqlitePrefStore::kBusyTimeoutMs));
  // A newly opened store has no memory of the earlier calls, so this value comes from the file.
  EXPECT_EQ(Open()->GetInt("coins"), 5) << "the refused erase landed after all";
  EXPECT_EQ(store->DeleteAll(), "");
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_FALSE(Open()->HasKey("playerID"));
}

// SavedInt answers from the file alone: a change that could not be saved yet is not in it, and
// anything but an int there reads as the default.
TEST_F(StoreTest, SavedIntReadsTheFileLeavingOutWhatIsNotSaved) {
  auto store = Open();
  store->SetInt("coins", 10);
  store->SetString("playerID", "123456");
  ASSERT_TRUE(store->Flush(5000));
  EXPECT_EQ(store->SavedInt("coins"), 10);
  EXPECT_EQ(store->SavedInt("playerID", -1), -1);
  EXPECT_EQ(store->SavedInt("absent", -1), -1);

  SQLite::Database blocker((folder_ / "prefs.sqlite").string(), SQLite::OPEN_READWRITE);
  blocker.exec("BEGIN IMMEDIATE");
  store->SetInt("coins", 11);
  EXPECT_FALSE(store->Flush(SqlitePrefStore::kBusyTimeoutMs + 500));
  EXPECT_EQ(store->GetInt("coins"), 11);
  // The lock stops writers, not readers: in WAL mode a read still gets the last committed value,
  // 10.
  EXPECT_EQ(store->SavedInt("coins"), 10);
  // The blocker wrote nothing; its COMMIT is there just to release the lock.
  blocker.exec("COMMIT");
  ASSERT_TRUE(store->Flush(SqlitePrefStore::kRetryMs + SqlitePrefStore::kBusyTimeoutMs + 2000));
  EXPECT_EQ(store->SavedInt("coins"), 11);
}

// Writes inside a transaction reach the file together when it ends, never one by one; inside it,
// reads already see them.
TEST_F(StoreTest, ATransactionIsSavedWholeWhenItEnds) {
  auto store = Open();
  store->SetInt("coins", 800);
  ASSERT_TRUE(store->Flush(5000));
  SQLite::Database file((folder_ / "prefs.sqlite").string(), SQLite::OPEN_READONLY);
  // Looks through a separate connection, so it sees committed data alone; -1 means there is no
  // such row. The statement is made anew for each call because one left open would hold its read
  // snapshot and go on showing old values.
  auto onDisk = [&](const char* key) {
    SQLite::Statement q(file, "SELECT value FROM prefs WHERE key = ?1");
    q.bind(1, key);
    return q.executeStep() ? q.getColumn(0).getInt() : -1;
  };
  store->Transaction([&] {
    store->SetInt("coins", store->GetInt("coins") - 500);
    store->Transaction([&] { store->SetInt("skin_3", 1); });  // nested: still the same change
    EXPECT_EQ(store->GetInt("coins"), 300);
    EXPECT_EQ(store->GetInt("skin_3"), 1);
    // Asking for a save in the middle of the transaction must not push half of it out. The result
    // is ignored; what counts is that the file still shows 800 and no skin_3.
    store->Flush(50);
    EXPECT_EQ(onDisk("coins"), 800);
    EXPECT_EQ(onDisk("skin_3"), -1);
  });
  ASSERT_TRUE(store->Flush(5000));
  EXPECT_EQ(onDisk("coins"), 300);
  EXPECT_EQ(onDisk("skin_3"), 1);
}

// The layout carries its version: a fresh file gets it, a file from before versions is brought up to
// date in place with everything in it, and a file from a newer game is refused and left as it is.
TEST_F(StoreTest, TheLayoutVersionIsWrittenMigratedOrRespected) {
  const fs::path file = folder_ / "prefs.sqlite";
  // Opens and closes its own connection on each call, so it leaves nothing open when the files are
  // removed or replaced.
  auto version = [&] { return SQLite::Database(file.string()).execAndGet("PRAGMA user_version").getInt(); };
  { ASSERT_NE(Open(), nullptr); }
  EXPECT_EQ(version(), SqlitePrefStore::kLayoutVersion);

  fs::remove_all(folder_);
  fs::create_directories(folder_);
  {
    SQLite::Database old(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // No user_version is set here, and SQLite reports 0 for such a file, which is how one from
    // before versions looks.
    old.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)");
    old.exec("INSERT INTO prefs VALUES ('coins', 'int', 4321), ('playerID', 'string', '123456')");
  }
  {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coins"), 4321);
    EXPECT_EQ(store->GetString("playerID"), "123456");
  }
  EXPECT_EQ(version(), SqlitePrefStore::kLayoutVersion);

  {
    SQLite::Database newer(file.string(), SQLite::OPEN_READWRITE);
    // One above the version this build writes is enough to count as newer.
    newer.exec("PRAGMA user_version = " + std::to_string(SqlitePrefStore::kLayoutVersion + 1));
    newer.exec("CREATE TABLE wallet (coins INTEGER)");
  }
  std::ifstream in(file, std::ios::binary);
  // Read after the connection above has closed, so its changes are in the main file. Comparing all
  // bytes catches a write that a query would miss.
  const std::string before((std::istreambuf_iterator<char>(in)), {});
  auto refused = SqlitePrefStore::Open(folder_);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("newer version of the game"), std::string::npos) << refused.error();
  EXPECT_NE(refused.error().find(file.string()), std::string::npos);
  std::ifstream again(file, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);
  // Refusing a newer file must not be confused with finding a damaged one: nothing may be moved
  // aside.
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.sqlite.damaged")) << entry.path();
  }
}

// Values edited from outside, or written by an older game under another type: each reads as the
// nearest valid value and is logged, never silently dropped.
struct OddValue {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* type;   // as stored
  const char* value;  // an SQL literal
  // Picks the getter the test calls, which may differ from the stored type; that mismatch is what
  // several cases are about.
  enum { Int, Float, String } read;
  // A double holds every 32-bit int and every float exactly, so one field serves both and is cast
  // back for the comparison.
  double expected;  // for Int and Float
  const char* expectedText;
};
// gtest finds this by argument type, so it must stay in OddValue's namespace. Without it a failure
// would print the struct as raw bytes.
void PrintTo(const OddValue& c, std::ostream* os) { *os << c.name; }

// StoreTest already derives from testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class OddValueTest : public StoreTest, public ::testing::WithParamInterface<OddValue> {};

TEST_P(OddValueTest, ReadsAsTheNearestValidValueAndIsLogged) {
  const OddValue& c = GetParam();
  { ASSERT_NE(Open(), nullptr); }
  {
    SQLite::Database db((folder_ / "prefs.sqlite").string(), SQLite::OPEN_READWRITE);
    // The value goes in unquoted because each case supplies a complete SQL literal: '250' with its
    // quotes is stored as text, 1234.0 as a real.
    db.exec(std::string("INSERT INTO prefs VALUES ('coins', '") + c.type + "', " + c.value + ")");
  }
  auto store = Open();
  // Started after opening, so the one line counted below comes from the read.
  Log::Capture log;
  switch (c.read) {
    // The default -7 differs from every converted number in the table, so a result of -7 means
    // that the default was used.
    case OddValue::Int: EXPECT_EQ(store->GetInt("coins", -7), static_cast<int>(c.expected)); break;
    case OddValue::Float: EXPECT_EQ(store->GetFloat("coins", -7), static_cast<float>(c.expected)); break;
    case OddValue::String: EXPECT_EQ(store->GetString("coins", "none"), c.expectedText); break;
  }
  ASSERT_EQ(log.lines().size(), 1u) << "one warning naming the key";
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(log.Contains("Preference coins ")) << log.lines()[0].text;
  store->GetInt("coins", -7);
  EXPECT_LE(log.lines().size(), 2u) << "not logged again at every read";
}

// Finite numbers out of range go to the nearest limit: 3000000000 is past 2147483647 and reads as
// INT_MAX. Fractions are rounded, not cut, so 1234.6 gives 1235. SQLite reads 9e999 as infinity,
// which has no nearest value, so the default -7 comes back, as it does for NULL and for text that
// isn't a number.
INSTANTIATE_TEST_SUITE_P(
    Store, OddValueTest,
    ::testing::Values(OddValue{"IntPast32Bits", "int", "3000000000", OddValue::Int, INT_MAX, ""},
                      OddValue{"IntBelow32Bits", "int", "-5000000000", OddValue::Int, INT_MIN, ""},
                      OddValue{"FloatReadAsInt", "float", "1234.0", OddValue::Int, 1234, ""},
                      OddValue{"FractionReadAsIntIsRounded", "float", "1234.6", OddValue::Int, 1235, ""},
                      OddValue{"RealUnderTypeInt", "int", "1234.0", OddValue::Int, 1234, ""},
                      OddValue{"NumberTextUnderTypeInt", "int", "'250'", OddValue::Int, 250, ""},
                      OddValue{"InfiniteFloatReadAsInt", "float", "9e999", OddValue::Int, -7, ""},
                      OddValue{"HugeFloatReadAsInt", "float", "1e300", OddValue::Int, INT_MAX, ""},
                      OddValue{"TextReadAsInt", "string", "'lots'", OddValue::Int, -7, ""},
                      OddValue{"IntReadAsFloat", "int", "1500", OddValue::Float, 1500, ""},
                      OddValue{"FloatPastItsRange", "float", "1e300", OddValue::Float, FLT_MAX, ""},
                      OddValue{"InfiniteFloat", "float", "9e999", OddValue::Float, -7, ""},
                      OddValue{"NullFloat", "float", "NULL", OddValue::Float, -7, ""},
                      OddValue{"NumberUnderTypeString", "string", "123456", OddValue::String, 0, "123456"},
                      OddValue{"IntReadAsString", "int", "5", OddValue::String, 0, "none"}),
    [](const testing::TestParamInfo<OddValue>& test) { return std::string(test.param.name); });

// A child process rewrites every key in a loop and is killed at a random moment: each key must hold
// either its old or its new value, of the right type, never anything else.
TEST_F(StoreTest, KilledWriterLeavesEveryKeyAtItsOldOrNewValue) {
  constexpr int kKeys = 40;
  // The fixed seed repeats the same delays in each run, though where a kill lands in the child's
  // work still varies.
  std::mt19937 rng(99);
  for (int round = 0; round < 25; ++round) {
    {
      auto store = Open();
      // Clears the new values of the round before; otherwise a key at 2000 + k could be left over
      // from an earlier child.
      store->DeleteAll();
      for (int k = 0; k < kKeys; ++k) {
        store->SetInt("i" + std::to_string(k), 1000 + k);
        store->SetString("s" + std::to_string(k), "old" + std::to_string(k));
      }
    }
    // The parent's store was closed at the end of the block above. SQLite connections must not be
    // carried across a fork, so the child opens its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto opened = SqlitePrefStore::Open(folder_);
      // _exit skips destructors and gtest's own shutdown; a normal return would run the fixture's
      // cleanup in the child and delete the folder under the parent.
      if (!opened) ::_exit(3);
      for (int pass = 0;; ++pass) {
        for (int k = 0; k < kKeys; ++k) {
          (*opened)->SetInt("i" + std::to_string(k), 2000 + k);
          (*opened)->SetString("s" + std::to_string(k), "new" + std::to_string(k));
        }
      }
    }
    // Between 2 and 30 milliseconds, so a kill may land while the child is still opening the file
    // or well into its writes.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 30000)(rng)));
    ::kill(child, SIGKILL);
    // Waiting for the child to be gone also means that its file locks are released before the
    // store is opened again.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer should have been killed, not have exited";

    auto store = Open();
    ASSERT_NE(store, nullptr);
    for (int k = 0; k < kKeys; ++k) {
      // The fallbacks -1 and "missing" match neither value, so a lost key or a wrong type fails.
      // For k = 5 the valid answers are 1005 or 2005, and "old5" or "new5".
      const int i = store->GetInt("i" + std::to_string(k), -1);
      EXPECT_TRUE(i == 1000 + k || i == 2000 + k) << "round " << round << " key i" << k << " = " << i;
      const std::string s = store->GetString("s" + std::to_string(k), "missing");
      EXPECT_TRUE(s == "old" + std::to_string(k) || s == "new" + std::to_string(k))
          << "round " << round << " key s" << k << " = " << s;
    }
  }
}

}  // namespace
}  // namespace eng
