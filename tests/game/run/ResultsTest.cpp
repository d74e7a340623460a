// The results screen: its timeline, headlines, count-ups, coins, statistics and the run record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/support/RunHarness.h"
#include "names/GameNames.h"
#include "platform/gfx/Animator.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"

namespace {

using test::RunHarness;

// Drives runs up to a report and follows the results screen, at 60 frames a second, until the next
// mini-game or the menu. The results show at once, the lives change after 30 frames, and 120
// frames later the controller draws again or ends the run. The tests read this through the
// GameManager's panels, labels and animators, the preferences and the log. Between reports they
// wait with NextMiniGame, because a second report on one play is ignored. At game over the menu
// load replaces the controller, so pointers to it end there.
bool Shown(const eng::Ref<eng::Object>& o) { return o && o->activeSelf(); }

// The Animator sits two levels above the coins label, and both parents have to exist. The result
// is null if that object has no Animator.
eng::Animator* CoinDisplay(GameManager& m) {
  return m.coinsText->object().parent()->parent()->GetComponent<eng::Animator>();
}

// Loses lives until one is left, waiting out each results screen.
void LoseAllButOneLife(RunHarness& run) {
  while (run.manager()->playerlifes > 1) {
    run.miniGame()->Fail();
    // Without this wait the next Fail would fall on the same play and be ignored, the lives would
    // not go down and the loop would not end.
    ASSERT_NE(run.NextMiniGame(), nullptr);
  }
}

// ---- timeline -------------------------------------------------------------------------------------

struct TimelineCase {
  const char* name;
  bool gameOver;
  int pauseAfter;   // frame after which the run is paused; 0 pauses before the report; -1 never
  int resumeAfter;  // frame after which it is resumed
  int shown;        // expected frames from the report to each step
  int livesUpdated;
  int next;  // the next mini-game registered, or at game over the menu load started
};
void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }


class ResultsTimelineTest : public ::testing::TestWithParam<TimelineCase> {};

// Samples the state right after the report, as frame 0, and then after every stepped frame,
// keeping the first frame in which a step is seen. A step that did not come stays at -1 and fails
// the comparison. The pause is switched after sampling, so pauseAfter 5 takes effect from frame 6.
TEST_P(ResultsTimelineTest, StepsComeOnTimeAndOnlyThePauseTestsHoldThem) {
  const TimelineCase c = GetParam();
  RunHarness run;
  run.StartRun();
  if (c.gameOver) LoseAllButOneLife(run);
  GameManager* m = run.manager();
  // Index of the icon about to go, the rightmost one still shown: 2 with three lives, 0 with one.
  const int lifeLost = m->playerlifes - 1;
  const int serial = run.miniGame()->serial;
  if (c.pauseAfter == 0) m->PauseGame(true);
  run.miniGame()->Fail();

  int shown = -1, livesUpdated = -1, next = -1;
  for (int frame = 0; frame <= 320 && next < 0; ++frame) {
    if (frame > 0) run.game.StepFrames(1);
    GameManager* now = run.manager();
    if (c.gameOver) {
      // The old controller goes at the end of the frame that starts the menu load.
      if (now != m) next = frame;
      // Leaves before m is used again, as it points to a controller that is gone.
      if (next >= 0) break;
    } else if (run.miniGame() && run.miniGame()->serial != serial && run.miniGame()->allowUserInput) {
      next = frame - 1;  // registered in the frame after the draw, when the scene has loaded
    }
    if (shown < 0 && Shown(m->afterGamePanel)) shown = frame;
    if (livesUpdated < 0 && !m->lifes[static_cast<size_t>(lifeLost)]->activeSelf()) livesUpdated = frame;
    if (frame == c.pauseAfter && frame > 0) m->PauseGame(true);
    if (frame == c.resumeAfter) m->PauseGame(false);
  }
  EXPECT_NEAR(shown, c.shown, 1);
  EXPECT_NEAR(livesUpdated, c.livesUpdated, 1);
  EXPECT_NEAR(next, c.next, 1);
  if (c.gameOver) {
    ASSERT_GE(run.StepUntil([&] { return run.game.world().activeSceneIndex() == 0; }, 3), 0);
  }
}

