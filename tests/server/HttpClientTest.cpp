// The game's client for a shared server (HttpGameService) against a real newsproof-server on
// 127.0.0.1: sign-in, reports, the board with ranks and names, achievements to their totals, and
// the reports kept while the server is down, each counted once when it is back.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "LoopbackServer.h"
#include "ServerFixture.h"
#include "api/Secrets.h"
#include "http/HttpFront.h"
#include "platform/clients/HttpGameService.h"
#include "platform/clients/HttpReportQueue.h"
#include "storage/OpenStorage.h"

namespace server_test {
namespace {

using RunningServer = LoopbackServer;

// Folders a and b stand for two players' devices. The one storage outlives the servers a test
// starts, so a test can stop a server, start another and find the same data.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server::secrets::Initialise();
    folder_ = std::filesystem::temp_directory_path() / ("newsproof-client-test-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_ / "a");
    std::filesystem::create_directories(folder_ / "b");
    storage_ = server::OpenStorage("sqlite:" + (folder_ / "server.sqlite").string(), 4);
  }
  void TearDown() override {
    storage_.reset();
    std::filesystem::remove_all(folder_);
  }

  // The same who gives the same folder, so a later client continues with the earlier one's account
  // and outbox. The total of 10 for kSteps matches the rule LoopbackServer sets.
  std::unique_ptr<eng::HttpGameService> Client(int port, const std::string& who) {
    eng::LocalGameServiceConfig config;
    config.folder = folder_ / who;
    config.accountName = who == "a" ? "Ada" : "Bob";
    config.leaderboardId = kBoard;
    config.achievements = {{kSteps, 10, "Steps", ""}, {kSingle, 0, "Single", ""}};
    auto client = std::make_unique<eng::HttpGameService>("http://127.0.0.1:" + std::to_string(port), config);
    client->DisableDebugLog();
    return client;
  }

  // Polls as the game does, frame by frame, until done is set (or a bound far past any answer).
  template <typename T>
  static T Await(eng::HttpGameService& client, std::optional<T>& result) {
    for (int frame = 0; frame < 2000 && !result; ++frame) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A timeout returns T{}, which is false for bool. A test that expects false would accept that
    // value, so this expectation is what reports the missing completion.
    EXPECT_TRUE(result.has_value()) << "no completion arrived";
    return result.value_or(T{});
  }
  // Turns a call with a completion into one that blocks: call must pass the completion on to the
  // client, and the result is the ok it was given.
  static bool Do(eng::HttpGameService& client, const std::function<void(eng::GameServiceClient::Completion)>& call) {
    std::optional<bool> result;
    call([&](bool ok) { result = ok; });
    return Await(client, result);
  }

