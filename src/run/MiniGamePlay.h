#pragma once
// What the run controller remembers of the mini-game that registered last: its name, time limit,
// level and level key. A report or a quit can still arrive after that mini-game's scene is gone, and
// it is then logged against this copy, by the same rule the live mini-game uses.
#include <string>

#include "run/GameData.h"

namespace eng {
class PrefStore;
}

struct MiniGamePlay {
  std::string gameName;
  float timeLimit = 0;
  int difficultyLevel = 0;
  std::string levelKey;  // "<scene>_level" of the scene the mini-game came from

  // A win raises the level (at most 3) and stores it; either way one entry goes into the record,
  // with the clock time in two decimals.
  void Log(bool win, float timeUsed, eng::PrefStore& prefs, GameData& record);
};
