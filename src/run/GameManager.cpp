/*
 * Drives a run or a practice round: it resets the state, picks a scene, loads it and runs the
 * clock, the pause and the screens around the mini-game that starts there. NewGame and
 * NewPracticeGame lead to LoadSceneAsync, which reads the round's speed; the loaded mini-game then
 * calls StartPlay, which registers it and starts TimeLeftTick. The routines here share gamePaused,
 * which holds them, and roundSpeed_, which must be settled before the clock starts. A clock still
 * running has to be stopped with StopTimeTick before the next scene loads.
 */
#include "run/GameManager.h"

#include <algorithm>
#include <ctime>

#include "names/GameNames.h"
#include "profile/SkinManager.h"
#include "platform/app/Announcer.h"
#include "platform/core/Log.h"
#include "platform/i18n/Marks.h"
#include "platform/input/Input.h"
#include "platform/gfx/Animator.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/InstructionCaption.h"
#include "run/MiniGame.h"
#include "run/ResultsWords.h"
#include "profile/ClassMembership.h"
#include "profile/PlayerSettings.h"
#include "profile/PrefKeys.h"
#include "profile/Saturating.h"
#include "services/AudioPlayer.h"

namespace {

constexpr float kClockStep = 0.01f;
constexpr int kPlayerIdLength = 6;
constexpr std::string_view kPlayerIdDigits = "1234567890";
constexpr const char* kBackKey = "escape";

// Looked up afresh at each use and null when there is none, so callers must check; purpose only
// names the skipped step in the log.
AudioPlayer* FindAudioPlayer(eng::World& world, const char* purpose) {
  eng::Object* holder = world.Find(names::kAudioPlayerPath);
  AudioPlayer* player = holder ? holder->GetComponent<AudioPlayer>() : nullptr;
  if (!player) eng::Log::Info(std::string("No /AudioPlayer: ") + purpose + " skipped");
  return player;
}

// Lowers a part of the results character by the skin's offset (design pixels on the canvas).
void Lower(eng::Object* part, float offset) {
  // The offset is taken from where the part stands now, so a second call would lower it again:
  // from 100 with an offset of 8 to 92, then to 84.
  if (!part) return;
  if (auto* rect = part->GetComponent<eng::RectTransform>()) {
    rect->anchoredPosition.y -= offset;
  } else {
    const eng::Vec3 p = part->position();
    part->SetPosition({p.x, p.y - offset, 0});
  }
}

}  // namespace

GameManager::GameManager() {
  Receive(names::kNewGame, [this] { NewGame(); });
}

// ---- creation ------------------------------------------------------------------------------------

void GameManager::Awake() {
  world().DontDestroyOnLoad(object());
  if (eng::Object* clock = timeLeftClock.get()) {
    eng::Slider* slider = clock->GetComponent<eng::Slider>();
    // The bar may sit on the clock object itself or below it; with neither, timeLeftSlider stays
    // null and the clock counts without showing it.
    timeLeftSlider = slider ? slider : clock->GetComponentInChildren<eng::Slider>(true);
  }
  DressResultsCharacter();
  UpdateMuteButtons();
}

// The menu that comes back keeps its own pace.
void GameManager::OnDestroy() { world().SetRoundClockPercent(player_settings::kFullSpeed); }

void GameManager::DressResultsCharacter() {
  eng::Object* holder = world().Find(names::kWalletServicePath);
  SkinManager* skins = holder ? holder->GetComponent<SkinManager>() : nullptr;
  if (!skins) {
    eng::Log::Warning("No SkinManager at /WalletService: the results character keeps its default look");
    return;
  }
  auto dress = [](const eng::Ref<eng::Image>& image, const SkinManager::SpriteRef& sprite) {
    // A skin without this sprite leaves the picture the scene already has.
    if (eng::Image* i = image.get(); i && sprite) i->sprite = sprite;
  };
  dress(afterCharBody, skins->body);
  dress(afterCharThumb, skins->thumbHand);
  dress(afterCharHand, skins->leftHand);
  // The parent is moved, not the image, so the offset applies to everything below that parent.
  if (eng::Image* hand = afterCharHand.get()) Lower(hand->object().parent(), skins->afterGameHandFix);
  if (eng::Image* thumb = afterCharThumb.get()) Lower(thumb->object().parent(), skins->afterGameHandFix);
}

void GameManager::OnApplicationFocus(bool focus) {
  if (focus) PauseGame(true);
}

