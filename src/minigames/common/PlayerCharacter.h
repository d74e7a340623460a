#pragma once
// The player's character standing in a mini-game scene, at /Player: a bucket-headed body with a mitten
// at each arm's end. Before its first frame it puts on the equipped skin from the current set of the
// SkinManager on /WalletService; without that object, or for a part the set does not fill, it keeps
// skin 0, which the builder puts on.
#include "platform/core/World.h"

namespace eng {
class SpriteRenderer;
}
class SceneKit;

class PlayerCharacter : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> body;
  eng::Ref<eng::SpriteRenderer> leftHand;
  eng::Ref<eng::SpriteRenderer> rightHand;

  // Builds /Player in the scene: body at position (world units), hands at the arm ends.
  static PlayerCharacter& Build(SceneKit& kit, eng::Vec3 position, float scale, int sortingOrder);

  void Start() override;
  void Dress();
};
