/*
 * Creates the menu's service objects in the world given to the constructor, each under a name from
 * GameNames, and returns the object so that the caller can go on with it. The audio, wallet and
 * game-service objects get their components here, while the run controller, the ads and the toast
 * are left to free builder functions.
 */
#include "menu/MenuServiceBuilder.h"

#include "menu/AdsServiceBuilder.h"
#include "menu/SignInNotice.h"
#include "menu/Toast.h"
#include "names/GameNames.h"
#include "platform/audio/AudioSource.h"
#include "profile/Wallet.h"
#include "run/GameManager.h"
#include "services/AudioPlayer.h"
#include "services/GooglePlayServices.h"

eng::Object& MenuServiceBuilder::BuildRunController() const { return BuildGlobalManager(world_); }

eng::Object& MenuServiceBuilder::BuildAudioPlayer() const {
  eng::Object& audio = world_.CreateObject(names::kAudioPlayer);
  audio.AddComponent<eng::AudioSource>();
  audio.AddComponent<AudioPlayer>();
  return audio;
}

eng::Object& MenuServiceBuilder::BuildWalletService(const SkinSpriteSets& sets) const {
  eng::Object& walletService = world_.CreateObject(names::kWalletService);
  walletService.AddComponent<Wallet>();
  walletService.AddComponent<SkinManager>().sets = sets;
  return walletService;
}

eng::Object& MenuServiceBuilder::BuildGameService(eng::GameServiceClient* client) const {
  eng::Object& holder = world_.CreateObject(names::kGooglePlayServices);
  GooglePlayServices& services = holder.AddComponent<GooglePlayServices>();
  services.client = client;
  // The notice works on this wrapper, so it is built only once the client has been set.
  BuildSignInNotice(world_, services);
  return holder;
}

// The leading :: is needed: inside the class the plain name finds this method, which takes no
// world, and hides the free function.
eng::Object& MenuServiceBuilder::BuildAdsService(const MenuData& data) const { return ::BuildAdsService(world_, data); }

eng::Object& MenuServiceBuilder::BuildToast() const { return ::BuildToast(world_); }