// ---- starting a run ------------------------------------------------------------------------------

void GameManager::NewGame() {
  // In practice, a request for a new game starts the same practice scene again and leaves the
  // player id and the run's number alone.
  if (practiceMode) {
    NewPracticeGame(currentPracticeScene);
    return;
  }
  playerlifes = kStartLives;
  playerScore = 0;
  gamePaused = false;
  practiceMode = false;
  StopTimeTick();
  eng::PrefStore& prefs = world().prefs();
  std::string playerId;
  int gameNumber = 0;
  // The fresh levels, the player number and the run's number are one change.
  prefs.Transaction([&] {
    // This opens a transaction of its own inside the current one, so the store has to accept
    // nested changes.
    ResetDifficultyLevels();
    playerId = prefs.GetString(keys::PlayerId);
    if (!playerId.empty() && !keys::IsPlayerId(playerId)) {
      eng::Log::Warning("The stored playerID is not six digits; a new one is made");
      playerId.clear();
    }
    if (playerId.empty()) {
      for (int i = 0; i < kPlayerIdLength; ++i) {
        // Range leaves out its upper end, so the index runs from 0 to 9. The id is kept as text
        // because it may begin with zeros, as in "004217".
        playerId +=
            kPlayerIdDigits[static_cast<size_t>(world().random().Range(0, static_cast<int>(kPlayerIdDigits.size())))];
      }
      eng::Log::Info("Generated playerID: " + playerId);
      prefs.SetString(keys::PlayerId, playerId);
    }
    // The first run gets number 1, and at 2147483647 the number stays there.
    gameNumber = SaturatingAdd(prefs.GetInt(keys::GameNumber, 0), 1);
    prefs.SetInt(keys::GameNumber, gameNumber);
  });
  const int feedbackGiven = prefs.GetInt(keys::FeedbackGiven, 0);

  gameData = GameData(playerId, feedbackGiven == 1, gameNumber);
  playedLevels_.clear();
  // In a class's challenge every run is drawn from the same seed, so the class plays the same rounds.
  if (auto challenge = class_membership::RunningChallenge(prefs, static_cast<int64_t>(std::time(nullptr)))) {
    // Seeded only after the player id is made, or players of one class without an id could all
    // draw the same one, and before LoadRandomMiniGame, so that the first scene already comes from
    // the seed.
    world().random().Seed(challenge->seed);
    lastMiniGameIndexes = {0, 0, 0};  // the draws before do not steer this one's
    eng::Log::Info("Challenge run: drawn from the class's seed");
  }
  LoadRandomMiniGame();
}

// Remembers the scene for PracticePlayAgain and for a NewGame asked for in practice. No player id,
// run number or run record is made here.
void GameManager::NewPracticeGame(int minigameSceneBuildId) {
  playerlifes = kStartLives;
  playerScore = 0;
  gamePaused = false;
  practiceMode = true;
  currentPracticeScene = minigameSceneBuildId;
  StopTimeTick();
  ResetDifficultyLevels();
  StartRoutine(LoadSceneAsync(minigameSceneBuildId));
}

// Loads the same scene without resetting the levels, lives or score, unlike NewPracticeGame.
void GameManager::PracticePlayAgain() {
  practiceMode = true;
  StopTimeTick();
  StartRoutine(LoadSceneAsync(currentPracticeScene));
}

void GameManager::ResetDifficultyLevels() {
  eng::PrefStore& prefs = world().prefs();
  // One change: a practice start is one action.
  prefs.Transaction([&] {
    for (int i = 0; i < world().sceneCount(); ++i) prefs.SetInt(keys::Level(world().SceneName(i)), 0);
  });
}

void GameManager::LoadRandomMiniGame() {
  timeUsed = 0;
  const int sceneCount = world().sceneCount();
  const int candidates = sceneCount - 1;
  if (candidates < 1) {
    eng::Log::Error("The build holds no mini-game scene to draw");
    return;
  }
  // Never one of the three before, but with fewer than four mini-games exclude only as many of the
  // most recent draws as still leaves one to draw, so the loop always ends.
  std::vector<int> excluded;
  for (int recent : lastMiniGameIndexes) {
    // Scene 0 is the menu, so 0 in the list means no draw yet. Skipping repeats keeps the size of
    // excluded equal to the number of different scenes ruled out.
    if (recent < 1 || recent >= sceneCount || std::ranges::count(excluded, recent) > 0) continue;
    // With 4 scenes there are 3 candidates: after recent draws 2, 1, 3 the first two are excluded,
    // then 3 - 2 = 1 stops the loop and scene 3 is left to draw.
    if (candidates - static_cast<int>(excluded.size()) <= 1) break;
    excluded.push_back(recent);
  }
  int drawn = 0;
  do {
    drawn = world().random().Range(1, sceneCount);
  } while (std::ranges::count(excluded, drawn) > 0);

  // Shifted from the oldest slot up; the other order would copy the newest draw into every slot.
  lastMiniGameIndexes[2] = lastMiniGameIndexes[1];
  lastMiniGameIndexes[1] = lastMiniGameIndexes[0];
  lastMiniGameIndexes[0] = drawn;
  StartRoutine(LoadSceneAsync(drawn));
}

