#pragma once
// How fair each level is: the human-limited player (Autoplayer.h) plays every mini-game at every
// level a number of times, each round a practice round in a fresh game off screen (its own
// temporary store, seeded by the play's number), and the table says, per mini-game and level, how
// many of those plays it won and the median time a decision had.
//
//   newsproof --fairness [--runs N]      prints FairnessTable(MeasureFairness(...)) and quits
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/Autoplayer.h"
#include "platform/core/World.h"

namespace autoplay {

struct PracticeRound {
  std::string scene;
  int level = 0;
  uint32_t seed = 1;
  HumanLimits limits;
  // Called once the game is made, before its first frame (to give it another sound output, say: the
  // game's own recording output is put back before the game is gone).
  std::function<void(eng::World&)> onStart;
  // After the result, so its sound is heard too.
  double secondsAfterResult = 0;
  // Told of every finger event as it goes out, for watching the hand.
  std::function<void(const eng::World&, FingerPhase, eng::Vec2)> onFinger;
};

// Plays one practice round with the human-limited player; nothing when the scene is not in the
// list or the round gave no result within a game minute.
std::optional<RoundMeasure> PlayPracticeRound(const std::vector<eng::SceneDef>& scenes, const PracticeRound& round);

struct FairnessCell {
  std::string scene;
  int level = 0;
  int wins = 0;
  int plays = 0;
  std::optional<double> medianDecisionSeconds;
};

// Every mini-game of the list (every scene but the menu, scene 0) at levels 0 to 3, runs times each.
std::vector<FairnessCell> MeasureFairness(const std::vector<eng::SceneDef>& scenes, int runs, HumanLimits limits = {});

// The median; nothing for no values.
std::optional<double> Median(std::vector<double> values);

// A Markdown table: one row per mini-game, one column per level, each cell "wins/plays, seconds".
std::string FairnessTable(const std::vector<FairnessCell>& cells);

}  // namespace autoplay
