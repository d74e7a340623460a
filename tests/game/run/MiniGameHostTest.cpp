// The mini-game base against a recording host in place of the run controller: the base knows the run
// only through MiniGameHost, so its start-up order, its pause and its reports can be read off the
// calls it makes there, and a host that goes away in the middle of the start-up leaves it harmless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/support/TestMiniGame.h"
#include "platform/headless/HeadlessGame.h"
#include "run/MiniGameHost.h"

namespace {

using Trail = std::vector<std::string>;

// Notes every call of the mini-game on its run, and opens the play as the run controller does.
class RecordingHost : public MiniGameHost {
 public:
  Trail* trail = nullptr;
  bool paused = false;

  bool GamePaused() const override { return paused; }
  float TimeUsed() const override { return 0; }
  void ShowGameInfo(const std::string& gameInfo) override { trail->push_back("ShowGameInfo " + gameInfo); }
  void StartPlay(MiniGame& miniGame) override {
    trail->push_back("StartPlay");
    miniGame.allowUserInput = true;
  }
  void MiniGameWin() override { trail->push_back("MiniGameWin"); }
  void MiniGameFailed() override { trail->push_back("MiniGameFailed"); }
  void StopTimeTick() override { trail->push_back("StopTimeTick"); }
  void AddPoints(int points) override { trail->push_back("AddPoints " + std::to_string(points)); }
  void ButtonClickSound() override { trail->push_back("ButtonClickSound"); }
  void ResetTimeUsed() override { trail->push_back("ResetTimeUsed"); }
};

// Notes the start-up's calls into the derived mini-game on the same trail.
class TracedMiniGame : public test::TestMiniGame {
 public:
  Trail* trail = nullptr;

  void SetDifficulty() override { trail->push_back("SetDifficulty"); }
  void SetSkin() override { trail->push_back("SetSkin"); }
  void Init() override {
    trail->push_back("Init");
    TestMiniGame::Init();
  }
};

// One scene: the host on /GlobalManager, the mini-game beside it.
struct HostedGame {
  Trail trail;
  eng::HeadlessGame game;
  RecordingHost* host = nullptr;
  TracedMiniGame* miniGame = nullptr;

  explicit HostedGame(std::string gameInfo, bool pausedAtStart = false)
      : game({{"Hosted", [this, gameInfo, pausedAtStart](eng::World& world) {
                 host = &world.CreateObject("GlobalManager").AddComponent<RecordingHost>();
                 host->trail = &trail;
                 host->paused = pausedAtStart;
                 miniGame = &world.CreateObject("TestMiniGame").AddComponent<TracedMiniGame>();
                 miniGame->trail = &trail;
                 miniGame->SetGameInfo(gameInfo);
               }}}) {
    game.Start();
  }
};

const Trail kFullStartUp = {"SetDifficulty", "SetSkin", "StartPlay", "Init"};
const Trail kFullStartUpWithInfo = {"SetDifficulty", "SetSkin", "ShowGameInfo Tap the fake!", "StartPlay", "Init"};

struct StartUpCase {
  const char* name;
  std::string gameInfo;
  bool pausedAtStart;
  int pauseAtFrame;  // -1: not paused later
  Trail whilePaused;  // after 300 frames, the pause still on
  Trail afterResume;  // 300 frames after the pause ends
};
void PrintTo(const StartUpCase& c, std::ostream* os) { *os << c.name; }

class StartUpOrderTest : public ::testing::TestWithParam<StartUpCase> {};

TEST_P(StartUpOrderTest, DifficultyAndSkinFirstThenTheInfoThenThePlayWaitingOutEveryPause) {
  const StartUpCase c = GetParam();
  HostedGame hosted(c.gameInfo, c.pausedAtStart);
  if (c.pauseAtFrame >= 0) {
    hosted.game.StepFrames(c.pauseAtFrame);
    hosted.host->paused = true;
  }
  hosted.game.StepFrames(300);
  EXPECT_EQ(hosted.trail, c.whilePaused);
  EXPECT_FALSE(hosted.miniGame->AcceptsInput());

  hosted.host->paused = false;
  hosted.game.StepFrames(300);
  EXPECT_EQ(hosted.trail, c.afterResume);
  EXPECT_TRUE(hosted.miniGame->AcceptsInput());
  EXPECT_EQ(hosted.miniGame->gameManager.get(), hosted.host);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpOrderTest,
    ::testing::Values(
        StartUpCase{"PausedBeforeStart", "", true, -1, {"SetDifficulty", "SetSkin"}, kFullStartUp},
        StartUpCase{"InfoPausedBeforeStart", "Tap the fake!", true, -1, {"SetDifficulty", "SetSkin"},
                    kFullStartUpWithInfo},
        StartUpCase{"PausedDuringTheInfo", "Tap the fake!", false, 60,
                    {"SetDifficulty", "SetSkin", "ShowGameInfo Tap the fake!"}, kFullStartUpWithInfo},
        StartUpCase{"PausedDuringPlay", "", false, 1, kFullStartUp, kFullStartUp}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(MiniGameHostTest, AHostGoneDuringTheInfoLeavesAMiniGameThatNeitherStartsNorReports) {
  HostedGame hosted("Tap the fake!");
  hosted.game.StepFrames(60);
  hosted.game.world().Destroy(&hosted.host->object());
  hosted.game.StepFrames(300);

  TracedMiniGame& game = *hosted.miniGame;
  EXPECT_EQ(hosted.trail, (Trail{"SetDifficulty", "SetSkin", "ShowGameInfo Tap the fake!"}));
  EXPECT_FALSE(game.gameManager);
  EXPECT_FALSE(game.allowUserInput);
  EXPECT_FALSE(game.RunPaused());
  game.Win();
  game.ClockRanOut();
  EXPECT_TRUE(game.reported());
  EXPECT_EQ(hosted.trail.size(), 3u);
}

TEST(MiniGameHostTest, ThePauseIsTheHostsAndEveryReportGoesToItWhichTakesTheFirst) {
  HostedGame hosted("");
  hosted.game.StepFrames(1);
  TracedMiniGame& game = *hosted.miniGame;
  ASSERT_TRUE(game.AcceptsInput());

  hosted.host->paused = true;
  EXPECT_TRUE(game.RunPaused());
  EXPECT_FALSE(game.AcceptsInput());
  hosted.game.PressKey("up");  // the shortcuts wait for the pause too
  EXPECT_EQ(hosted.trail, kFullStartUp);

  hosted.host->paused = false;
  hosted.game.PressKey("down");
  EXPECT_FALSE(game.AcceptsInput());
  // The shortcuts stay active after the first report: filtering is the host's.
  hosted.game.PressKey("up");
  game.ClockRanOut();
  Trail expected = kFullStartUp;
  expected.insert(expected.end(), {"MiniGameFailed", "MiniGameWin", "MiniGameFailed"});
  EXPECT_EQ(hosted.trail, expected);
  EXPECT_TRUE(game.lossReason().empty());  // the first loss gave no reason; the time-up came later
}

}  // namespace
