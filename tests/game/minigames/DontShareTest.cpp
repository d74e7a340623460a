/*
 * Plays the round in which doing nothing wins and pressing the share control loses. The tests
 * start the scene through MiniGameRun, then either let the clock run out or press the control, and
 * read the outcome from the log, the sounds, the lives and the presence of the character. The
 * pressed control is found through the controller's list, whose first entry is taken as the share
 * control.
 */
#include "minigames/dont_share/DontShare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "MiniGameRun.h"
#include "minigames/dont_share/DontShareScene.h"
#include "platform/app/Content.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/GameSounds.h"

namespace minigame_test {
namespace {

constexpr const char* kWon = "You won the minigame!";
constexpr const char* kFailed = "You failed the minigame!";

eng::Button* ShareButton(DontShare& game) { return game.controls.empty() ? nullptr : game.controls.front().get(); }

// ASSERT_NE leaves only this helper when the control is missing; the calling test carries on and
// fails at its own checks.
void TapShare(MiniGameRun& run, DontShare& game) {
  eng::Button* button = ShareButton(game);
  ASSERT_NE(button, nullptr);
  run.game.Tap(button->object().GetComponent<eng::RectTransform>()->ScreenCenter());
}

// Reads the content file independently of the game, as the reference for what the controller
// loaded. An absent or malformed file makes parse throw, which fails the test.
std::vector<std::string> HeadlinesFile() {
  std::ifstream in(eng::ContentDir() / "headlines.json");
  return nlohmann::json::parse(in).get<std::vector<std::string>>();
}

TEST(DontShareTest, RunningOutOfTimeWinsWithTheClickSoundAndTheCharacterGone) {
  MiniGameRun run("DontShare", BuildDontShareScene);
  DontShare* game = run.StartPractice<DontShare>();
  ASSERT_NE(game, nullptr);
  const auto file = HeadlinesFile();
  // Compares the whole list, order included; the next check only asks that the shown headline is
  // one of its entries.
  EXPECT_EQ(game->headlines, file);
  EXPECT_NE(std::find(file.begin(), file.end(), game->headline->text), file.end()) << game->headline->text;
  ASSERT_NE(run.game.Find("/Player"), nullptr);
  EXPECT_TRUE(ShareButton(*game)->interactable);

  ASSERT_GE(run.StepUntil([&] { return run.LogCount("Time is up!") == 1; }, 700), 0);
  EXPECT_EQ(run.LogCount(kWon), 1);
  EXPECT_EQ(run.LogCount(kFailed), 0);
  // The timeout plays the click once although nobody has touched the control.
  EXPECT_EQ(run.game.sounds().Count(GameSounds::Clip(GameSound::Click)), 1);
  EXPECT_EQ(run.game.Find("/Player"), nullptr);
  EXPECT_FALSE(ShareButton(*game)->interactable);
}

// Lives start at three: sharing in a run leaves two, in practice all three remain.
struct ShareCase {
  const char* name;
  bool practice;
  int livesAfter;
};

class DontShareShareTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(DontShareShareTest, SharingFails) {
  const ShareCase& c = GetParam();
  MiniGameRun run("DontShare", BuildDontShareScene);
  DontShare* game = c.practice ? run.StartPractice<DontShare>() : run.StartRun<DontShare>();
  ASSERT_NE(game, nullptr);
  run.game.StepFrames(30);
  TapShare(run, *game);
  EXPECT_EQ(run.LogCount(kFailed), 1);
  EXPECT_EQ(run.LogCount(kWon), 0);
  EXPECT_EQ(run.manager()->playerlifes, c.livesAfter);
  EXPECT_EQ(run.game.Find("/Player"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, DontShareShareTest,
                         ::testing::Values(ShareCase{"InARunCostsALife", false, 2},
                                           ShareCase{"InPracticeCostsNoLife", true, 3}),
                         [](const auto& test) { return std::string(test.param.name); });

// Presses three times, twice by touch and once by a direct call, and expects the effects of a
// single press.
TEST(DontShareTest, OnlyTheFirstPressOfTheShareControlCounts) {
  MiniGameRun run("DontShare", BuildDontShareScene);
  DontShare* game = run.StartPractice<DontShare>();
  ASSERT_NE(game, nullptr);
  TapShare(run, *game);
  EXPECT_FALSE(ShareButton(*game)->interactable);
  TapShare(run, *game);
  // A direct call skips the hit test for touches, so the refusal has to come from the disabled
  // control or its handler.
  ShareButton(*game)->Click();  // as a script would press it
  run.game.StepFrames(5);

  // One failure line, one click and one failure sound across all three presses; a second press
  // getting through would raise a count.
  EXPECT_EQ(run.LogCount(kFailed), 1);
  EXPECT_EQ(run.game.sounds().Count(GameSounds::Clip(GameSound::Click)), 1);
  EXPECT_EQ(run.game.sounds().Count(GameSounds::Clip(GameSound::Fail)), 1);
}

}  // namespace
}  // namespace minigame_test
