#pragma once
// A mini-game controller for run tests. It plays nothing: it reports when a test tells it to, at
// once or after a delay (as the real mini-games do after their closing animation), and counts the
// calls the run makes on it.
#include <string>

#include "run/MiniGame.h"

namespace test {

class TestMiniGame : public MiniGame {
 public:
  // Tells plays apart: a new scene's controller may well reuse the old one's address.
  const int serial = ++created;
  static inline int created = 0;

  int initCalls = 0;
  int timeUpCalls = 0;

  void Init() override { ++initCalls; }
  void TimeUp() override {
    ++timeUpCalls;
    MiniGame::TimeUp();
  }

  void SetGameInfo(std::string text) { gameInfo = std::move(text); }
  float infoDuration() const { return gameInfoDuration; }

  // Reports later in game time, through the same operations as at once.
  void WinAfter(double seconds) {
    Invoke([this] { Win(); }, seconds);
  }
  void FailAfter(double seconds) {
    Invoke([this] { Fail(); }, seconds);
  }
};

}  // namespace test
