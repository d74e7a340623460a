#pragma once
// Every service object's path and every by-name message of the game, declared once. A typo in a
// string would silently reach nobody; a typo here does not compile. This header includes nothing, so
// every game folder may use it without tying the folders together.

namespace names {

// Service and scene objects found by path.
inline constexpr const char* kGlobalManagerPath = "/GlobalManager";
inline constexpr const char* kWalletServicePath = "/WalletService";
inline constexpr const char* kAudioPlayerPath = "/AudioPlayer";
inline constexpr const char* kGooglePlayServicesPath = "/GooglePlayServices";
inline constexpr const char* kAdsServicePath = "/OvraAdsService";
inline constexpr const char* kMainMenuCanvasPath = "/MainMenuCanvas";
inline constexpr const char* kLocalManagerPath = "/LocalManager";
inline constexpr const char* kPlayerPath = "/Player";
inline constexpr const char* kToastPath = "/Toast";

// The same objects' names, for the builders that create them.
inline constexpr const char* kGlobalManager = "GlobalManager";
inline constexpr const char* kWalletService = "WalletService";
inline constexpr const char* kAudioPlayer = "AudioPlayer";
inline constexpr const char* kGooglePlayServices = "GooglePlayServices";
inline constexpr const char* kAdsService = "OvraAdsService";
inline constexpr const char* kMainMenuCanvas = "MainMenuCanvas";
inline constexpr const char* kLocalManager = "LocalManager";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kToast = "Toast";

// By-name messages.
inline constexpr const char* kNewGame = "NewGame";
inline constexpr const char* kBtnClick = "BtnClick";
inline constexpr const char* kAfterGame = "AfterGame";
inline constexpr const char* kPostScore = "PostScore";
inline constexpr const char* kLeaderBoard = "LeaderBoard";
inline constexpr const char* kAchievements = "Achievements";
inline constexpr const char* kAddCoins = "AddCoins";
inline constexpr const char* kSetPlayerName = "SetPlayerName";
inline constexpr const char* kRewardedAdAvailable = "RewardedAdAvailable";
inline constexpr const char* kEnterCarousel = "EnterCarousel";
inline constexpr const char* kCarouselGoTo = "CarouselGoTo";
inline constexpr const char* kRewardedAd = "RewardedAd";
inline constexpr const char* kFadeState = "FadeState";
inline constexpr const char* kSpread = "Spread";
inline constexpr const char* kClick = "Click";
// To /Toast, with the words to show.
inline constexpr const char* kToastCoins = "ToastCoins";
inline constexpr const char* kToastAchievement = "ToastAchievement";
inline constexpr const char* kToastNotice = "ToastNotice";

}  // namespace names
