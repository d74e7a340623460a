/*
 * Connects the command line to the autoplay code. ParseAutoplaySkill reads the skill,
 * StartAutoplay gives the autoplayer hands that turn its finger phases into injected input, and
 * PrintFairness measures the game's scenes and prints the table. The three share no state.
 */
#include "app/AutoplayLaunch.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <memory>

#include "app/Scenes.h"
#include "app/autoplay/Fairness.h"
#include "platform/sdl/InputInjector.h"

std::optional<float> ParseAutoplaySkill(const std::string& text) {
  if (text.empty()) return 1.0f;
  float skill = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), skill);
  // Comparing end refuses trailing text such as 0.5x. from_chars also accepts nan, which is
  // neither below 0 nor above 1, so only isfinite stops it.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(skill) || skill < 0 || skill > 1) {
    return std::nullopt;
  }
  return skill;
}

autoplay::Autoplayer& StartAutoplay(eng::World& world, const eng::Display& display, autoplay::AutoplayOptions options) {
  auto injector = std::make_shared<eng::InputInjector>(display);
  autoplay::AutoplayHands hands;
  // Captures the shared pointer by value, so the injector lives on with the callback after this
  // function returns.
  hands.finger = [injector](int finger, autoplay::FingerPhase phase, eng::Vec2 at) {
    using Phase = eng::InputInjector::Phase;
    injector->Finger(finger,
                     phase == autoplay::FingerPhase::Down ? Phase::Down
                     : phase == autoplay::FingerPhase::Up ? Phase::Up
                                                          : Phase::Move,
                     at);
  };
  return autoplay::Autoplayer::Start(world, options, std::move(hands));
}

int PrintFairness(std::optional<int> runs) {
  constexpr int kDefaultRuns = 20;
  const int plays = runs.value_or(kDefaultRuns);
  std::cout << "How often a quick player wins each level (" << plays
            << " plays each; the time a decision had, median):\n\n"
            << autoplay::FairnessTable(autoplay::MeasureFairness(GameScenes(), plays)) << std::flush;
  return 0;
}
