#pragma once
// Owned and equipped skins, and the sprite set of the equipped skin that every screen drawing the
// player's character reads. On /WalletService beside the wallet.
#include <array>
#include <memory>

#include "platform/core/World.h"

namespace eng {
struct Sprite;
}

class SkinManager : public eng::Component {
 public:
  using SpriteRef = std::shared_ptr<const eng::Sprite>;
  static constexpr int kSkinCount = 17;

  // The current set, written only by EquipSkin.
  SpriteRef profile, profilePressed, body, leftHand, rightHand, thumbHand;
  float afterGameHandFix = 0;
  float doorsGameHandFix = 0;

  // The numbered sets, supplied by the scene (skins 7..12 carry only a body).
  struct SkinSprites {
    SpriteRef profile, profilePressed, body, leftHand, rightHand, thumbHand;
  };
  std::array<SkinSprites, kSkinCount> sets;

  void EquipSkin(int skinId);
  int GetEquippedSkin();
  bool SkinOwned(int skinID);
  void BuySkin(int skinID);
  void SellSkin(int skinID);
};
