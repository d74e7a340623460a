// The game's class calls (HttpClassClient through HttpGameService) against a real newsproof-server
// on 127.0.0.1: joining by code, the refusals a player is told about, the board, a challenge, leaving,
// and the class reports kept while the server is down, each counted once when it is back.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <httplib.h>

#include <ctime>
#include <filesystem>
#include <random>
#include <thread>

#include "LoopbackServer.h"
#include "ServerFixture.h"
#include "api/Secrets.h"
#include "platform/clients/ClassClient.h"
#include "platform/clients/HttpGameService.h"
#include "storage/OpenStorage.h"

namespace server_test {
namespace {

using eng::ClassAnswer;
using nlohmann::json;

using ClassServer = LoopbackServer;

// The teacher's side as the page makes it: the session cookie, this server's origin, the CSRF token.
class TeacherPage {
 public:
  // Signs the teacher up and keeps what later calls need. A failed sign-up is recorded with EXPECT
  // and leaves the cookie and token empty, since a constructor cannot use ASSERT.
  explicit TeacherPage(int port) : http_("127.0.0.1", port), origin_("http://127.0.0.1:" + std::to_string(port)) {
    auto r = http_.Post("/teacher/api/signup", {{"Origin", origin_}},
                        json{{"user", "teacher"}, {"password", "correct horse battery"}}.dump(), "application/json");
    EXPECT_TRUE(r && r->status == 201);
    if (!r || r->status != 201) return;
    const std::string cookie = r->get_header_value("Set-Cookie");
    // Only the name=value part goes back to the server; attributes after the first semicolon are
    // for the browser.
    cookie_ = cookie.substr(0, cookie.find(';'));
    csrf_ = json::parse(r->body).value("csrf", "");
  }
  // Sends one change as the signed-in teacher and accepts any 2xx status. Parsing does not throw:
  // a body that is not JSON comes back as a discarded value, and no answer as null.
  json Post(const std::string& path, const json& body) {
    auto r = http_.Post(path, {{"Origin", origin_}, {"Cookie", cookie_}, {"X-CSRF-Token", csrf_}}, body.dump(),
                        "application/json");
    EXPECT_TRUE(r && r->status / 100 == 2) << path << ": " << (r ? r->body : "no answer");
    return r ? json::parse(r->body, nullptr, false) : json();
  }

 private:
  httplib::Client http_;
  std::string origin_, cookie_, csrf_;
};

class HttpClassClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server::secrets::Initialise();
    // The random suffix keeps test processes that run at the same time out of each other's
    // folders.
    folder_ = std::filesystem::temp_directory_path() / ("newsproof-class-test-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_ / "a");
    storage_ = server::OpenStorage("sqlite:" + (folder_ / "server.sqlite").string(), 4);
  }
  void TearDown() override {
    // The storage goes first, so the database is no longer held by the fixture when its folder is
    // deleted.
    storage_.reset();
    std::filesystem::remove_all(folder_);
  }

  // Each call uses folder "a", so a client made later takes over the outbox an earlier one left.
  // The port is part of the URL, so a restarted server must come back on the same one.
  std::unique_ptr<eng::HttpGameService> Client(int port) {
    eng::LocalGameServiceConfig config;
    config.folder = folder_ / "a";
    config.leaderboardId = kBoard;
    auto client = std::make_unique<eng::HttpGameService>("http://127.0.0.1:" + std::to_string(port), config);
    client->DisableDebugLog();
    return client;
  }