eng::Routine GameManager::LoadSceneAsync(int index) {
  // Read before the load begins, so the speed is settled by the time the new mini-game calls
  // StartPlay.
  ReadRoundSpeed(index);
  world().LoadSceneAsync(index);
  co_await WhilePaused();
  SetShown(inGamePanel, false);
  SetShown(pauseScreen, false);
  // The menu ends the run, and since the controller is kept alive across loads it has to remove
  // its own object.
  if (index == 0) world().Destroy(&object());
  SetScoreDisplayShown(true);
}

// ---- the registered mini-game ----------------------------------------------------------------------

void GameManager::RegisterMiniGame(MiniGame& miniGame) {
  currentMiniGame = &miniGame;
  // A copy is taken now because the results still need the play after its scene is gone.
  lastPlay_ = miniGame.Snapshot();
  lastTeaching_ = miniGame.teaching();
  playReported_ = false;
  playedLevel_ = miniGame.difficultyLevel;
  scoreAtStart_ = playerScore;
  SetLabel(levelText, ResultsWords::LevelWords(playedLevel_));
}

void GameManager::StartPlay(MiniGame& miniGame) {
  RegisterMiniGame(miniGame);
  // A round won by lasting until time runs out could not end without a clock, so it takes the
  // speed used outside practice. This must come before SetTimeLeft, whose sign and tick both
  // depend on roundSpeed_.
  if (roundSpeed_ == player_settings::kNoClock && miniGame.WonByOutlasting()) {
    roundSpeed_ = player_settings::GameSpeed(world().prefs(), false);
    ApplyRoundClock();
  }
  SetTimeLeft(miniGame.timeLimit);
  miniGame.allowUserInput = true;
  SetShown(afterGamePanel, false);
  SetShown(gameInfoPanel, false);
  SetShown(inGamePanel, true);
  ShowInstruction(miniGame.teaching().instruction, miniGame.instructionPlace);
}

eng::WaitWhile GameManager::WhilePaused() const {
  return eng::WaitWhile([this] { return gamePaused; });
}

void GameManager::ShowInstruction(const std::string& instruction, const InstructionPlace& place) {
  if (InstructionCaption* caption = instructionCaption.get()) caption->Show(instruction, place);
}

void GameManager::Update() {
  const eng::Input& input = world().input();
  if (!input.GetKeyDown(kBackKey) || input.keysHeldAbove()) return;
  // Only while a round is in play: the results screen and the menu have their own back.
  const MiniGame* playing = currentMiniGame.get();
  // Once the play is reported or input is closed, the key does nothing here.
  if (!playing || playReported_ || !playing->allowUserInput) return;
  ButtonClickSound();
  PauseGame(!gamePaused);
}

// ---- the clock -------------------------------------------------------------------------------------

void GameManager::ReadRoundSpeed(int sceneIndex) {
  roundSpeed_ = sceneIndex == 0 ? player_settings::kFullSpeed : player_settings::GameSpeed(world().prefs(), practiceMode);
  ApplyRoundClock();
}

// "No clock" stops only the time limit: the round itself plays at full speed.
void GameManager::ApplyRoundClock() {
  const bool slowed = !gamePaused && roundSpeed_ != player_settings::kNoClock;
  world().SetRoundClockPercent(slowed ? roundSpeed_ : player_settings::kFullSpeed);
}

void GameManager::SetTimeLeft(float timeLeft) {
  SetShown(timeLeftClock, timeLeft > 0);
  SetShown(noClockSign, roundSpeed_ == player_settings::kNoClock);
  // A limit of 0 or less starts no clock, so timeUsed does not grow either. The handle is simply
  // replaced, so StopTimeTick can no longer reach an earlier clock.
  if (timeLeft > 0) timeLeftCoroutine = StartRoutine(TimeLeftTick(timeLeft));
}

