// The skin table, the equipped skin and ownership, as the store keeps them.
#include <gtest/gtest.h>

#include "game/menu/MenuHarness.h"
#include "platform/gfx/Sprite.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/PrefKeys.h"

namespace {

using menu_test::MenuHarness;

// A null sprite reads as "(none)", so a picture that is not set fails a comparison in plain words
// instead of stopping the test.
std::string PathOf(const SkinManager::SpriteRef& sprite) { return sprite ? sprite->path : "(none)"; }
// Builds the expected path without asking the skin table: Sprite(4, "body") gives
// "sprites/character/skin4_body.svg". A table row that points at the wrong picture therefore shows
// up.
std::string Sprite(int set, const char* part) {
  return "sprites/character/skin" + std::to_string(set) + "_" + part + ".svg";
}

struct SkinRowCase {
  int skinId;
  int spriteSet;  // profile, hands and thumb
  int bodySet;
  float afterGameHandFix;
  float doorsGameHandFix;
};

// GoogleTest finds PrintTo through the argument's namespace, so it has to stay beside SkinRowCase;
// without it a failed case would be printed as raw bytes.
void PrintTo(const SkinRowCase& c, std::ostream* os) { *os << "skin " << c.skinId; }

class SkinTableTest : public testing::TestWithParam<SkinRowCase> {};

TEST_P(SkinTableTest, EquipSkinFillsTheCurrentSetFromItsRow) {
  const SkinRowCase& c = GetParam();
  MenuHarness menu;
  menu.Start();
  SkinManager& skins = menu.skins();
  // No skin is bought first: equipping does not ask for ownership, so each row can be tried on a
  // fresh store.
  skins.EquipSkin(c.skinId);

  // The fallback is -1 because 0 is a real skin id; with 0 the row for skin 0 would pass even if
  // nothing had been stored.
  EXPECT_EQ(menu.game.prefs().GetInt(keys::ActiveSkin, -1), c.skinId);
  EXPECT_EQ(PathOf(skins.body), Sprite(c.bodySet, "body"));
  EXPECT_EQ(PathOf(skins.profile), Sprite(c.spriteSet, "profile"));
  EXPECT_EQ(PathOf(skins.profilePressed), Sprite(c.spriteSet, "profilePressed"));
  EXPECT_EQ(PathOf(skins.leftHand), Sprite(c.spriteSet, "leftHand"));
  EXPECT_EQ(PathOf(skins.rightHand), Sprite(c.spriteSet, "rightHand"));
  EXPECT_EQ(PathOf(skins.thumbHand), Sprite(c.spriteSet, "thumbHand"));
  EXPECT_EQ(skins.afterGameHandFix, c.afterGameHandFix);
  EXPECT_EQ(skins.doorsGameHandFix, c.doorsGameHandFix);
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinTableTest,
                         testing::Values(SkinRowCase{0, 0, 0, 0, 0}, SkinRowCase{1, 1, 1, 5, -34},
                                         SkinRowCase{4, 4, 4, 60, 60},
                                         // A body-only skin wears the default skin's hands and pictures.
                                         SkinRowCase{9, 0, 9, 0, 0}, SkinRowCase{15, 15, 15, 5, 7}));

class EquipOutsideTheTableTest : public testing::TestWithParam<int> {};

TEST_P(EquipOutsideTheTableTest, StoresTheIdKeepsTheSetAndStillDressesTheMenu) {
  MenuHarness menu;
  menu.Start();
  SkinManager& skins = menu.skins();
  // Skin 4 goes on first because its row differs from the default in sprites and in both hand
  // fixes (60 against 0). That way a set that was kept can be told from one that fell back to skin
  // 0.
  skins.EquipSkin(4);
  eng::Button& profile = *menu.menu().profileButtons.at(0);
  // With both pictures cleared, they can come back only if equipping the unknown id dresses the
  // menu again.
  profile.targetGraphic()->sprite = nullptr;
  profile.pressedSprite = nullptr;

  skins.EquipSkin(GetParam());
  EXPECT_EQ(menu.game.prefs().GetInt(keys::ActiveSkin, 0), GetParam());
  // Read back, the stored id is no skin: the default is worn, and the log says why.
  EXPECT_EQ(menu.skins().GetEquippedSkin(), 0);
  EXPECT_TRUE(menu.game.log().Contains("active_skin " + std::to_string(GetParam()) + " is not a skin"));
  // From here the stored id and the loaded set disagree: GetEquippedSkin answers 0 while the
  // sprites and fixes are still those of skin 4.
  EXPECT_EQ(PathOf(skins.body), Sprite(4, "body"));
  EXPECT_EQ(PathOf(skins.leftHand), Sprite(4, "leftHand"));
  EXPECT_EQ(skins.afterGameHandFix, 60);
  EXPECT_EQ(skins.doorsGameHandFix, 60);
  EXPECT_EQ(PathOf(profile.targetGraphic()->sprite), Sprite(4, "profile"));
  EXPECT_EQ(PathOf(profile.pressedSprite), Sprite(4, "profilePressed"));
}

INSTANTIATE_TEST_SUITE_P(Skins, EquipOutsideTheTableTest, testing::Values(17, -1));

TEST(SkinManagerTest, BeforeAnyEquipTheSetIsEmptyAndAnUnknownIdLeavesItSo) {
  MenuHarness menu;
  menu.Start();
  // A SkinManager of its own, as a scene without the menu would have it.
  eng::Object& holder = menu.world().CreateObject("Spare");
  SkinManager& spare = holder.AddComponent<SkinManager>();
  // The table is loaded by hand, so EquipSkin has rows to search and still finds none for 17. The
  // set then keeps its starting state, null sprites and zero fixes.
  spare.sets = SkinManager::LoadSkinSets();
  spare.EquipSkin(17);
  EXPECT_EQ(spare.body, nullptr);
  EXPECT_EQ(spare.profile, nullptr);
  EXPECT_EQ(spare.afterGameHandFix, 0);
}

TEST(SkinManagerTest, AFreshInstallWearsTheDefaultSkinAndOwnsOnlyIt) {
  MenuHarness menu;
  menu.Start();
  SkinManager& skins = menu.skins();
  EXPECT_EQ(skins.GetEquippedSkin(), 0);
  EXPECT_TRUE(skins.SkinOwned(0));
  for (int id = 1; id < SkinManager::kSkinCount; ++id) EXPECT_FALSE(skins.SkinOwned(id)) << id;
  // The menu dressed the current set when it started.
  EXPECT_EQ(PathOf(skins.body), Sprite(0, "body"));
  // The default skin is owned without a key in the store, so ownership has to be asked through
  // SkinOwned and not read from the store.
  EXPECT_FALSE(menu.game.prefs().HasKey(keys::Skin(0)));
}

TEST(SkinManagerTest, BuyingAndSellingFlipOwnershipAndSellingTheWornSkinPutsOnTheDefault) {
  MenuHarness menu({.before = [](eng::PrefStore& prefs) { prefs.SetInt(keys::ActiveSkin, 3); }});
  menu.Start();
  SkinManager& skins = menu.skins();
  // The second round buys from a stored 0 instead of a missing key, which shows that a sold skin
  // can be bought again.
  for (int round = 0; round < 2; ++round) {
    skins.BuySkin(4);
    EXPECT_TRUE(skins.SkinOwned(4));
    EXPECT_EQ(menu.game.prefs().GetInt(keys::Skin(4), -1), 1);
    skins.SellSkin(4);
    EXPECT_FALSE(skins.SkinOwned(4));
    // A sale writes 0 and keeps the key; a removed key would read as -1 here.
    EXPECT_EQ(menu.game.prefs().GetInt(keys::Skin(4), -1), 0);
    EXPECT_EQ(skins.GetEquippedSkin(), 3) << "another skin's sale leaves the worn one on";
  }
  skins.BuySkin(3);
  skins.SellSkin(3);
  EXPECT_FALSE(skins.SkinOwned(3));
  EXPECT_EQ(skins.GetEquippedSkin(), 0);
  EXPECT_EQ(menu.game.prefs().GetInt(keys::ActiveSkin, -1), 0);
  EXPECT_EQ(PathOf(skins.body), Sprite(0, "body"));
}

TEST(SkinManagerTest, OnlyAStoredOneCountsAsOwned) {
  MenuHarness menu({.before = [](eng::PrefStore& prefs) {
    // Both 2 and -1 would count as true in a plain truth test, so ownership has to compare with
    // exactly 1.
    prefs.SetInt(keys::Skin(3), 2);
    prefs.SetInt(keys::Skin(4), -1);
    prefs.SetInt(keys::Skin(5), 1);
  }});
  menu.Start();
  EXPECT_FALSE(menu.skins().SkinOwned(3));
  EXPECT_FALSE(menu.skins().SkinOwned(4));
  EXPECT_TRUE(menu.skins().SkinOwned(5));
}

TEST(SkinManagerTest, TheMenuDressesItsProfileButtonsInTheStoredSkinWhenItStarts) {
  // The id is stored before the menu starts and EquipSkin is not called here, so the pictures
  // below come from the start alone.
  MenuHarness menu({.before = [](eng::PrefStore& prefs) { prefs.SetInt(keys::ActiveSkin, 13); }});
  menu.Start();
  eng::Button& profile = *menu.menu().profileButtons.at(0);
  EXPECT_EQ(PathOf(profile.targetGraphic()->sprite), Sprite(13, "profile"));
  EXPECT_EQ(PathOf(profile.pressedSprite), Sprite(13, "profilePressed"));
  EXPECT_EQ(profile.disabledSprite, nullptr);
  EXPECT_EQ(PathOf(menu.skins().body), Sprite(13, "body"));
}

}  // namespace