  // Polls as the game does, frame by frame, until the answer is in (or a bound far past any answer).
  template <typename T>
  static void Await(eng::HttpGameService& client, std::optional<T>& result) {
    // The bound is 2000 frames of at least 5 ms, so at least 10 seconds.
    for (int frame = 0; frame < 2000 && !result; ++frame) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // ASSERT needs a void function and leaves only this one, not the caller. The helpers that
    // return a value therefore still need a fallback after it.
    ASSERT_TRUE(result.has_value()) << "no completion arrived";
  }
  static std::pair<ClassAnswer, std::optional<eng::ClassInfo>> Join(eng::HttpGameService& client,
                                                                   const std::string& code) {
    std::optional<std::pair<ClassAnswer, std::optional<eng::ClassInfo>>> out;
    // The class is copied inside the callback, so the pointer is not used after the callback
    // returns; null becomes an empty optional.
    client.classes()->Join(code, "Quick Otter", [&](ClassAnswer a, const eng::ClassInfo* info) {
      out.emplace(a, info ? std::optional<eng::ClassInfo>(*info) : std::nullopt);
    });
    Await(client, out);
    return out.value_or(std::make_pair(ClassAnswer::Refused, std::nullopt));
  }
  static std::pair<ClassAnswer, std::optional<eng::ClassInfo>> Mine(eng::HttpGameService& client) {
    std::optional<std::pair<ClassAnswer, std::optional<eng::ClassInfo>>> out;
    client.classes()->Mine([&](ClassAnswer a, const eng::ClassInfo* info) {
      out.emplace(a, info ? std::optional<eng::ClassInfo>(*info) : std::nullopt);
    });
    Await(client, out);
    return out.value_or(std::make_pair(ClassAnswer::Refused, std::nullopt));
  }
  // Drops the answer code and turns null rows into an empty list, so a refusal and an empty board
  // look alike here. The caller's check on the size covers both.
  static std::vector<eng::ClassBoardRow> Board(eng::HttpGameService& client) {
    std::optional<std::vector<eng::ClassBoardRow>> out;
    client.classes()->Board(false, [&](ClassAnswer, const std::vector<eng::ClassBoardRow>* rows) {
      out = rows ? *rows : std::vector<eng::ClassBoardRow>{};
    });
    Await(client, out);
    return out.value_or(std::vector<eng::ClassBoardRow>{});
  }
  static void WaitUntilSent(eng::HttpGameService& client) {
    for (int i = 0; i < 400 && client.waitingReports() > 0; ++i) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(client.waitingReports(), 0u);
  }
  // The rows of table once the reports sent have arrived (or the last count, a bound far past that).
  int64_t RowsOnceSent(eng::HttpGameService& client, const std::string& table, int64_t expected) {
    int64_t rows = Rows(table);
    // Stops on the exact count. With 1 expected and 2 present it runs all 400 rounds and returns
    // 2, so a report counted twice fails the caller's comparison.
    for (int i = 0; i < 400 && rows != expected; ++i) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      rows = Rows(table);
    }
    return rows;
  }
  // Reads through a connection of its own, opened read-only by default, so it sees what the server
  // has committed. A table name cannot be bound as a parameter, hence the joined text; callers
  // pass fixed names.
  int64_t Rows(const std::string& table) {
    SQLite::Database db((folder_ / "server.sqlite").string());
    return db.execAndGet("SELECT COUNT(*) FROM " + table).getInt64();
  }
  // UTC to the second, such as 2024-05-01T09:30:00Z: 20 characters and the terminator, well within
  // the buffer.
  static std::string Now() {
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
  }
  // Holds two games, so one counted run adds one row to class_runs and two to class_run_games.
  static eng::ClassRunReport Run(int64_t score) {
    return {.score = score, .playedAt = Now(), .games = {{"Shredder", 0, true}, {"Don't share", 1, false}}};
  }

  std::filesystem::path folder_;
  // Servers only borrow this by reference, so they must be gone before TearDown. It also lets a
  // second server carry on with the first one's data.
  std::unique_ptr<server::Storage> storage_;
};

