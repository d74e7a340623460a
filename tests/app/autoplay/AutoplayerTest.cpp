// The autoplayer plays the real game: the menu, its pop-ups and whole runs, through the headless
// driver's input only (its hands push touches, as the SDL queue does in the game).
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/TouchMarks.h"
#include "names/GameNames.h"
#include "support/clients/RecordingGameServiceClient.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SqlitePrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "profile/PrefKeys.h"
#include "run/GameManager.h"

namespace autoplay {
namespace {

constexpr const char* kWon = "You won the minigame!";
constexpr const char* kFailed = "You failed the minigame!";

// The whole game off screen, with the autoplayer's hands on the driver's input.
class AutoplayGame {
 public:
  explicit AutoplayGame(uint32_t seed, std::vector<eng::SceneDef> scenes = GameScenes())
      : game(std::move(scenes), eng::HeadlessGame::Options{seed}) {
    game.world().SetGameService(&client);
  }

  eng::RecordingGameServiceClient client;  // outlives the game that points at it
  eng::HeadlessGame game;

  AutoplayHands Hands() {
    eng::Input& input = game.input();
    AutoplayHands hands;
    hands.finger = [&input](int finger, FingerPhase phase, eng::Vec2 at) {
      if (phase == FingerPhase::Down) input.PushFingerDown(finger, at);
      if (phase == FingerPhase::Move) input.PushFingerMove(finger, at);
      if (phase == FingerPhase::Up) input.PushFingerUp(finger, at);
    };
    return hands;
  }

  Autoplayer& Play(AutoplayOptions options, std::optional<AutoplayHands> hands = std::nullopt) {
    game.Start(0);
    player_ = &Autoplayer::Start(game.world(), options, hands ? *hands : Hands());
    return *player_;
  }

  // Steps until the autoplayer has finished or stopped; false when maxSeconds ran out first.
  bool PlayToTheEnd(double maxSeconds) {
    for (int frame = 0; frame < maxSeconds * eng::World::kStepsPerSecond; ++frame) {
      if (player_->finished()) return true;
      game.StepFrames(1);
    }
    return player_->finished();
  }

  // The results in the order they came, true for a win.
  std::vector<bool> Results() const {
    std::vector<bool> results;
    for (const eng::LogLine& line : game.log().lines()) {
      if (line.text == kWon) results.push_back(true);
      if (line.text == kFailed) results.push_back(false);
    }
    return results;
  }

 private:
  Autoplayer* player_ = nullptr;
};

// ---- whole runs from the menu ------------------------------------------------------------------

class AutoplayRunTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(AutoplayRunTest, SkillZeroLosesEveryRoundEndingEachRunOnItsThirdLossAndTheStoreAgrees) {
  AutoplayGame play(GetParam());
  // A fresh store: Play first suggests practice, and the menu after the first run asks for
  // feedback; both pop-ups must be closed before the next run can start.
  Autoplayer& player = play.Play({.skill = 0, .runs = 2, .seed = GetParam()});
  ASSERT_TRUE(play.PlayToTheEnd(600));
  EXPECT_FALSE(player.failed());
  EXPECT_EQ(player.tally().runsStarted(), 2);
  EXPECT_EQ(player.tally().runsFinished(), 2);

  // Every round is lost, so each run ends on its third loss.
  for (const auto& [name, plays] : player.tally().byMiniGame()) EXPECT_EQ(plays.won, 0) << name;
  const std::vector<bool> results = play.Results();
  EXPECT_EQ(results, std::vector<bool>(6, false));
  EXPECT_EQ(play.game.log().Count("Game over!"), 2);

