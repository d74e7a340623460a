#pragma once
// The game's wrapper around the ad client, on the long-lived object /OvraAdsService: a rewarded
// advert from the menu's "Free coins" buttons pays 300 coins when watched to the end, an
// interstitial may show on a return to the menu, and every advert watched to the end counts one step
// of achievement_thanks_for_your_support.
//
// The first wrapper that starts stays (AdsInstance) and registers with the client; the copy every
// later menu load brings asks the survivor for a possible interstitial and removes itself. The
// survivor also tells that new menu whether its ad buttons may be pressed: a ready notification
// that came while a mini-game was loaded reached no menu, and the client does not repeat it.
#include <string>

#include "platform/clients/AdClient.h"
#include "platform/core/World.h"

class AdsInit : public eng::Component, public eng::AdListener {
 public:
  static constexpr const char* kInterstitialPlacement = "video";
  static constexpr const char* kRewardedPlacement = "rewardedVideo";
  static constexpr int kRewardCoins = 300;
  // An interstitial shows when a uniform draw in [0, 1] is above this: 40 percent of returns.
  static constexpr float kInterstitialDraw = 0.6f;

  static eng::Ref<AdsInit> AdsInstance;

  // Set by whoever builds the object; without one adverts stay off.
  eng::AdClient* client = nullptr;

  // The deployment settings, passed to the client when this wrapper starts.
  void Configure(std::string adGameId, bool adTestMode);

  void Ad();
  void RewardedAd();

  void OnAdReady(const std::string& placementId) override;
  void OnAdError(const std::string& message) override;
  void OnAdStarted(const std::string& placementId) override;
  void OnAdFinished(const std::string& placementId, eng::AdResult result) override;

  bool IsReady() const { return ready; }
  bool rewardedRequested() const { return rewarded; }
  // Whether the menu's ad buttons may be pressed: after a ready notification, until the next
  // rewarded request.
  bool RewardedAvailable() const { return rewardedAvailable; }
  // What the client said went wrong before anything was ready (why there are no adverts at all).
  const std::string& startError() const { return startError_; }

  AdsInit();
  void Start() override;
  void OnDestroy() override;

 private:
  void MenuArrived();
  void TellMenu(bool available);
  void CountThanksStep();

  std::string gameId;
  bool testMode = false;
  bool ready = false;
  bool rewarded = false;
  bool rewardedAvailable = false;
  bool listening_ = false;
  std::string startError_;
};
