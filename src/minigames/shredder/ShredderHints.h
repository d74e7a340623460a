#pragma once
// The cues around the pile. The two rule pills are read while the pile waits out its start delay;
// when swiping opens they fade away (papers fly through where they stand, and canvases draw above
// the world), "Go!" pops up so the player knows swipes count now, and a count of the papers still
// on the pile takes their place once they have gone.
#include "platform/core/World.h"

class Shredder;

namespace eng {
class Text;
}

class ShredderHints : public eng::Component {
 public:
  static constexpr const char* kHide = "hide";
  static constexpr const char* kGo = "go";

  eng::Ref<Shredder> game;
  eng::Ref<eng::Object> rules;       // the two pills, with an animator for kHide
  eng::Ref<eng::Object> go;          // "Go!", with an animator for kGo
  eng::Ref<eng::Object> papersLeft;  // the count's pill, hidden until the rules have gone
  eng::Ref<eng::Text> papersLeftText;

  void Update() override;

 private:
  bool delayStarted_ = false;
  bool opened_ = false;
};