  eng::PrefStore& prefs = play.game.prefs();
  EXPECT_EQ(prefs.GetInt(keys::GameNumber, 0), 2);
  EXPECT_EQ(prefs.GetInt(keys::PlayedGamesTotal, 0), 2);
  EXPECT_EQ(prefs.GetInt(keys::Coins, 0), player.tally().coinsPaid());
}

TEST_P(AutoplayRunTest, SkillOneWinsEveryKindOfMiniGameAtEveryLevelUntilItThrowsTheRun) {
  AutoplayGame play(GetParam());
  Autoplayer& player = play.Play({.skill = 1, .runs = 1, .seed = GetParam(), .runLength = 32});
  ASSERT_TRUE(play.PlayToTheEnd(1800));
  EXPECT_FALSE(player.failed());

  const AutoplayTally& tally = player.tally();
  EXPECT_EQ(tally.miniGames(), 32);
  EXPECT_EQ(tally.wins(), 32);
  // Every scene of the build came up (32 draws, never one of the last three) and every play was won.
  EXPECT_EQ(tally.byMiniGame().size(), GameScenes().size() - 1);
  for (const auto& [name, plays] : tally.byMiniGame()) EXPECT_EQ(plays.won, plays.played) << name;
  // Then three losses on purpose end the run, paid in full.
  EXPECT_EQ(tally.thrown(), 3);
  EXPECT_EQ(tally.coinsPaid(), tally.bestScore() / AutoplayTally::kPointsPerCoin);
  EXPECT_GE(tally.bestScore(), 32 * 300);
  EXPECT_EQ(play.game.prefs().GetInt(keys::HighScore, 0), tally.bestScore());
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayRunTest, ::testing::Values(1u, 2u, 3u));

// ---- one mini-game at a level, from the practice controls ------------------------------------------

struct RoundCase {
  std::string scene;
  int level;
  float skill;
  bool wins;
};

void PrintTo(const RoundCase& c, std::ostream* out) {
  *out << c.scene << " level " << c.level << " skill " << c.skill;
}

class AutoplayRoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(AutoplayRoundTest, PlaysTheRoundToItsExpectedResult) {
  const RoundCase& c = GetParam();
  for (uint32_t seed : {7u, 8u}) {
    AutoplayGame play(seed);
    play.game.Start(0);
    play.game.StepFrames(1);
    eng::Object* holder = play.game.world().FindRoot(names::kGlobalManager);
    ASSERT_NE(holder, nullptr);
    holder->SetActive(true);
    int scene = -1;
    for (int i = 1; i < play.game.world().sceneCount(); ++i) {
      if (play.game.world().SceneName(i) == c.scene) scene = i;
    }
    ASSERT_GT(scene, 0) << c.scene;
    holder->GetComponent<GameManager>()->NewPracticeGame(scene);
    play.game.prefs().SetInt(keys::Level(c.scene), c.level);
    Autoplayer::Start(play.game.world(), {.skill = c.skill, .seed = seed}, play.Hands());

    for (int frame = 0; frame < 60 * 60 && play.Results().empty(); ++frame) play.game.StepFrames(1);
    EXPECT_EQ(play.Results(), std::vector<bool>{c.wins}) << "seed " << seed;
  }
}

std::vector<RoundCase> RoundCases() {
  std::vector<RoundCase> cases;
  for (const eng::SceneDef& scene : GameScenes()) {
    if (scene.name == "MainMenu") continue;
    for (int level : {0, 3}) {
      cases.push_back({scene.name, level, 1, true});
      // Wrong every time loses every round, Prevent the spread's too: there is no wrong tap there,
      // only missed ones, and a crowd left alone outgrows the square before the clock runs out.
      cases.push_back({scene.name, level, 0, false});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryMiniGame, AutoplayRoundTest, ::testing::ValuesIn(RoundCases()));

// ---- acting only through the input path ---------------------------------------------------------------

TEST(AutoplayerTest, WithoutHandsNothingHappensAndItStopsAsStuck) {
  AutoplayGame play(5);
  AutoplayHands none;  // touches go nowhere
  Autoplayer& player = play.Play({.skill = 1, .runs = 1, .seed = 5, .stuckSeconds = 20}, none);
  ASSERT_TRUE(play.PlayToTheEnd(30));
  EXPECT_TRUE(player.failed());
  EXPECT_EQ(play.game.world().activeSceneIndex(), 0);
  EXPECT_EQ(play.game.prefs().GetInt(keys::GameNumber, 0), 0);
  EXPECT_TRUE(play.game.log().Contains("Autoplay stopped: nothing happened for 20.0 s in MainMenu"));
}

TEST(AutoplayerTest, ReportsAStoreThatDisagreesWithTheRunsPlayed) {
  AutoplayGame play(6);
  Autoplayer& player = play.Play({.skill = 0, .runs = 1, .seed = 6});
  // Coins that no run paid: as if a write had been lost or doubled.
  for (int frame = 0; frame < 600; ++frame) play.game.StepFrames(1);
  play.game.prefs().SetInt(keys::Coins, play.game.prefs().GetInt(keys::Coins, 0) + 7);
  ASSERT_TRUE(play.PlayToTheEnd(300));
  EXPECT_TRUE(player.failed());
  EXPECT_TRUE(play.game.log().Contains("Autoplay: the store disagrees with the runs played: coins is"));
}

// Another program holds the store from the start: the runs' changes stay in the store's memory,
// which agrees with the runs, but the file does not, and the file is what a player keeps.
TEST(AutoplayerTest, ReportsAStoreThatCouldNotSaveTheRunsThoughItsMemoryAgrees) {
  AutoplayGame play(6);
  SQLite::Database blocker((play.game.dataFolder() / eng::SqlitePrefStore::kFileName).string(),
                           SQLite::OPEN_READWRITE);
  blocker.exec("BEGIN IMMEDIATE");
  Autoplayer& player = play.Play({.skill = 0, .runs = 1, .seed = 6});
  ASSERT_TRUE(play.PlayToTheEnd(300));
  EXPECT_EQ(play.game.prefs().GetInt(keys::GameNumber, 0), 1) << "the memory holds the run";
  EXPECT_TRUE(player.failed());
  EXPECT_TRUE(play.game.log().Contains("Autoplay: the store disagrees with the runs played: gameNumber is 0, expected 1"));
  EXPECT_TRUE(play.game.log().Contains("store: gameNumber 0, played_games_total 0"));
  blocker.exec("ROLLBACK");
}

// ---- touch marks ----------------------------------------------------------------------------------------------

TEST(AutoplayerTest, TouchMarksShowWhereTheFingerWentAndNeverTakeTheTouch) {
  int clicks = 0;
  auto scene = [&clicks](eng::World& world) {
    eng::Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<eng::RectTransform>();
    canvas.AddComponent<eng::Canvas>();
    eng::Object& o = world.CreateObject("Button", &canvas);
    o.AddComponent<eng::RectTransform>().Centered({0, 0}, {300, 200});
    o.AddComponent<eng::Image>();
    o.AddComponent<eng::Button>().AddListener([&clicks] { ++clicks; });
  };
  AutoplayGame play(9, {{"Menu", scene}});
  play.game.Start(0);
  TouchMarks& marks = TouchMarks::Build(play.game.world());
  play.game.StepFrames(1);

  const eng::Vec2 centre{960, 540};
  marks.Down(centre);
  play.game.TouchDown(centre);
  play.game.StepFrames(2);
  EXPECT_EQ(marks.shownCount(), 1);
  const eng::Object* hit = eng::EventSystem::For(play.game.world()).RaycastUI(centre);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "Button");
  marks.Up(centre);
  play.game.TouchUp(centre);
  play.game.StepFrames(1);
  EXPECT_EQ(clicks, 1);
  play.game.StepSeconds(TouchMarks::kFadeSeconds + 0.1);
  EXPECT_EQ(marks.shownCount(), 0);
}

}  // namespace
}  // namespace autoplay
