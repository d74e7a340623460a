#pragma once
// Object paths, message names and animation parameters the menu, the shop and the services share,
// declared once so a typo cannot silently reach nobody.

namespace menu_names {

// Service objects found by path.
inline constexpr const char* kMainMenuCanvasPath = "/MainMenuCanvas";
inline constexpr const char* kWalletServicePath = "/WalletService";
inline constexpr const char* kAudioPlayerPath = "/AudioPlayer";
inline constexpr const char* kGooglePlayServicesPath = "/GooglePlayServices";
inline constexpr const char* kAdsServicePath = "/OvraAdsService";

// By-name messages.
inline constexpr const char* kAddCoins = "AddCoins";
inline constexpr const char* kBtnClick = "BtnClick";
inline constexpr const char* kAfterGame = "AfterGame";
inline constexpr const char* kNewGame = "NewGame";
inline constexpr const char* kLeaderBoard = "LeaderBoard";
inline constexpr const char* kAchievements = "Achievements";
inline constexpr const char* kRewardedAd = "RewardedAd";
inline constexpr const char* kSetPlayerName = "SetPlayerName";
inline constexpr const char* kRewardedAdAvailable = "RewardedAdAvailable";
inline constexpr const char* kEnterCarousel = "EnterCarousel";
inline constexpr const char* kFadeState = "FadeState";

// Animation parameters.
inline constexpr const char* kShow = "show";
inline constexpr const char* kHide = "hide";
inline constexpr const char* kVisible = "visible";
inline constexpr const char* kAction = "action";

}  // namespace menu_names
