#pragma once
// The fixture of the Prevent the spread tests: one practice round of the real scene, with helpers
// that place, tap and count its people.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MiniGameRun.h"
#include "minigames/prevent_spread/PreventSpread.h"
#include "minigames/prevent_spread/PreventSpreadPerson.h"
#include "minigames/prevent_spread/PreventSpreadScene.h"
#include "platform/gfx/Camera.h"
#include "services/AudioPlayer.h"

namespace minigame_test {

inline constexpr const char* kWon = "You won the minigame!";
inline constexpr const char* kFailed = "You failed the minigame!";

inline std::vector<PreventSpreadPerson*> People(const PreventSpread& game, bool badGuys) {
  std::vector<PreventSpreadPerson*> found;
  for (const auto& ref : game.persons) {
    if (ref && ref->isBadGuy == badGuys) found.push_back(ref.get());
  }
  return found;
}

class PreventSpreadTest : public ::testing::Test {
 protected:
  MiniGameRun run{"PreventSpread", BuildPreventSpreadScene};

  PreventSpread* Start(int level) { return run.StartPracticeAtLevel<PreventSpread>(level); }

  AudioPlayer& audio() { return *run.game.world().FindComponent<AudioPlayer>("/AudioPlayer"); }
  int Heard(const eng::AudioClip& clip) { return run.game.sounds().Count(clip); }

  eng::Vec2 ScreenOf(const PreventSpreadPerson& person) {
    return eng::Camera::main(run.game.world())->WorldToScreenPoint(person.object().position()).xy();
  }

  // Moves the person to the first free spot of the square (nobody else within reach of a finger),
  // so a tap there can only mean this person.
  void PlaceAlone(PreventSpread& game, PreventSpreadPerson& person) {
    for (float y = -4.0f; y <= 2.5f; y += 1.0f) {
      for (float x = -8.0f; x <= 8.0f; x += 1.0f) {
        const bool free = std::none_of(game.persons.begin(), game.persons.end(), [&](const auto& other) {
          return other && other.get() != &person && (other->object().position().xy() - eng::Vec2{x, y}).Length() < 1.8f;
        });
        if (free) {
          person.object().localPosition = {x, y, person.object().localPosition.z};
          return;
        }
      }
    }
    FAIL() << "no free spot on the square";
  }

  // A finger down on the person in the next frame (which that frame handles), up in the one after.
  void TapOn(PreventSpread& game, PreventSpreadPerson& person) {
    PlaceAlone(game, person);
    const eng::Vec2 at = ScreenOf(person);
    run.game.TouchDown(at);
    run.game.StepFrames(1);
    run.game.TouchUp(at);
    run.game.StepFrames(1);
  }

  // Adds people through the controller's own operations until the screen holds this many of each.
  void Populate(PreventSpread& game, size_t badGuys, size_t goodGuys) {
    while (People(game, true).size() < badGuys) game.SpawnEnemyNoLimit();
    while (People(game, false).size() < goodGuys) {
      const auto good = People(game, false);
      const bool two = goodGuys - good.size() >= 2 || good.empty();
      game.Spread(two ? *People(game, true).front() : *good.front());
    }
    ASSERT_EQ(People(game, true).size(), badGuys);
    ASSERT_EQ(People(game, false).size(), goodGuys);
  }

  // Steps until the clock has this much used, nobody passing the story on meanwhile (left alone the
  // square would crowd and the round be lost before the end of the clock).
  void StepToClock(PreventSpread& game, float used) {
    ASSERT_GE(run.StepUntil(
                  [&] {
                    for (const auto& person : game.persons) {
                      if (person) person->progress = PreventSpreadPerson::kStartProgress;
                    }
                    return run.manager()->timeUsed >= used;
                  },
                  600),
              0);
  }

  // Steps until the first bad guys have passed the story on (about 190 frames in).
  void StepToFirstSpread(PreventSpread& game) {
    ASSERT_GE(run.StepUntil([&] { return !People(game, false).empty(); }, 400), 0);
  }
};

}  // namespace minigame_test