  std::filesystem::path folder_;
  std::unique_ptr<server::Storage> storage_;
};

TEST_F(HttpClientTest, TwoPlayersSeeEachOtherOnTheBoardAndReachTheirAchievements) {
  RunningServer running(*storage_, 0);
  auto ada = Client(running.port(), "a");
  auto bob = Client(running.port(), "b");
  ASSERT_TRUE(Do(*ada, [&](auto done) { ada->Authenticate(done); }));
  ASSERT_TRUE(Do(*bob, [&](auto done) { bob->Authenticate(done); }));
  EXPECT_EQ(ada->LocalUserName(), "Ada");
  EXPECT_NE(ada->LocalUserId(), bob->LocalUserId());

  // Each report is waited for, so both scores are on the server before the ranking is read.
  EXPECT_TRUE(Do(*ada, [&](auto done) { ada->ReportScore(450, kBoard, done); }));
  EXPECT_TRUE(Do(*bob, [&](auto done) { bob->ReportScore(300, kBoard, done); }));

  // This one returns its rows directly instead of through a completion. The best score comes first
  // and ranks start at 1.
  auto ranking = bob->FetchRanking(kBoard);
  ASSERT_EQ(ranking.size(), 2u);
  EXPECT_EQ(ranking[0].name, "Ada");
  EXPECT_EQ(ranking[0].rank, 1);
  EXPECT_EQ(ranking[1].userId, bob->LocalUserId());
  EXPECT_EQ(ranking[1].rank, 2);

  // Reads the same board through the query object, which must stay alive until its completion has
  // come.
  auto query = bob->CreateLeaderboard();
  query->id = kBoard;
  std::optional<bool> loaded;
  query->LoadScores([&](bool ok) { loaded = ok; });
  ASSERT_TRUE(Await(*bob, loaded));
  ASSERT_EQ(query->scores().size(), 2u);
  EXPECT_EQ(query->scores()[0].userId, ada->LocalUserId());
  EXPECT_EQ(query->scores()[0].value, 450);

  // Four times 3 is 12 against a total of 10: the fourth call starts at 9 and must still succeed.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Do(*ada, [&](auto done) { ada->IncrementAchievement(kSteps, 3, done); }));
  EXPECT_TRUE(Do(*ada, [&](auto done) { ada->ReportProgress(kSingle, 100.0, done); }));
  std::optional<std::vector<eng::AchievementState>> states;
  // A null list becomes an empty one, so that Await sees an answer and ends.
  ada->LoadAchievements([&](const std::vector<eng::AchievementState>* list) { states = list ? *list : std::vector<eng::AchievementState>{}; });
  for (const auto& s : Await(*ada, states)) EXPECT_TRUE(s.completed) << s.id;
  // Read from the storage, not the client, to check what the server itself saved.
  for (const server::AchievementProgress& p : storage_->Achievements(ada->LocalUserId())) {
    if (p.achievement == kSteps) {
      EXPECT_EQ(p.steps, 10);  // 12 steps stop at the total
    }
  }
}

TEST_F(HttpClientTest, ReportsMadeWhileTheServerIsDownAreCountedOnceWhenItIsBack) {
  int port = 0;
  { RunningServer probe(*storage_, 0); port = probe.port(); }  // a port that nothing serves now
  {
    auto offline = Client(port, "a");
    EXPECT_FALSE(Do(*offline, [&](auto done) { offline->Authenticate(done); }));
    // False here means not delivered yet, not lost: both scores must still be waiting afterwards.
    for (int64_t score : {300, 450}) EXPECT_FALSE(Do(*offline, [&](auto done) { offline->ReportScore(score, kBoard, done); }));
    EXPECT_EQ(offline->waitingReports(), 2u);
  }  // the game closes (or is killed): the reports are already in the file
  // Opened once the client is gone and kept open to the end; each count is a new query, so the
  // last one sees the rows removed since.
  SQLite::Database outbox((folder_ / "a" / eng::HttpReportQueue::kFileName).string());
  EXPECT_EQ(outbox.execAndGet("SELECT COUNT(*) FROM reports").getInt(), 2);

  RunningServer running(*storage_, port);
  for (int start = 0; start < 2; ++start) {  // a second start finds nothing left to send
    auto client = Client(port, "a");
    ASSERT_TRUE(Do(*client, [&](auto done) { client->Authenticate(done); }));
    // No wait comes between: the kept reports must have been sent by the time sign-in completes.
    EXPECT_EQ(client->waitingReports(), 0u);
    // Both reports count, but the board keeps the best score: 450, not the sum of 750.
    EXPECT_EQ(storage_->ReportCount(kBoard, client->LocalUserId()), 2);
    EXPECT_EQ(storage_->Rank(kBoard, client->LocalUserId())->score, 450);
  }
  EXPECT_EQ(outbox.execAndGet("SELECT COUNT(*) FROM reports").getInt(), 0);
}

TEST_F(HttpClientTest, AchievementsMadeWhileTheServerIsDownReachTheirTotalsOnceWhenItIsBack) {
  int port = 0;
  { RunningServer probe(*storage_, 0); port = probe.port(); }
  {
    auto offline = Client(port, "a");
    // 3 and 4 make 7, below the total of 10, so the achievement must stay locked. Counted twice
    // they would reach 14, stop at 10 and unlock it.
    for (int steps : {3, 4}) EXPECT_FALSE(Do(*offline, [&](auto done) { offline->IncrementAchievement(kSteps, steps, done); }));
    EXPECT_FALSE(Do(*offline, [&](auto done) { offline->ReportProgress(kSingle, 100.0, done); }));
    EXPECT_EQ(offline->waitingReports(), 3u);
  }
  RunningServer running(*storage_, port);
  for (int start = 0; start < 2; ++start) {  // the second start sends nothing again
    auto client = Client(port, "a");
    ASSERT_TRUE(Do(*client, [&](auto done) { client->Authenticate(done); }));
    EXPECT_EQ(client->waitingReports(), 0u);
    // Keyed by achievement; a missing one would read as a default entry and fail the checks below.
    std::map<std::string, server::AchievementProgress> saved;
    for (const server::AchievementProgress& p : storage_->Achievements(client->LocalUserId())) saved[p.achievement] = p;
    EXPECT_EQ(saved[kSteps].steps, 7);
    EXPECT_FALSE(saved[kSteps].unlocked);
    EXPECT_TRUE(saved[kSingle].unlocked);
  }
}

TEST_F(HttpClientTest, ReportsMadeJustBeforeTheGameClosesAreKept) {
  int port = 0;
  { RunningServer probe(*storage_, 0); port = probe.port(); }
  {
    auto closing = Client(port, "a");
    closing->Authenticate(nullptr);  // in flight while the game closes
    // Nothing polls or waits after these calls, so the client is destroyed with work still queued
    // and must save it on the way out.
    for (int64_t score : {100, 200, 300}) closing->ReportScore(score, kBoard, nullptr);
    closing->IncrementAchievement(kSteps, 2, nullptr);
  }  // no frame passes: the reports are still the worker's jobs
  SQLite::Database outbox((folder_ / "a" / eng::HttpReportQueue::kFileName).string());
  // Three scores and one step report; the sign-in is not a report and leaves no row.
  EXPECT_EQ(outbox.execAndGet("SELECT COUNT(*) FROM reports").getInt(), 4);
}

TEST_F(HttpClientTest, AReportSentAgainAfterItsAnswerWasLostCountsOnce) {
  RunningServer running(*storage_, 0);
  auto client = Client(running.port(), "a");
  ASSERT_TRUE(Do(*client, [&](auto done) { client->Authenticate(done); }));
  // Waiting for each answer leaves exactly one row in each history table, so the queries below can
  // read the ids without a filter.
  ASSERT_TRUE(Do(*client, [&](auto done) { client->IncrementAchievement(kSteps, 2, done); }));
  ASSERT_TRUE(Do(*client, [&](auto done) { client->ReportScore(450, kBoard, done); }));
  // Closes the client before the test writes to its outbox file.
  client.reset();
  // As if the server had counted both but the game was killed before their answers came: the
  // same reports wait in the outbox again, under the ids the server saw.
  SQLite::Database history((folder_ / "server.sqlite").string());
  // Writing must be asked for, as the default is read-only. Without the create flag the file must
  // already exist.
  SQLite::Database outbox((folder_ / "a" / eng::HttpReportQueue::kFileName).string(), SQLite::OPEN_READWRITE);
  // One outbox row to put back; target is an achievement for AddSteps and a leaderboard for Score.
  struct Kept {
    std::string id;
    const char* target;
    int64_t value;
    eng::HttpReportQueue::Kind kind;
  };
  const Kept kept[] = {
      {history.execAndGet("SELECT report_id FROM achievement_reports").getString(), kSteps, 2,
       eng::HttpReportQueue::Kind::AddSteps},
      {history.execAndGet("SELECT report_id FROM score_reports").getString(), kBoard, 450,
       eng::HttpReportQueue::Kind::Score},
  };
  for (const Kept& k : kept) {
    SQLite::Statement add(outbox, "INSERT INTO reports (report_id, leaderboard, score, play_seconds, kind) VALUES (?, ?, ?, 10, ?)");
    // Parameters count from 1. The id must be the one in the server's history, since that is how a
    // repeat is recognised.
    add.bind(1, k.id);
    // The leaderboard column also carries the achievement's id; kind tells the two apart.
    add.bind(2, k.target);
    add.bind(3, k.value);
    add.bind(4, static_cast<int>(k.kind));
    add.exec();
  }
  auto again = Client(running.port(), "a");
  ASSERT_TRUE(Do(*again, [&](auto done) { again->Authenticate(done); }));
  // A repeat must be answered as settled too, or it would stay in the outbox and be sent at each
  // start.
  EXPECT_EQ(again->waitingReports(), 0u);
  // Counted twice, the steps would be 4 and the score reports 2.
  EXPECT_EQ(storage_->Achievements(again->LocalUserId()).at(0).steps, 2);
  EXPECT_EQ(storage_->ReportCount(kBoard, again->LocalUserId()), 1);
}

}  // namespace
}  // namespace server_test