// The waits run on under a pause, which is tested only where a step is due. Paused from 40 to 100,
// the draw at 150 is unaffected; paused from 140 to 200, it slips to 201. A held step moves those
// after it: lives at 66 instead of 30 put the next mini-game at 186, again 120 later. At game over
// the menu load starts 84 frames after the decision, so 150 gives 234 and 201 gives 285.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsTimelineTest,
    ::testing::Values(TimelineCase{"Failure", false, -1, -1, 0, 30, 150},
                      TimelineCase{"GameOver", true, -1, -1, 0, 30, 234},
                      TimelineCase{"PausedBeforeTheResultIsShown", false, 0, 20, 21, 51, 171},
                      TimelineCase{"PausedWhenTheLivesAreDue", false, 5, 65, 0, 66, 186},
                      TimelineCase{"PausedWithinTheTwoSecondWait", false, 40, 100, 0, 30, 150},
                      TimelineCase{"PausedWhenTheDrawIsDue", false, 140, 200, 0, 30, 201},
                      TimelineCase{"GameOverPausedWhenTheDecisionIsDue", true, 140, 200, 0, 30, 285}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ResultsTest, LifeIconsGoFromTheRightAndStayGone) {
  RunHarness run;
  run.StartRun();
  GameManager* m = run.manager();
  std::vector<std::vector<bool>> shown;
  for (int loss = 0; loss < 3; ++loss) {
    run.miniGame()->Fail();
    // 0.6 s is 36 frames, past the 30 after which the icon goes.
    run.game.StepSeconds(0.6);
    shown.push_back({m->lifes[0]->activeSelf(), m->lifes[1]->activeSelf(), m->lifes[2]->activeSelf()});
    // No mini-game follows the third loss, so there is nothing to wait for.
    if (loss < 2) {
      ASSERT_NE(run.NextMiniGame(), nullptr);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::vector<bool>>{{true, true, false}, {true, false, false}, {false, false, false}}));
}

// ---- headline and character ------------------------------------------------------------------------

struct HeadlineCase {
  const char* name;
  int wins;         // wins before the final report
  bool fail;        // the final report is a failure
  bool gameOver;    // ... that takes the last life
  int storedHighScore;
  const char* headline;
  bool winFlag;
  int highScoreAfter;
};
void PrintTo(const HeadlineCase& c, std::ostream* os) { *os << c.name; }


class HeadlineTest : public ::testing::TestWithParam<HeadlineCase> {};

// The high score is stored before the run starts; then come the wins, the lost lives and the final
// report. Two frames after it the headline, the stored high score and the reported score are
// already in place. At game over the score is reported with or without a new high score.
TEST_P(HeadlineTest, MatchesTheOutcomeAndTheCharactersFlag) {
  const HeadlineCase c = GetParam();
  RunHarness run;
  run.game.prefs().SetInt(keys::HighScore, c.storedHighScore);
  run.game.StepFrames(2);  // the recording service signs in
  run.StartRun();
  for (int i = 0; i < c.wins; ++i) {
    run.miniGame()->Win();
    ASSERT_NE(run.NextMiniGame(), nullptr);
  }
  if (c.gameOver) LoseAllButOneLife(run);
  GameManager* m = run.manager();
  if (c.fail) {
    run.miniGame()->Fail();
  } else {
    run.miniGame()->Win();
  }
  run.game.StepFrames(2);
  EXPECT_EQ(m->afterGameInfo->text, c.headline);
  EXPECT_EQ(m->afterGameCharacter->GetBool(run_names::kWin), c.winFlag);
  EXPECT_EQ(run.game.prefs().GetInt(keys::HighScore, 0), c.highScoreAfter);
  EXPECT_EQ(run.client.Count("ReportScore"), c.gameOver ? 1 : 0);
  if (c.gameOver) {
    ASSERT_NE(run.client.Last("ReportScore"), nullptr);
    EXPECT_EQ(run.client.Last("ReportScore")->amount, m->playerScore);
  }
}

