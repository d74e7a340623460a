/*
 * Passes the menu's advert requests to the ad client and turns the client's notifications into
 * coins, a toast and an achievement step. Start either hands over to the surviving wrapper and
 * destroys this copy, or registers this one as listener and initializes the client. From then on
 * the callbacks drive two flags: ready stays true once set, while rewardedAvailable falls when a
 * rewarded advert is shown and rises at the next ready notification. The kind of the last request,
 * kept in rewarded, decides whether a finished advert pays.
 */
#include "services/AdsInit.h"

#include "names/GameNames.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "profile/PrefKeys.h"
#include "services/GPGSIds.h"
#include "services/GooglePlayServices.h"
#include "platform/i18n/Marks.h"

eng::Ref<AdsInit> AdsInit::AdsInstance;

AdsInit::AdsInit() {
  Receive(names::kRewardedAd, [this] { RewardedAd(); });
}

void AdsInit::Configure(std::string adGameId, bool adTestMode) {
  gameId = std::move(adGameId);
  testMode = adTestMode;
}

// ---- before the first frame -----------------------------------------------------------------------

void AdsInit::Start() {
  // The extra copy returns before it registers, so its listening_ stays false and its OnDestroy
  // removes nothing from the client.
  if (AdsInstance && AdsInstance.get() != this) {
    AdsInstance->MenuArrived();
    world().Destroy(&object());
    return;
  }
  world().DontDestroyOnLoad(object());
  AdsInstance = this;
  if (!client) {
    eng::Log::Warning("No ad client: adverts stay off");
    return;
  }
  // Listening comes before Initialize, so a notification sent during that call already has a
  // receiver.
  client->AddListener(*this);
  listening_ = true;
  client->Initialize(gameId, testMode);
}

void AdsInit::OnDestroy() {
  if (client && listening_) client->RemoveListener(*this);
  listening_ = false;
}

// Runs on the survivor. Ad leaves rewardedAvailable alone, so the new menu gets the state left by
// the last ready notification or rewarded request.
void AdsInit::MenuArrived() {
  Ad();
  TellMenu(rewardedAvailable);
}

// ---- the two kinds of advert ----------------------------------------------------------------------

void AdsInit::Ad() {
  // Cleared even when nothing shows, so an interstitial that finishes later pays no coins.
  rewarded = false;
  // The AdsDisabled preference stops interstitials only; RewardedAd does not consult it.
  if (!ready || world().prefs().GetInt(keys::AdsDisabled, 0) == 1) return;
  // A draw of 0.75 shows the advert; 0.3 does not.
  if (world().random().Range(0.0f, 1.0f) > kInterstitialDraw) client->Show(kInterstitialPlacement);
}

void AdsInit::RewardedAd() {
  rewarded = true;
  if (!ready) {
    eng::Log::Warning("Ads not ready yet!");
    return;
  }
  // The buttons go off before Show, so a ready notification that arrives during the call has the
  // last word.
  rewardedAvailable = false;
  TellMenu(false);
  client->Show(kRewardedPlacement);
}

// ---- what the client tells --------------------------------------------------------------------------

void AdsInit::OnAdReady(const std::string& /*placementId*/) {
  ready = true;
  rewardedAvailable = true;
  TellMenu(true);
}

void AdsInit::OnAdError(const std::string& message) {
  eng::Log::Error(message);
  // Only errors before the first ready notification are kept, a later one replacing the earlier.
  if (!ready) startError_ = message;
}

void AdsInit::OnAdStarted(const std::string& /*placementId*/) {}

void AdsInit::OnAdFinished(const std::string& /*placementId*/, eng::AdResult result) {
  switch (result) {
    case eng::AdResult::Failed:
      eng::Log::Warning("The ad did not finish due to an error.");
      return;
    case eng::AdResult::Skipped:
      eng::Log::Info("Ad skipped, no reward");
      return;
    case eng::AdResult::Finished:
      // The flag alone decides: the placement the client names is not looked at.
      if (rewarded) {
        world().SendMessage(world().Find(names::kWalletServicePath), names::kAddCoins, kRewardCoins);
        world().SendMessage(world().Find(names::kToastPath), names::kToastCoins,
                            eng::i18n::TrPlural(NP_("Thanks for watching: +%d coin", "Thanks for watching: +%d coins"), kRewardCoins).Shown());
      }
      CountThanksStep();
      return;
  }
}

void AdsInit::TellMenu(bool available) {
  world().SendMessage(world().Find(names::kMainMenuCanvasPath), names::kRewardedAdAvailable, available);
}

void AdsInit::CountThanksStep() {
  auto* services = world().FindComponent<GooglePlayServices>(names::kGooglePlayServicesPath);
  if (!services) {
    eng::Log::Info("No /GooglePlayServices: the thanks-for-your-support step is not reported");
    return;
  }
  services->IncrementAchiement(std::string(GPGSIds::achievement_thanks_for_your_support), 1);
}
