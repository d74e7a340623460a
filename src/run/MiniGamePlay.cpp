/*
 * Applies a win to the level before building the record entry, so a game won at level 1 is
 * recorded with 2, and one won at 3 stays at 3.
 */
#include "run/MiniGamePlay.h"

#include <algorithm>

#include "platform/store/PrefStore.h"

namespace {
constexpr int kMaxDifficultyLevel = 3;
}

void MiniGamePlay::Log(bool win, float timeUsed, eng::PrefStore& prefs, GameData& record) {
  if (win) {
    difficultyLevel = std::min(difficultyLevel + 1, kMaxDifficultyLevel);
    prefs.SetInt(levelKey, difficultyLevel);
  }
  MiniGameData entry(gameName, timeLimit, difficultyLevel);
  entry.win = win;
  entry.timeUsed = FormatF2(timeUsed);
  record.miniGames.push_back(std::move(entry));
}
