#pragma once
// One person of Prevent the spread: a bad guy (a source of the rumour) or a good guy who heard it
// from someone. Its ring fills by itself; the controller on /LocalManager walks every person each
// frame, raises progress by speed, has a full ring passed on (Spread) and a drained one removed.
//
// What the template provides: on the root, this component, the SpriteRenderer of the look, the 2D
// collider that taps hit (the "Click" message goes to the object hit) and an animator with the flag
// "isBadGuy" and the trigger "click"; under it the hint ring and text, the ring's fill and the line
// to the person this one heard the story from.
#include "platform/core/World.h"

class AudioPlayer;

namespace eng {
class LineRenderer;
class SpriteFill;
}  // namespace eng

class PreventSpreadPerson : public eng::Component {
 public:
  // Animation parameters.
  static constexpr const char* kIsBadGuy = "isBadGuy";
  static constexpr const char* kClickTrigger = "click";

  // A ring below this leaves the screen; a fresh ring and one that has just passed the story on
  // start here.
  static constexpr float kStartProgress = 0.05f;
  static constexpr float kClickDrain = 0.1f;

  float progress = kStartProgress;
  float speed = 0.0035f;
  bool isBadGuy = false;
  eng::Ref<PreventSpreadPerson> linkedParent;
  eng::Ref<eng::Object> tutorialRing;
  eng::Ref<eng::Object> tutorialText;
  eng::Ref<eng::SpriteFill> fill;
  eng::Ref<eng::LineRenderer> line;
  eng::Ref<AudioPlayer> ap;

  // Sends "Spread" with this person to /LocalManager.
  void Spread();
  // The receiver of "Click": a punch, a little less of the ring, the "click" clip.
  void Click();
  void ShowTutorial(bool showTutorial);
  // Puts progress on the ring and runs the line to the parent's, or shrinks it to a point once the
  // parent is gone. The controller's crowd pass calls this for everyone every frame.
  void ShowProgress();

  void Awake() override;
  void Start() override;
};
