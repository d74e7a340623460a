#pragma once
// Compare URLs: the player's character stands before two doors, each with the web address of a news
// site on its plate. One is the genuine address of a well-known outlet, the other a look-alike of it.
// Tapping a door chooses it: the clock stops, the character walks through, and behind a look-alike an
// enemy shows itself and both rooms turn red. The result follows 3 s after the choice; running out of
// time before choosing loses at once.
//
// What the scene provides: two door objects with 2D colliders named "door-left" and "door-right";
// the two address plates (buttons, index 0 over the left door), each with its text label on its first
// child; the character at /Player with an animator for "left", "right" and "genuine"; the enemy's
// animator for "active"; the two rooms seen through the doors; and the character's body and hands.
#include <array>
#include <string>
#include <vector>

#include "minigames/compare_urls/AddressTable.h"
#include "platform/ui/ChoiceCursor.h"
#include "run/MiniGame.h"

namespace eng {
class Animator;
class Button;
class SpriteRenderer;
class Text;
}  // namespace eng

class CompareURLs : public MiniGame {
 public:
  // Names the scene's objects and clips must carry.
  static constexpr const char* kDoorLeft = "door-left";
  static constexpr const char* kDoorRight = "door-right";
  static constexpr const char* kLeft = "left";
  static constexpr const char* kRight = "right";
  static constexpr const char* kActive = "active";
  // Fired on the character after choosing the genuine address, so a right choice shows a tick.
  static constexpr const char* kGenuine = "genuine";
  // Loss reason, a key of the teaching file.
  static constexpr const char* kLookAlike = "lookAlike";

  // Play state and scene data, in the order of the design.
  std::string rightAnswer;
  std::array<eng::Ref<eng::Button>, 2> buttons;
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::Animator> enemyAnimator;
  bool playerInput = false;
  eng::Ref<eng::SpriteRenderer> room1;
  eng::Ref<eng::SpriteRenderer> room2;
  eng::Ref<eng::SpriteRenderer> body;
  eng::Ref<eng::SpriteRenderer> leftHand;
  eng::Ref<eng::SpriteRenderer> rightHand;
  std::vector<compare_urls::AddressRow> links;

  void SetDifficulty() override;
  void SetSkin() override;
  void Init() override;
  void UpdateGame() override;

  // The player chooses a door: 0 the left one, 1 the right one. Only the first choice counts.
  void ClickRoom(int button);

  void Win() override;
  void Fail() override;
  // "genuine" and "lookAlike": the two plates' addresses.
  Teaching::Fields AnswerFields() const override;

  // The address shown on a plate (without its markup); empty for a plate that is missing.
  std::string PlateAddress(int button) const;
  // What a plate's label holds for an address: the shared scheme and prefix in a quieter colour,
  // so the eye goes to the name.
  static std::string PlateText(const std::string& address);

 private:
  // Keys: left and right pick a door, Space or Enter opens it; the switch scans the two doors.
  void PlayByKeys();
  eng::ChoiceCursor keys_;
  void PickDoorAt(eng::Vec2 screen);
  void SetPlate(int button, const std::string& address);
  void AchievementLocksmith();
  void HidePlayer();
  eng::Routine WaitAnimation(int button);

  bool choseLookAlike_ = false;
};
