#pragma once
// Owned and equipped skins, and the sprite set of the equipped skin that every screen drawing the
// player's character reads. On /WalletService beside the wallet, and lives exactly as long.
//
// Ownership and the equipped id live only in the store ("skin_N", "active_skin"); the current set
// lives in memory and is rebuilt by the menu from "active_skin" every time it starts.
#include <array>
#include <memory>
#include <optional>

#include "platform/core/Signal.h"
#include "platform/core/World.h"

namespace eng {
class Sprite;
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

  // One row of the skin table: which numbered set gives the sprites and the two offsets.
  struct SkinRow {
    int spriteSet;  // the set for profile, hands and thumb
    int bodySet;    // the set for the body
    float afterGameHandFix;
    float doorsGameHandFix;
  };
  // The row of an id in 0..16; nullptr outside.
  static const SkinRow* Row(int skinId);

  // Told after every EquipSkin (the menu's profile pictures listen).
  eng::Signal<> skinChanged;

  // Stores the id whatever it is; an id outside 0..16 keeps the previous sprites and offsets.
  void EquipSkin(int skinId);
  // The stored id; one outside 0..16 (possible only by an edit from outside) reads as 0, logged.
  int GetEquippedSkin();
  bool SkinOwned(int skinID);
  // Neither pays nor charges: the shop does that. Selling the worn skin puts on skin 0, in the same
  // change as the sale.
  void BuySkin(int skinID);
  void SellSkin(int skinID);

  // Every numbered set from content/sprites/character/skinN_*.svg.
  static std::array<SkinSprites, kSkinCount> LoadSkinSets();
  // Fills sets from those files.
  void LoadSkinSprites() { sets = LoadSkinSets(); }

 private:
  std::optional<int> reportedOddSkin_;  // the stored id outside the table that was last logged
};