// One win is 300 points. Against a stored 300 that is a tie and no new high score; against 100 it
// is one, and the character's win flag is then set although the last play failed. Zero points
// against zero do not count either.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlineTest,
    ::testing::Values(HeadlineCase{"Win", 0, false, false, 0, "Good job!", true, 0},
                      HeadlineCase{"FailureWithLivesLeft", 0, true, false, 0, "Ouch!", false, 0},
                      HeadlineCase{"GameOverWithNoPoints", 0, true, true, 0, "Game Over!", false, 0},
                      HeadlineCase{"GameOverEqualToTheHighScore", 1, true, true, 300, "Game Over!", false, 300},
                      HeadlineCase{"GameOverAboveTheHighScore", 1, true, true, 100, "New highscore!", true, 300}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- count-ups ------------------------------------------------------------------------------------

// The label's text now and after every further 0.05 s, count values in all.
std::vector<std::string> SampleEveryCountUpStep(RunHarness& run, const eng::Text& label, int count) {
  // The first value is read without stepping, because a count-up shows its first step within the
  // report call. Three frames make the 0.05 s between later values.
  std::vector<std::string> seen;
  for (int i = 0; i < count; ++i) {
    if (i > 0) run.game.StepFrames(3);
    seen.push_back(label.text);
  }
  return seen;
}

// A count-up takes nine steps and shows the old score plus the gain divided by 9, 8 and so on down
// to 1, rounded down: 300 / 9 is 33, 300 / 8 is 37, 300 / 1 is 300. The second win is followed on
// the other label and starts from 300, so it runs from 333 to 600.
TEST(CountUpTest, PointsOfAWinCountUpOnBothLabels) {
  RunHarness run;
  run.StartRun();
  GameManager* m = run.manager();
  run.miniGame()->Win();
  const auto inGame = SampleEveryCountUpStep(run, *m->scoreText, 9);
  EXPECT_EQ(inGame, (std::vector<std::string>{"Points: 33", "Points: 37", "Points: 42", "Points: 50", "Points: 60",
                                              "Points: 75", "Points: 100", "Points: 150", "Points: 300"}));
  EXPECT_EQ(m->scoreText2->text, "300 score");
  EXPECT_FALSE(m->scoreText->object().parent()->activeSelf());  // the score display hides on the results

  ASSERT_NE(run.NextMiniGame(), nullptr);
  EXPECT_TRUE(m->scoreText->object().parent()->activeSelf());
  run.miniGame()->Win();
  const auto results = SampleEveryCountUpStep(run, *m->scoreText2, 9);
  EXPECT_EQ(results, (std::vector<std::string>{"333 score", "337 score", "342 score", "350 score", "360 score",
                                               "375 score", "400 score", "450 score", "600 score"}));
}

// A coin is paid for each full hundred points. The preferences hold all nine after 30 frames,
// while the label stays at 0 for another 60 and then counts 9 / 9, 9 / 8 and so on, rounded down:
// five times 1, then 2, 3, 4 and 9.
TEST(CountUpTest, GameOverWith950PointsPaysNineCoinsAndCountsThemUp) {
  RunHarness run({.wallet = true});
  run.StartRun();
  GameManager* m = run.manager();
  m->AddPoints(950);
  LoseAllButOneLife(run);
  eng::Animator* coins = CoinDisplay(*m);
  ASSERT_NE(coins, nullptr);
  run.miniGame()->Fail();
  EXPECT_FALSE(coins->GetBool(run_names::kShowCoins));

  run.game.StepFrames(30);
  EXPECT_EQ(run.game.prefs().GetInt(keys::Coins, 0), 9);
  EXPECT_TRUE(coins->GetBool(run_names::kShowCoins));
  EXPECT_EQ(m->coinsText->text, "0");  // the count starts a second later
  run.game.StepFrames(60);
  const auto counted = SampleEveryCountUpStep(run, *m->coinsText, 9);
  EXPECT_EQ(counted, (std::vector<std::string>{"1", "1", "1", "1", "1", "2", "3", "4", "9"}));
}

TEST(CountUpTest, WithoutAWalletTheCoinsAreReportedNotLost) {
  RunHarness run;
  run.StartRun();
  run.manager()->AddPoints(420);
  LoseAllButOneLife(run);
  run.miniGame()->Fail();
  // Just past the 30 frames after which the coins are due; 420 points are worth four.
  run.game.StepFrames(31);
  EXPECT_TRUE(run.game.log().Contains("No Wallet at /WalletService: 4 coins not paid"));
}

// ---- statistics -----------------------------------------------------------------------------------

struct FinishCase {
  const char* name;
  enum { GameOver, Quit, Practice } ending;
  int playedGames;
};
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }


