#pragma once
// What the autoplayer has seen of its runs, counted on its own so the store can be checked against
// it: runs started and finished, each mini-game's plays and wins, the coins each finished run paid
// (its score over 100 points a coin) and the best score.
#include <map>
#include <string>
#include <vector>

namespace eng {
class PrefStore;
}

namespace autoplay {

class AutoplayTally {
 public:
  static constexpr int kPointsPerCoin = 100;

  // The store's counters of runs, coins and score, as its file holds them: what the runs really
  // left, whatever the store still keeps in memory unsaved.
  struct StoreCounters {
    int gameNumber = 0;
    int playedGamesTotal = 0;
    int coins = 0;
    int highScore = 0;

    static StoreCounters Read(eng::PrefStore& prefs);
  };
  struct Plays {
    int played = 0;
    int won = 0;
  };

  void RunStarted() { ++runsStarted_; }
  // thrown: lost on purpose to end a run that would not end (see AutoplayOptions::runLength); not
  // counted among the mini-games played.
  void Result(const std::string& miniGame, bool win, bool thrown = false);
  void RunOver(int score);

  int runsStarted() const { return runsStarted_; }
  int runsFinished() const { return runsFinished_; }
  int miniGames() const;
  int wins() const;
  int coinsPaid() const { return coinsPaid_; }
  int bestScore() const { return bestScore_; }
  int thrown() const { return thrown_; }
  const std::map<std::string, Plays>& byMiniGame() const { return byMiniGame_; }

  // The one summary line: runs, mini-games, wins, each mini-game's wins of plays and failures,
  // coins paid and the store's counters.
  std::string Summary(const StoreCounters& store) const;
  // Where the store does not hold what these runs must have left in it, given what it held before
  // them: one text per counter that disagrees; empty when all agree.
  std::vector<std::string> Disagreements(const StoreCounters& before, const StoreCounters& after) const;

 private:
  int runsStarted_ = 0;
  int runsFinished_ = 0;
  int coinsPaid_ = 0;
  int bestScore_ = 0;
  int thrown_ = 0;
  std::map<std::string, Plays> byMiniGame_;
};

}  // namespace autoplay
