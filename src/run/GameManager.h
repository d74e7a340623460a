#pragma once
// The run controller on /GlobalManager: lives, score, drawing and loading mini-games, the clock, the
// results screen and game over. It keeps itself alive across loads until it loads the menu again.
// It is the host the mini-games play in (MiniGameHost); the results' timeline, from a report to the
// next mini-game or the menu, is in GameManagerResults.cpp.
//
// Only the first report of each play counts: a MiniGameWin or MiniGameFailed after the first, before
// the next mini-game registers, is logged and ignored, so a time-up racing a delayed result or a
// double press cannot cost two lives or load two scenes.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/i18n/Entry.h"
#include "run/GameData.h"
#include "run/MiniGameHost.h"
#include "run/MiniGamePlay.h"
#include "run/Teaching.h"

namespace eng {
class Slider;
class Animator;
class Text;
class Image;
class Button;
struct Sprite;
}  // namespace eng

class InstructionCaption;
struct InstructionPlace;
class MiniGame;
class ResultsWords;

// Animation parameter names the run controller and its screens share.
namespace run_names {
inline constexpr const char* kWin = "win";
inline constexpr const char* kShowCoins = "showCoins";
inline constexpr const char* kShow = "show";
// With calm motion the character only turns its thumb and changes colour: no hops, shakes or confetti.
inline constexpr const char* kCalmWin = "calmWin";
inline constexpr const char* kCalmLoss = "calmLoss";
}  // namespace run_names

class GameManager : public MiniGameHost {
 public:
  static constexpr int kStartLives = 3;

  // Fields, in the order of the design.
  int playerlifes = kStartLives;
  int playerScore = 0;
  std::array<int, 3> lastMiniGameIndexes{0, 0, 0};
  eng::Ref<eng::Object> timeLeftClock;
  eng::Ref<eng::Slider> timeLeftSlider;
  eng::RoutineHandle timeLeftCoroutine;
  eng::Ref<eng::Animator> afterGameCharacter;
  eng::Ref<eng::Text> scoreText;
  eng::Ref<eng::Text> scoreText2;
  eng::Ref<eng::Text> coinsText;
  eng::Ref<eng::Text> afterGameInfo;
  bool gamePaused = false;
  bool practiceMode = false;
  int currentPracticeScene = 0;
  eng::Ref<eng::Object> inGamePanel;
  eng::Ref<eng::Object> afterGamePanel;
  eng::Ref<eng::Object> pauseScreen;
  eng::Ref<eng::Object> gameInfoPanel;
  eng::Ref<eng::Object> practiceAfterGamePanel;
  std::vector<eng::Ref<eng::Button>> muteButtons;
  std::shared_ptr<const eng::Sprite> muteTrue;
  std::shared_ptr<const eng::Sprite> muteFalse;
  std::vector<eng::Ref<eng::Object>> lifes;
  eng::Ref<MiniGame> currentMiniGame;
  float timeUsed = 0;
  eng::Ref<eng::Image> afterCharBody;
  eng::Ref<eng::Image> afterCharThumb;
  eng::Ref<eng::Image> afterCharHand;
  GameData gameData;
  // The teaching around each round (not part of the results' timeline).
  eng::Ref<InstructionCaption> instructionCaption;
  eng::Ref<ResultsWords> resultsWords;
  // "Level 2" in the round's top bar.
  eng::Ref<eng::Text> levelText;
  // Over the clock's bar when the round has no clock (practice at "No clock").
  eng::Ref<eng::Object> noClockSign;
  // At the clock's bar's end while the last quarter of the time runs.
  eng::Ref<eng::Object> hurryBadge;

  // Public operations.
  void NewGame();
  void NewPracticeGame(int minigameSceneBuildId);
  void PracticePlayAgain();
  void PauseGame(bool pause);
  void QuitToMenu();
  void MiniGameWin() override;
  void MiniGameFailed() override;
  void StopTimeTick() override;
  void ButtonClickSound() override;
  void MuteBtnClick();
  void AddPoints(int points) override;
  void GameOver();

  // What the mini-game in play reads.
  bool GamePaused() const override { return gamePaused; }
  float TimeUsed() const override { return timeUsed; }
  void ResetTimeUsed() override { timeUsed = 0; }

  // Internal.
  void ShowGameInfo(const std::string& gameInfo) override;
  // Registers the mini-game, starts its clock, lets input in, shows the in-game panel and its
  // instruction; the mini-game base calls this at the end of its start-up, before Init.
  void StartPlay(MiniGame& miniGame) override;
  // The mini-game's instruction over the play area; it never holds the clock.
  void ShowInstruction(const std::string& instruction, const InstructionPlace& place);
  void SetTimeLeft(float timeLeft);

  GameManager();
  void Awake() override;
  void OnDestroy() override;
  // Escape (the phone's back key) pauses a mini-game in play; a second press resumes.
  void Update() override;
  void OnApplicationFocus(bool focus) override;

 private:
  // Sets currentMiniGame and opens a new play for reports.
  void RegisterMiniGame(MiniGame& miniGame);
  // The first report of a play counts; later ones are logged and dropped.
  bool AcceptReport();
  // Records the registered mini-game (live, or its copy once its scene is gone).
  void LogCurrentMiniGame(bool win);
  void DressResultsCharacter();
  void SetScoreDisplayShown(bool shown);
  eng::Animator* CoinDisplay() const;
  void PayCoins(int coins);
  void UpdateMuteButtons();
  void LoadRandomMiniGame();
  void ResetDifficultyLevels();
  void HighScores();
  // Saves what the end of a mini-game changes (the play time, and the run's reward when it is over).
  void SaveResult(bool gameOver);
  eng::Routine TimeLeftTick(float timeLeft);
  eng::Routine LoadSceneAsync(int index);
  eng::Routine AnimatePoints(int pointsToAdd);
  eng::Routine AnimateCoins(int coins);
  eng::Routine AfterGameScreen(bool gameOver);
  // co_await WhilePaused(): holds while the run is paused; costs no frame when it is not.
  eng::WaitWhile WhilePaused() const;

  // Names why the round was lost and shows its lesson.
  void ExplainResult(bool win);

  // The game speed of the round loaded next (scene 0, the menu, is always at full speed), read from
  // the settings as it loads; then the world's round clock follows it, at full pace while paused.
  void ReadRoundSpeed(int sceneIndex);
  void ApplyRoundClock();

  // Each skips an object or label that is gone.
  static void SetShown(const eng::Ref<eng::Object>& object, bool shown);
  static void SetLabel(const eng::Ref<eng::Text>& label, std::string text);
  static void SetLabel(const eng::Ref<eng::Text>& label, eng::i18n::Entry entry);

  // The last registered mini-game as it stood, kept after its scene is gone.
  std::optional<MiniGamePlay> lastPlay_;
  Teaching lastTeaching_;
  bool playReported_ = false;
  // The level the registered mini-game is played at, and the score as it started.
  int playedLevel_ = 0;
  int scoreAtStart_ = 0;
  // The level each mini-game of the run was played at (the record keeps the raised one), for a class.
  std::vector<int> playedLevels_;
  // The round's game speed in percent, or player_settings::kNoClock.
  int roundSpeed_ = 100;
};

// Builds the hidden /GlobalManager object with every screen of the run (in-game panel, pause screen,
// results, practice controls, game info) under a canvas of its own. The menu scene calls this.
eng::Object& BuildGlobalManager(eng::World& world);