class PlayedGamesTest : public ::testing::TestWithParam<FinishCase> {};

// The practice case does not return to the menu, so its counter is read with a fourth play under
// way. The other endings wait for the menu, and 400 frames cover the 234 or so that a game over
// takes.
TEST_P(PlayedGamesTest, CountsFinishedRunsOnly) {
  const FinishCase c = GetParam();
  RunHarness run;
  if (c.ending == FinishCase::Practice) {
    run.StartPractice(1);
    for (int i = 0; i < 3; ++i) {
      run.miniGame()->Fail();
      run.game.StepFrames(10);
      run.manager()->PracticePlayAgain();
      ASSERT_NE(run.NextMiniGame(), nullptr);
    }
  } else {
    run.StartRun();
    if (c.ending == FinishCase::GameOver) {
      LoseAllButOneLife(run);
      run.miniGame()->Fail();
    } else {
      run.manager()->QuitToMenu();
    }
    ASSERT_GE(run.StepUntil([&] { return run.game.world().activeSceneIndex() == 0; }, 400), 0);
  }
  EXPECT_EQ(run.game.prefs().GetInt(keys::PlayedGamesTotal, 0), c.playedGames);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayedGamesTest,
                         ::testing::Values(FinishCase{"GameOver", FinishCase::GameOver, 1},
                                           FinishCase{"QuitFromThePauseScreen", FinishCase::Quit, 0},
                                           FinishCase{"Practice", FinishCase::Practice, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// The clock gains 0.01 a frame and is one tick ahead of the frames stepped: 120 frames make 1.21,
// and 5 more give 6.21. The second play adds 0.61 + 5, which makes 11.82.
TEST(PlaytimeTest, EveryFinishedMiniGameAddsItsClockTimePlusFive) {
  RunHarness run;
  run.StartRun();
  run.game.StepFrames(120);
  run.miniGame()->Win();  // 1.21 s of clock
  EXPECT_NEAR(run.game.prefs().GetFloat(keys::PlaytimeTotal, 0), 6.21f, 1e-3);
  ASSERT_NE(run.NextMiniGame(), nullptr);
  run.game.StepFrames(60);
  run.miniGame()->Fail();  // 0.61 s
  EXPECT_NEAR(run.game.prefs().GetFloat(keys::PlaytimeTotal, 0), 11.82f, 1e-3);
  ASSERT_NE(run.NextMiniGame(), nullptr);
  run.game.StepFrames(30);
  run.manager()->QuitToMenu();  // not finished: nothing added
  run.game.StepFrames(2);
  EXPECT_NEAR(run.game.prefs().GetFloat(keys::PlaytimeTotal, 0), 11.82f, 1e-3);
}

// 49 frames make 50 ticks, or 0.50, and 5 more give 5.5.
TEST(PlaytimeTest, PracticeResultsCountToo) {
  RunHarness run;
  run.StartPractice(1);
  run.game.StepFrames(49);
  run.miniGame()->Win();
  EXPECT_NEAR(run.game.prefs().GetFloat(keys::PlaytimeTotal, 0), 5.5f, 1e-3);
  GameManager* m = run.manager();
  EXPECT_TRUE(Shown(m->afterGamePanel));
  EXPECT_TRUE(Shown(m->practiceAfterGamePanel));
  EXPECT_FALSE(Shown(m->inGamePanel));
  EXPECT_FALSE(Shown(m->timeLeftClock));
  // The practice results stay until the player picks a control.
  run.game.StepSeconds(6);
  // Six seconds are 360 frames, more than twice the 150 after which a run would have gone on.
  EXPECT_EQ(run.game.world().activeSceneIndex(), 1);
  EXPECT_TRUE(Shown(m->afterGamePanel));
}

// ---- the run record in the log --------------------------------------------------------------------

TEST(RunRecordTest, GameOverLogsTheWholeRecordAsCompactJsonInDeclarationOrder) {
  RunHarness run;
  run.StartRun();
  run.game.StepFrames(12);
  run.miniGame()->Win();
  ASSERT_NE(run.NextMiniGame(), nullptr);
  LoseAllButOneLife(run);
  run.game.StepFrames(7);
  run.miniGame()->Fail();
  const GameData record = run.manager()->gameData;
  // The first win, the two lives lost in the helper and the final failure.
  ASSERT_EQ(record.miniGames.size(), 4u);

  const auto& lines = run.game.log().lines();
  auto over = std::find_if(lines.begin(), lines.end(), [](const eng::LogLine& l) { return l.text == "Game over!"; });
  ASSERT_NE(over, lines.end());
  // The record is the log line right after "Game over!", so that line has to exist before it is
  // read.
  ASSERT_NE(over + 1, lines.end());
  const std::string& line = (over + 1)->text;
  // ordered_json keeps the members in the order of the text; plain json would sort them by key and
  // hide a wrong order.
  const auto json = nlohmann::ordered_json::parse(line);
  EXPECT_EQ(json.dump(), line);  // compact: nothing between the tokens

  std::vector<std::string> members;
  for (const auto& [key, value] : json.items()) members.push_back(key);
  EXPECT_EQ(members, (std::vector<std::string>{"playerID", "gameNumber", "timeStamp", "feedbackGiven", "buildVersion",
                                               "miniGames"}));
  EXPECT_EQ(json["playerID"], record.playerID);
  EXPECT_EQ(json["gameNumber"], record.gameNumber);
  EXPECT_EQ(json["timeStamp"], record.timeStamp);
  EXPECT_EQ(json["feedbackGiven"], record.feedbackGiven);
  EXPECT_EQ(json["buildVersion"], record.buildVersion);
  ASSERT_EQ(json["miniGames"].size(), record.miniGames.size());
  for (size_t i = 0; i < record.miniGames.size(); ++i) {
    const auto& entry = json["miniGames"][i];
    const MiniGameData& expected = record.miniGames[i];
    std::vector<std::string> keys;
    for (const auto& [key, value] : entry.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "win", "difficultyLevel", "timeLimit", "timeUsed"}));
    EXPECT_EQ(entry["name"], expected.name);
    EXPECT_EQ(entry["win"], expected.win);
    EXPECT_EQ(entry["difficultyLevel"], expected.difficultyLevel);
    EXPECT_FLOAT_EQ(entry["timeLimit"].get<float>(), expected.timeLimit);
    EXPECT_EQ(entry["timeUsed"], expected.timeUsed);
  }
  EXPECT_TRUE(record.miniGames[0].win);
  EXPECT_EQ(record.miniGames[0].timeUsed, "0.13");
  EXPECT_EQ(record.miniGames[0].difficultyLevel, 1);
  // Index 3 is the last play: 7 frames and the one tick ahead make 0.08.
  EXPECT_EQ(record.miniGames[3].timeUsed, "0.08");
  EXPECT_EQ(run.game.log().Count("Game over!"), 1);
}

}  // namespace
