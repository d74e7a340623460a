/*
 * Adds up the results and run ends it is told of, and works out from them what the store's
 * counters should have become. Summary prints the counts next to the store's values; Disagreements
 * compares them with one reading from before the runs and one from after.
 */
#include "app/autoplay/AutoplayTally.h"

#include <algorithm>

#include "platform/store/PrefStore.h"
#include "profile/PrefKeys.h"

namespace autoplay {

AutoplayTally::StoreCounters AutoplayTally::StoreCounters::Read(eng::PrefStore& prefs) {
  return {prefs.SavedInt(keys::GameNumber, 0), prefs.SavedInt(keys::PlayedGamesTotal, 0),
          prefs.SavedInt(keys::Coins, 0), prefs.SavedInt(keys::HighScore, 0)};
}

// A thrown result goes into its own count and leaves the mini-game's plays and wins untouched,
// even if it was a win.
void AutoplayTally::Result(const std::string& miniGame, bool win, bool thrown) {
  if (thrown) {
    ++thrown_;
    return;
  }
  Plays& plays = byMiniGame_[miniGame];
  ++plays.played;
  if (win) ++plays.won;
}

void AutoplayTally::RunOver(int score) {
  ++runsFinished_;
  // Divided run by run, because the remainder of one run does not carry into the next: scores of
  // 250 and 170 give 2 + 1 = 3 coins, not the 4 of their sum.
  coinsPaid_ += score / kPointsPerCoin;
  bestScore_ = std::max(bestScore_, score);
}

int AutoplayTally::miniGames() const {
  int total = 0;
  for (const auto& [name, plays] : byMiniGame_) total += plays.played;
  return total;
}

int AutoplayTally::wins() const {
  int total = 0;
  for (const auto& [name, plays] : byMiniGame_) total += plays.won;
  return total;
}

std::string AutoplayTally::Summary(const StoreCounters& store) const {
  std::string line = "Autoplay summary: " + std::to_string(runsFinished_) + " runs (" + std::to_string(runsStarted_) +
                     " started), " + std::to_string(miniGames()) + " mini-games, " + std::to_string(wins()) +
                     " wins; won/played (failed):";
  bool first = true;
  for (const auto& [name, plays] : byMiniGame_) {
    // Five plays with three wins read as "3/5 (2)".
    line += std::string(first ? " " : ", ") + name + " " + std::to_string(plays.won) + "/" +
            std::to_string(plays.played) + " (" + std::to_string(plays.played - plays.won) + ")";
    first = false;
  }
  if (first) line += " none";
  if (thrown_ > 0) line += "; " + std::to_string(thrown_) + " more lost on purpose to end long runs";
  line += "; coins paid " + std::to_string(coinsPaid_) + ", best score " + std::to_string(bestScore_) +
          "; store: gameNumber " + std::to_string(store.gameNumber) + ", played_games_total " +
          std::to_string(store.playedGamesTotal) + ", coins " + std::to_string(store.coins) + ", high_score " +
          std::to_string(store.highScore);
  return line;
}

std::vector<std::string> AutoplayTally::Disagreements(const StoreCounters& before, const StoreCounters& after) const {
  std::vector<std::string> found;
  auto expect = [&](const char* key, int stored, int wanted) {
    if (stored != wanted) {
      found.push_back(std::string(key) + " is " + std::to_string(stored) + ", expected " + std::to_string(wanted));
    }
  };
  // Started runs move gameNumber and finished runs the total, so a run cut short raises only the
  // first.
  expect("gameNumber", after.gameNumber, before.gameNumber + runsStarted_);
  expect("played_games_total", after.playedGamesTotal, before.playedGamesTotal + runsFinished_);
  expect("coins", after.coins, before.coins + coinsPaid_);
  // A best score below the old record changes nothing: 900 before and 700 now still expects 900.
  expect("high_score", after.highScore, std::max(before.highScore, bestScore_));
  return found;
}

}  // namespace autoplay
