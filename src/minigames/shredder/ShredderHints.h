#pragma once
// The two rule pills over the desk. They are read while the pile waits out its start delay and fade
// away once swiping opens, because papers fly through where they stand and canvases draw above the
// world.
#include "platform/core/World.h"

class Shredder;

class ShredderHints : public eng::Component {
 public:
  static constexpr const char* kHide = "hide";

  eng::Ref<Shredder> game;

  void Update() override;

 private:
  bool delayStarted_ = false;
  bool hidden_ = false;
};
