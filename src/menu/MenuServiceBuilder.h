#pragma once
// Builds the six service objects the menu brings, for the menu scene and for the test builds that
// stand in for it:
//   /GlobalManager       the run controller with its screens, hidden until a run or practice starts
//   /AudioPlayer         the sound effects and the mute switch
//   /WalletService       the Wallet and the SkinManager with every skin's pictures
//   /GooglePlayServices  the game-service wrapper with its sign-in notice
//   /OvraAdsService      the ad wrapper with the house-ad client
//   /Toast               the cards that say what just happened (menu/Toast.h)
// Each keeps itself alive when it starts, and a copy that a later visit of the menu brings removes
// itself. Components update in the order they are made, so a builder of a scene calls these in the
// order its scene needs (the menu's panels hold the run controller, so it comes first there).
#include "menu/MenuData.h"
#include "platform/core/World.h"

namespace eng {
class GameServiceClient;
}

class MenuServiceBuilder {
 public:
  explicit MenuServiceBuilder(eng::World& world) : world_(world) {}

  eng::Object& BuildRunController() const;
  eng::Object& BuildAudioPlayer() const;
  // The SkinManager gets the sets; the menu equips the stored skin as it starts.
  eng::Object& BuildWalletService(const SkinSpriteSets& sets) const;
  // Without a client the wrapper talks to the world's game service.
  eng::Object& BuildGameService(eng::GameServiceClient* client = nullptr) const;
  eng::Object& BuildAdsService(const MenuData& data) const;
  eng::Object& BuildToast() const;

 private:
  eng::World& world_;
};
