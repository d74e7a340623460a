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

class StoreTest : public ::testing::Test {
 protected:
  StoreTest() {
    Log::SetStderrEnabled(false);
    folder_ = fs::temp_directory_path() / ("newsproof-store-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  ~StoreTest() override { fs::remove_all(folder_); }
  std::unique_ptr<SqlitePrefStore> Open() {
    auto store = SqlitePrefStore::Open(folder_);
    if (!store) ADD_FAILURE() << store.error();
    return store ? std::move(*store) : nullptr;
  }
  fs::path folder_;
};

TEST_F(StoreTest, EachTypeRoundTripsExactlyAndSurvivesReopening) {
  const int ints[] = {0, 1, -1, INT_MAX, INT_MIN, 300};
  const float floats[] = {0.0f, 0.1f, -3.75f, FLT_MAX, FLT_MIN, 1234567.875f};
  const std::string strings[] = {"", "012345", "Your profile", "quote ' \" and ; DROP TABLE prefs; --", "ünïcödé ✓"};
  {
    auto store = Open();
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
  store->SetString("coins", "500");
  EXPECT_EQ(store->GetInt("coins", 0), 0);
  EXPECT_EQ(store->GetFloat("coins", 2.5f), 2.5f);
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
  SQLite::Database db((folder_ / "prefs.sqlite").string());
  EXPECT_EQ(db.execAndGet("SELECT type || '=' || value FROM prefs WHERE key = 'coins'").getString(), "int=42");
  EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
}

TEST_F(StoreTest, DamagedFileIsMovedAsideAndTheGameStartsEmpty) {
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
    if (name.starts_with("prefs.sqlite.damaged-")) {
      ++moved;
      std::ifstream in(entry.path());
      std::string text((std::istreambuf_iterator<char>(in)), {});
      EXPECT_TRUE(text.starts_with("this is not a database"));
      EXPECT_TRUE(log.Contains(entry.path().string())) << "the error names the new path";
    }
  }
  EXPECT_EQ(moved, 1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains((folder_ / "prefs.sqlite").string() + " was damaged"));
}

TEST_F(StoreTest, FolderThatCannotBeCreatedIsAClearError) {
  fs::create_directories(folder_);
  { std::ofstream(folder_ / "a-file") << "x"; }
  auto store = SqlitePrefStore::Open(folder_ / "a-file" / "sub");
  ASSERT_FALSE(store);
  EXPECT_NE(store.error().find("Cannot create the data folder"), std::string::npos);
  EXPECT_NE(store.error().find((folder_ / "a-file" / "sub").string()), std::string::npos);
}

TEST_F(StoreTest, ASecondCopyOnTheSameStoreSeesTheFirstsWrites) {
  auto first = Open();
  auto second = Open();
  first->SetInt("coins", 10);
  EXPECT_EQ(second->GetInt("coins"), 10);
  second->SetInt("coins", second->GetInt("coins") + 5);
  EXPECT_EQ(first->GetInt("coins"), 15);
}

TEST_F(StoreTest, WriteThatStaysBusyIsReportedAsAnError) {
  auto store = Open();
  SQLite::Database blocker((folder_ / "prefs.sqlite").string(), SQLite::OPEN_READWRITE);
  blocker.exec("BEGIN IMMEDIATE");
  blocker.exec("INSERT INTO prefs VALUES ('held', 'int', 1)");
  Log::Capture log;
  store->SetInt("coins", 3);  // waits out the busy timeout, then reports
  EXPECT_TRUE(log.Contains("Could not save preference coins"));
  blocker.exec("COMMIT");
  store->SetInt("coins", 4);
  EXPECT_EQ(store->GetInt("coins"), 4);
}

// A child process rewrites every key in a loop and is killed at a random moment: each key must hold
// either its old or its new value, of the right type, never anything else.
TEST_F(StoreTest, KilledWriterLeavesEveryKeyAtItsOldOrNewValue) {
  constexpr int kKeys = 40;
  std::mt19937 rng(99);
  for (int round = 0; round < 25; ++round) {
    {
      auto store = Open();
      store->DeleteAll();
      for (int k = 0; k < kKeys; ++k) {
        store->SetInt("i" + std::to_string(k), 1000 + k);
        store->SetString("s" + std::to_string(k), "old" + std::to_string(k));
      }
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto opened = SqlitePrefStore::Open(folder_);
      if (!opened) ::_exit(3);
      for (int pass = 0;; ++pass) {
        for (int k = 0; k < kKeys; ++k) {
          (*opened)->SetInt("i" + std::to_string(k), 2000 + k);
          (*opened)->SetString("s" + std::to_string(k), "new" + std::to_string(k));
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 30000)(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer should have been killed, not have exited";

    auto store = Open();
    ASSERT_NE(store, nullptr);
    for (int k = 0; k < kKeys; ++k) {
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
