/*
 * Keeps skin ownership and the equipped id in the preference store, and copies the equipped skin's
 * sprites and offsets into the public fields that screens read. EquipSkin looks the id up in the
 * table and takes the sprites from sets, so sets has to be filled before the first call. Selling
 * goes through EquipSkin as well, so listeners of skinChanged hear of a forced change too.
 */
#include "profile/SkinManager.h"

#include "names/GameNames.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/store/PrefStore.h"
#include "profile/PrefKeys.h"

namespace {

// Skins 7..12 are body-only designs that wear the default skin's hands and profile pictures.
constexpr std::array<SkinManager::SkinRow, SkinManager::kSkinCount> kSkinTable{{
    {0, 0, 0, 0},
    {1, 1, 5, -34},
    {2, 2, 40, 40},
    {3, 3, 28, 28},
    {4, 4, 60, 60},
    {5, 5, 5, -34},
    {6, 6, 5, -34},
    {0, 7, 0, 0},
    {0, 8, 0, 0},
    {0, 9, 0, 0},
    {0, 10, 0, 0},
    {0, 11, 0, 0},
    {0, 12, 0, 0},
    {13, 13, 0, 0},
    {14, 14, 0, 0},
    {15, 15, 5, 7},
    {16, 16, 0, 0},
}};

// Has to agree with the table: a skin without a full set needs a spriteSet that has one, or
// equipping it would clear the hands and profile pictures.
bool HasFullSet(int skinId) { return skinId < 7 || skinId > 12; }

}  // namespace

const SkinManager::SkinRow* SkinManager::Row(int skinId) {
  if (skinId < 0 || skinId >= kSkinCount) return nullptr;
  return &kSkinTable[static_cast<size_t>(skinId)];
}

void SkinManager::EquipSkin(int skinId) {
  world().prefs().SetInt(keys::ActiveSkin, skinId);
  // For skin 7 the row is {0, 7, 0, 0}: profile and hands come from set 0, the body from set 7.
  if (const SkinRow* row = Row(skinId)) {
    const SkinSprites& set = sets[static_cast<size_t>(row->spriteSet)];
    profile = set.profile;
    profilePressed = set.profilePressed;
    body = sets[static_cast<size_t>(row->bodySet)].body;
    leftHand = set.leftHand;
    rightHand = set.rightHand;
    thumbHand = set.thumbHand;
    afterGameHandFix = row->afterGameHandFix;
    doorsGameHandFix = row->doorsGameHandFix;
  }
  skinChanged.Emit();
}

int SkinManager::GetEquippedSkin() {
  const int id = world().prefs().GetInt(keys::ActiveSkin, 0);
  if (Row(id)) return id;
  // Only an edit from outside stores such an id; the shop would scroll past its last entry. Said once:
  // every shop entry asks twice a second.
  if (reportedOddSkin_ != id) {
    eng::Log::Warning("active_skin " + std::to_string(id) + " is not a skin; the default skin is worn");
    reportedOddSkin_ = id;
  }
  // The odd id stays in the store; it is read as 0 until something equips another skin.
  return 0;
}

bool SkinManager::SkinOwned(int skinID) {
  // Skin 0 is owned without a store entry, so there is a skin to fall back on even after
  // SellSkin(0).
  if (skinID == 0) return true;
  return world().prefs().GetInt(keys::Skin(skinID), 0) == 1;
}

void SkinManager::BuySkin(int skinID) { world().prefs().SetInt(keys::Skin(skinID), 1); }

void SkinManager::SellSkin(int skinID) {
  eng::PrefStore& prefs = world().prefs();
  // The transaction joins the lost ownership and the change of skin, so the store can't end up
  // with one and not the other.
  prefs.Transaction([&] {
    prefs.SetInt(keys::Skin(skinID), 0);
    // A sold skin cannot stay on: that would be wearing it for the difference in price.
    if (skinID != 0 && skinID == GetEquippedSkin()) EquipSkin(0);
  });
}

std::array<SkinManager::SkinSprites, SkinManager::kSkinCount> SkinManager::LoadSkinSets() {
  std::array<SkinSprites, kSkinCount> sets;
  for (int id = 0; id < kSkinCount; ++id) {
    const std::string base = "sprites/character/skin" + std::to_string(id) + "_";
    SkinSprites& set = sets[static_cast<size_t>(id)];
    set.body = eng::Sprite::Load(base + "body.svg");
    // Body-only skins keep null for the other five sprites; their table rows never read them.
    if (!HasFullSet(id)) continue;
    set.profile = eng::Sprite::Load(base + "profile.svg");
    set.profilePressed = eng::Sprite::Load(base + "profilePressed.svg");
    set.leftHand = eng::Sprite::Load(base + "leftHand.svg");
    set.rightHand = eng::Sprite::Load(base + "rightHand.svg");
    set.thumbHand = eng::Sprite::Load(base + "thumbHand.svg");
  }
  return sets;
}
