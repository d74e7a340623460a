#include "minigames/common/PlayerCharacter.h"

#include <cmath>

#include "names/GameNames.h"
#include "minigames/common/SceneKit.h"
#include "platform/gfx/SpriteRenderer.h"
#include "run/MiniGame.h"

namespace {

constexpr eng::Vec2 kBodySize{360, 480};
// Arm ends in the body's SVG pixels, and the left hand's turn (counter-clockwise; the right one turns
// the other way) so the mittens hang down along the arms.
constexpr eng::Vec2 kLeftArmEnd{34, 372};
constexpr eng::Vec2 kRightArmEnd{326, 372};
constexpr float kHandTurn = 140;
// From a mitten's centre to its wrist, in units (wrist at the bottom of the 120-pixel sprite).
constexpr float kWristDrop = 0.52f;

eng::Vec3 HandCentre(eng::Vec2 armEnd, float turnDegrees, float z) {
  const eng::Vec2 anchor = SceneKit::SpriteRectCentre(kBodySize, armEnd.x, armEnd.y, 0, 0);
  // The wrist (0, -kWristDrop) turned with the hand must land on the arm's end.
  const float radians = turnDegrees * 3.14159265f / 180;
  const eng::Vec2 wrist{kWristDrop * std::sin(radians), -kWristDrop * std::cos(radians)};
  return {anchor.x - wrist.x, anchor.y - wrist.y, z};
}

}  // namespace

PlayerCharacter& PlayerCharacter::Build(SceneKit& kit, eng::Vec3 position, float scale, int sortingOrder) {
  eng::Object& root = kit.world().CreateObject(names::kPlayer);
  root.localPosition = position;
  root.localScale = {scale, scale, 1};
  auto& character = root.AddComponent<PlayerCharacter>();
  character.body = &kit.Sprite("Body", &root, "sprites/character/skin0_body.svg", {0, 0, 0}, 1, sortingOrder);
  // Hands go in front of the body.
  auto& left = kit.Sprite("LeftHand", &root, "sprites/character/skin0_leftHand.svg",
                          HandCentre(kLeftArmEnd, kHandTurn, -0.1f), 1, sortingOrder + 1);
  left.object().localRotation = kHandTurn;
  auto& right = kit.Sprite("RightHand", &root, "sprites/character/skin0_rightHand.svg",
                           HandCentre(kRightArmEnd, -kHandTurn, -0.1f), 1, sortingOrder + 1);
  right.object().localRotation = -kHandTurn;
  character.leftHand = &left;
  character.rightHand = &right;
  return character;
}

void PlayerCharacter::Start() { Dress(); }

void PlayerCharacter::Dress() {
  MiniGame::DressInEquippedSkin(world(), {.body = body, .leftHand = leftHand, .rightHand = rightHand},
                                "the character wears skin 0");
}