// Without a clock the bar stands full and the time used still counts (the play time).
eng::Routine GameManager::TimeLeftTick(float timeLeft) {
  if (eng::Slider* slider = timeLeftSlider.get()) slider->maxValue = timeLeft;
  // With a tick of 0 timeLeft never falls, so the loop runs until StopTimeTick ends it. Otherwise
  // a limit of 5 seconds takes about 500 steps.
  const float tick = roundSpeed_ == player_settings::kNoClock ? 0 : kClockStep;
  while (true) {
    if (!(timeLeft > 0)) {
      eng::Log::Info("Time is up!");
      eng::announcer::Say(_("Time is up"), eng::announcer::Urgency::Assertive);
      if (MiniGame* miniGame = currentMiniGame.get()) {
        miniGame->ClockRanOut();
      } else {
        eng::Log::Warning("Time is up but no mini-game is registered");
      }
      co_return;
    }
    // Waits before anything is counted, so neither timeLeft nor timeUsed moves during a pause.
    co_await WhilePaused();
    if (eng::Slider* slider = timeLeftSlider.get()) slider->SetValue(timeLeft);
    timeLeft -= tick;
    timeUsed += kClockStep;
    co_await eng::WaitSeconds(kClockStep);
  }
}

void GameManager::StopTimeTick() {
  if (timeLeftCoroutine) StopRoutine(timeLeftCoroutine);
}

// ---- pause, quit and the game info -------------------------------------------------------------------

void GameManager::QuitToMenu() {
  // The clock stops before the pause is lifted, so it cannot take another step, and the pause must
  // be lifted because LoadSceneAsync waits while it lasts. The round left behind is recorded as
  // not won.
  StopTimeTick();
  PauseGame(false);
  LogCurrentMiniGame(false);
  StartRoutine(LoadSceneAsync(0));
}

void GameManager::PauseGame(bool pause) {
  // Set first, because ApplyRoundClock reads it to choose the pace.
  gamePaused = pause;
  SetShown(pauseScreen, pause);
  ApplyRoundClock();
}

void GameManager::ShowGameInfo(const std::string& gameInfo) {
  eng::Object* panel = gameInfoPanel.get();
  if (!panel) {
    eng::Log::Warning("No game-info panel to show: " + gameInfo);
    return;
  }
  panel->SetActive(true);
  eng::Object* first = panel->GetChild(0);
  // The text goes to the first label found from the panel's first child, so the order of the
  // panel's children matters.
  if (eng::Text* label = first ? first->GetComponentInChildren<eng::Text>(true) : nullptr) label->SetText(gameInfo);
  if (auto* animator = panel->GetComponent<eng::Animator>()) animator->SetTrigger(run_names::kShow);
  SetShown(afterGamePanel, false);
}

// ---- sound -----------------------------------------------------------------------------------------

void GameManager::UpdateMuteButtons() {
  AudioPlayer* player = FindAudioPlayer(world(), "mute state");
  // Without a player the buttons show the sound as on.
  const bool muted = player && player->GetMuteState();
  for (const auto& buttonRef : muteButtons) {
    eng::Button* button = buttonRef.get();
    eng::Image* image = button ? button->object().GetComponent<eng::Image>() : nullptr;
    if (image) image->sprite = muted ? muteTrue : muteFalse;
  }
}

void GameManager::MuteBtnClick() {
  if (AudioPlayer* player = FindAudioPlayer(world(), "mute switch")) player->Mute(!player->GetMuteState());
  // Reads the state back from the player, so the buttons show what it really holds.
  UpdateMuteButtons();
}

void GameManager::ButtonClickSound() { world().SendMessage(world().Find(names::kAudioPlayerPath), names::kBtnClick); }

// ---- helpers ---------------------------------------------------------------------------------------

void GameManager::SetShown(const eng::Ref<eng::Object>& object, bool shown) {
  if (eng::Object* o = object.get()) o->SetActive(shown);
}

void GameManager::SetLabel(const eng::Ref<eng::Text>& label, std::string text) {
  if (eng::Text* t = label.get()) t->SetText(std::move(text));
}

void GameManager::SetLabel(const eng::Ref<eng::Text>& label, eng::i18n::Entry entry) {
  if (eng::Text* t = label.get()) t->SetText(std::move(entry));
}
