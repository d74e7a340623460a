/*
 * Plays practice rounds one at a time and sums them up as wins and decision times. MeasureFairness
 * goes through scenes, levels and seeds and calls PlayPracticeRound for each play; that builds a
 * headless game, starts the human-limited player in it and steps frames until the player has
 * recorded a round. The result is copied out before the game goes, so plays share nothing but the
 * seed table. Median and FairnessTable work only on the finished numbers.
 */
#include "app/autoplay/Fairness.h"

#include <algorithm>
#include <cstdio>

#include "names/GameNames.h"
#include "platform/headless/HeadlessGame.h"
#include "profile/PrefKeys.h"
#include "run/GameManager.h"

namespace autoplay {
namespace {

// Sets both the levels measured and the columns printed, so the table's header and its rows stay
// the same width.
constexpr int kLevels = 4;
constexpr double kRoundSeconds = 60;
// Seeds of the plays: the same table on every machine, a different round each play.
constexpr uint32_t kFirstSeed = 1001;

void Press(eng::Input& input, int finger, FingerPhase phase, eng::Vec2 at) {
  if (phase == FingerPhase::Down) input.PushFingerDown(finger, at);
  if (phase == FingerPhase::Move) input.PushFingerMove(finger, at);
  if (phase == FingerPhase::Up) input.PushFingerUp(finger, at);
}

// The search starts at 1, so asking for the menu's name gives -1 like an unknown name.
int SceneIndex(const eng::World& world, const std::string& name) {
  for (int i = 1; i < world.sceneCount(); ++i) {
    if (world.SceneName(i) == name) return i;
  }
  return -1;
}

// Gives "3/10, 0.52 s", or just "3/10" when no play had a decision time.
std::string Cell(const FairnessCell& cell) {
  std::string text = std::to_string(cell.wins) + "/" + std::to_string(cell.plays);
  if (cell.medianDecisionSeconds) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, ", %.2f s", *cell.medianDecisionSeconds);
    text += seconds;
  }
  return text;
}

}  // namespace

std::optional<RoundMeasure> PlayPracticeRound(const std::vector<eng::SceneDef>& scenes, const PracticeRound& round) {
  eng::HeadlessGame game(scenes, eng::HeadlessGame::Options{round.seed});
  if (round.onStart) round.onStart(game.world());
  game.Start(0);
  game.StepFrames(1);
  const int scene = SceneIndex(game.world(), round.scene);
  eng::Object* holder = game.world().FindRoot(names::kGlobalManager);
  GameManager* run = holder ? holder->GetComponent<GameManager>() : nullptr;
  std::optional<RoundMeasure> measure;
  if (scene > 0 && run) {
    holder->SetActive(true);
    run->NewPracticeGame(scene);
    game.prefs().SetInt(keys::Level(round.scene), round.level);
    eng::Input& input = game.input();
    const eng::World& world = game.world();
    // The watcher is told before the event is queued. The captured references stay valid because
    // frames are stepped only inside this function.
    AutoplayHands hands{[&input, &world, &round](int finger, FingerPhase phase, eng::Vec2 at) {
      if (round.onFinger) round.onFinger(world, phase, at);
      Press(input, finger, phase, at);
    }};
    const Autoplayer& player =
        Autoplayer::Start(game.world(), {.seed = round.seed, .human = round.limits}, std::move(hands));
    for (int frame = 0; frame < kRoundSeconds * eng::World::kStepsPerSecond && player.rounds().empty(); ++frame) {
      game.StepFrames(1);
    }
    if (!player.rounds().empty()) {
      measure = player.rounds().front();
      game.StepSeconds(round.secondsAfterResult);
    }
  }
  // An output given by the caller hears nothing of the game's end.
  game.world().SetAudioOut(nullptr);
  return measure;
}

// Takes a copy, so sorting leaves the caller's order alone. For 0.9, 0.4, 0.6, 0.5 the middle pair
// is 0.5 and 0.6, giving 0.55.
std::optional<double> Median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

std::vector<FairnessCell> MeasureFairness(const std::vector<eng::SceneDef>& scenes, int runs, HumanLimits limits) {
  std::vector<FairnessCell> cells;
  for (size_t s = 1; s < scenes.size(); ++s) {
    for (int level = 0; level < kLevels; ++level) {
      FairnessCell cell{scenes[s].name, level};
      std::vector<double> seconds;
      for (int play = 0; play < runs; ++play) {
        const auto measure =
            PlayPracticeRound(scenes, {scenes[s].name, level, kFirstSeed + static_cast<uint32_t>(play), limits});
        // Counted before the result is checked: a play without one lowers the share of wins but
        // adds no time to the median.
        ++cell.plays;
        if (!measure) continue;
        cell.wins += measure->won ? 1 : 0;
        if (measure->decisionSeconds) seconds.push_back(*measure->decisionSeconds);
      }
      cell.medianDecisionSeconds = Median(seconds);
      cells.push_back(cell);
    }
  }
  return cells;
}

// Cells must come grouped by scene and in level order, as MeasureFairness makes them; a cell's own
// level is not read here.
std::string FairnessTable(const std::vector<FairnessCell>& cells) {
  std::string table = "| mini-game |";
  std::string rule = "|---|";
  for (int level = 0; level < kLevels; ++level) {
    table += " level " + std::to_string(level) + " |";
    rule += "---|";
  }
  table += "\n" + rule + "\n";
  std::string scene;
  for (const FairnessCell& cell : cells) {
    if (cell.scene != scene) {
      if (!scene.empty()) table += "\n";
      scene = cell.scene;
      table += "| " + scene + " |";
    }
    table += " " + Cell(cell) + " |";
  }
  if (!scene.empty()) table += "\n";
  return table;
}

}  // namespace autoplay