TEST_F(HttpClassClientTest, JoinReportReadTheBoardTakeAChallengeAndLeave) {
  ClassServer running(*storage_, 0);
  TeacherPage teacher(running.port());
  const json made = teacher.Post("/teacher/api/classes", {{"name", "7B"}, {"game_speed", 75}});
  const std::string code = made.value("code", "");
  auto client = Client(running.port());

  EXPECT_EQ(Join(*client, "ZZZZZZ").first, ClassAnswer::UnknownCode);
  const auto [answer, joined] = Join(*client, code);
  // Stops here on a refusal, because the lines below dereference joined.
  ASSERT_EQ(answer, ClassAnswer::Ok);
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->name, "7B");
  EXPECT_EQ(joined->nickname, "Quick Otter");
  EXPECT_EQ(joined->gameSpeed, 75);
  EXPECT_FALSE(joined->challenge);

  client->classes()->ReportRun(Run(600));
  client->classes()->ReportCheck({.number = 1, .form = "A", .correct = 10, .realDetected = 6, .fakeDetected = 4,
                                  .dPrime = 0.8, .c = 0.1, .takenAt = Now()});
  // Each is counted once it is sent; the worker sends them one after the other.
  EXPECT_EQ(RowsOnceSent(*client, "class_checks", 1), 1);
  // The check was reported last, so once its row exists the run and its games are in too and need
  // no wait of their own.
  EXPECT_EQ(Rows("class_runs"), 1);
  EXPECT_EQ(Rows("class_run_games"), 2);
  // The server's row can appear before its answer reaches the client, so the client's own count
  // needs a separate wait.
  WaitUntilSent(*client);
  const auto rows = Board(*client);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].nickname, "Quick Otter");
  EXPECT_EQ(rows[0].score, 600);
  EXPECT_TRUE(rows[0].me);

  teacher.Post("/teacher/api/classes/" + made.value("id", "") + "/challenge", {{"minutes", 30}});
  // The challenge began after the join, so the class is fetched again; joined is a copy from
  // before it.
  const auto [now, mine] = Mine(*client);
  ASSERT_TRUE(mine);
  ASSERT_TRUE(mine->challenge);
  EXPECT_GT(mine->challenge->seed, 0u);

  std::optional<ClassAnswer> left;
  client->classes()->Leave([&](ClassAnswer a) { left = a; });
  Await(*client, left);
  EXPECT_EQ(left, ClassAnswer::Ok);
  EXPECT_EQ(Mine(*client).first, ClassAnswer::NotInClass);
  // Leaving must remove the player's runs, games and checks as well as the membership.
  for (const char* table : {"class_members", "class_runs", "class_run_games", "class_checks"}) {
    EXPECT_EQ(Rows(table), 0) << table;
  }
}

TEST_F(HttpClassClientTest, ClassReportsMadeWhileTheServerIsDownAreCountedOnceWhenItIsBack) {
  // Kept outside the blocks so that the offline client and the later server use the same address.
  int port = 0;
  {
    ClassServer first(*storage_, 0);
    port = first.port();
    TeacherPage teacher(port);
    const std::string code = teacher.Post("/teacher/api/classes", {{"name", "7B"}}).value("code", "");
    auto client = Client(port);
    ASSERT_EQ(Join(*client, code).first, ClassAnswer::Ok);
  }
  {
    auto offline = Client(port);
    // The join still gets its completion with no server there, and the membership from the first
    // block is what the reports below belong to.
    EXPECT_EQ(Join(*offline, "ABC234").first, ClassAnswer::NoConnection);
    offline->classes()->ReportRun(Run(300));
    offline->classes()->ReportRun(Run(450));
    offline->classes()->ReportCheck({.number = 1, .form = "A", .takenAt = Now()});
  }  // the game closes (or is killed) with the reports in its outbox
  SQLite::Database outbox((folder_ / "a" / eng::HttpReportQueue::kFileName).string());
  // Two runs and one check, read after the offline client is destroyed.
  EXPECT_EQ(outbox.execAndGet("SELECT COUNT(*) FROM reports").getInt(), 3);

  ClassServer running(*storage_, port);
  for (int start = 0; start < 2; ++start) {  // a second start finds nothing left to send
    auto client = Client(port);
    std::optional<bool> signedIn;
    client->Authenticate([&](bool ok) { signedIn = ok; });
    Await(*client, signedIn);
    WaitUntilSent(*client);
    // A report sent again and counted again would show in the second pass as 4 runs or 2 checks.
    EXPECT_EQ(Rows("class_runs"), 2);
    EXPECT_EQ(Rows("class_checks"), 1);
  }
  EXPECT_EQ(outbox.execAndGet("SELECT COUNT(*) FROM reports").getInt(), 0);
}

}  // namespace
}  // namespace server_test
