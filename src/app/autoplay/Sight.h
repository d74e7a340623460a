#pragma once
// What the autoplayer sees of the screen and how it judges: where an object shows on the screen,
// whether a control is the topmost thing under a point, and whether this choice is made right.
//
// Skill is how often a choice is right: each choice (a paper, a page, a door, a slider, a tap) is
// right with probability `skill`, drawn once per thing and kept, so looking again at the same paper
// does not change the mind. The draws come from the autoplayer's own random source, never the
// game's, so a seeded game plays the same rounds whether or not it is watched.
//
// With a reaction time (the human-limited player, see Autoplayer.h) a thing can be acted on only
// that long after it was first looked at as a decision (Ready): a person needs a moment to read a
// new paper or notice a new face. With a spread that time is drawn afresh for each thing, as a
// person is quicker at one decision and slower at the next (ReactionSeconds). The first such look
// of a round is kept, for the time a decision had.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace eng {
class Button;
class Collider2D;
}  // namespace eng

namespace autoplay {

class Sight {
 public:
  Sight(eng::World& world, float skill, uint32_t seed);

  eng::World& world() const { return *world_; }
  float skill() const { return skill_; }
  void SetSkill(float skill) { skill_ = skill; }
  eng::Random& random() { return random_; }

  // Whether the choice about `thing` is the right one; drawn at the first question, then kept until
  // ForgetChoices.
  bool Right(const eng::Object* thing);
  // A fresh draw, for choices that are not about one thing (which person to tap next).
  bool RightNow();
  void ForgetChoices();

  // The reaction time (0: none), the frames a swipe takes (0: set by skill), and how widely the
  // reaction time varies (the sigma of its logarithm; 0: always the same), drawn from seed.
  void SetHumanLimits(double reactionSeconds, int swipeFrames, double reactionSpread = 0, uint32_t seed = 1);
  // One reaction time: lognormal around the median (which it is half the time above, half below),
  // its logarithm's draw kept within three sigma, so that no decision takes absurdly long or none is
  // quicker than a person is. u1 and u2 are uniform in (0, 1].
  static double ReactionSeconds(double median, double spread, double u1, double u2);
  int swipeFrames() const { return swipeFrames_; }
  // Whether a decision about `thing`, possible now, may be acted on: the reaction time has passed
  // since it was first asked about (at once without one). Every call counts as a decision seen.
  bool Ready(const eng::Object* thing);
  // The frame of the round's first decision seen; -1 before one.
  int64_t firstDecisionFrame() const { return firstDecisionFrame_; }

  // Design pixels (origin bottom left) of a world point through the main camera.
  std::optional<eng::Vec2> ScreenPoint(eng::Vec3 worldPoint) const;
  // The on-screen centre of a 2D collider's shape.
  std::optional<eng::Vec2> ScreenPoint(const eng::Collider2D& collider) const;
  // Inside the screen by at least margin pixels.
  static bool OnScreen(eng::Vec2 point, float margin = 0);

  // Whether a press at `at` lands on target or on a part of it: nothing drawn above covers it there.
  bool Reaches(eng::Vec2 at, const eng::Object& target) const;
  // The button's on-screen centre when a press there would reach it: shown, interactable, and the
  // topmost UI under its centre (no pop-up or backdrop covers it).
  std::optional<eng::Vec2> Pressable(const eng::Button& button) const;
  // The topmost pressable button reading label (its own label or a text under it), if any.
  std::optional<eng::Vec2> ButtonLabelled(std::string_view label) const;

  // The first shown object of that name in the loaded scene, depth first.
  eng::Object* FindInScene(std::string_view name) const;

 private:
  eng::World* world_;
  float skill_;
  eng::Random random_;
  std::vector<std::pair<eng::Ref<const eng::Object>, bool>> choices_;
  double reactionSeconds_ = 0;
  double reactionSpread_ = 0;
  eng::Random reactions_;
  int swipeFrames_ = 0;
  std::vector<std::pair<eng::Ref<const eng::Object>, int64_t>> seen_;  // the frame it may be acted on
  int64_t firstDecisionFrame_ = -1;
};

}  // namespace autoplay
