/*
 * Carries a mini-game from scene start to its reported result. Start loads the teaching words and
 * runs InitDelay, which finds the host, sets level and skin, waits out pauses and game info, and
 * has the host start the play before Init. Wins, losses and time-ups then pass through the virtual
 * operations to ReportWin or ReportFail, which settle the loss reason, set reported_ and tell the
 * host. That flag, the host reference and allowUserInput together decide whether input counts. The
 * rest is shared help for levels, skins, taps, sounds and logging.
 */
#include "run/MiniGame.h"

#include <utility>

#include "names/GameNames.h"
#include "platform/core/Log.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "profile/PrefKeys.h"
#include "profile/SkinManager.h"
#include "services/GooglePlayServices.h"

namespace {
// Replaces the default 4 seconds once the stored level is 1 or higher.
constexpr float kShortGameInfoSeconds = 2;
// Behind the run's pause screen, which is drawn at order 0.
constexpr int kPausedCanvasOrder = -1;
}  // namespace

// ---- virtual operations, in slot order ----------------------------------------------------------

void MiniGame::Init() { eng::Log::Info("This mini game has nothing to Init()"); }

void MiniGame::Fail() { ReportFail(); }

void MiniGame::Win() { ReportWin(); }

// Ends in ReportFail without a reason, so the time-up reason set by ClockRanOut survives. A
// controller whose round is won by lasting overrides this.
void MiniGame::TimeUp() { Fail(); }

void MiniGame::SetSkin() { eng::Log::Info("This minigame has no character skins yet!"); }

void MiniGame::SwipeUp() { eng::Log::Info("swipe up"); }

void MiniGame::SwipeDown() { eng::Log::Info("swipe down"); }

void MiniGame::SwipeLeft() { eng::Log::Info("swipe left"); }

void MiniGame::SwipeRight() { eng::Log::Info("swipe right"); }

void MiniGame::SetDifficulty() {
  // The base only reads the level; nothing in the round changes with it unless a controller
  // overrides this.
  difficultyLevel = ReadStoredLevel();
  eng::Log::Warning(gameName + " has no increasing difficulty level implemented yet!");
}

// ---- reports ----------------------------------------------------------------------------------------

void MiniGame::ClockRanOut() {
  // Set before TimeUp, so that an override may still replace it with its own reason or clear it by
  // winning. After a report it is left alone.
  if (!reported_) lossReason_ = std::string(Teaching::kTimeUp);
  TimeUp();
}

void MiniGame::ReportWin() {
  // Clears the time-up reason when a round is won by the clock running out, so a win carries no
  // loss reason.
  if (!reported_) lossReason_.clear();
  reported_ = true;
  if (MiniGameHost* host = gameManager.get()) host->MiniGameWin();
}

void MiniGame::ReportFail(std::string_view reason) {
  // The first result names the reason; a time-up racing a delayed result keeps the first one.
  if (!reported_ && !reason.empty()) lossReason_ = std::string(reason);
  // Set before the host is called, so AcceptsInput is already false while the host handles the
  // result. Later reports are still passed on, and the host drops them.
  reported_ = true;
  if (MiniGameHost* host = gameManager.get()) host->MiniGameFailed();
}

bool MiniGame::RunPaused() const {
  const MiniGameHost* host = gameManager.get();
  // Without a host this is false, so a routine waiting on WhilePaused goes on when the run is gone
  // and must check gameManager itself.
  return host && host->GamePaused();
}

bool MiniGame::AcceptsInput() const { return allowUserInput && !reported_ && gameManager && !RunPaused(); }

eng::WaitWhile MiniGame::WhilePaused() const {
  // The wait lives in a routine of this component and ends with it.
  return eng::WaitWhile([this] { return RunPaused(); });
}

// ---- services ---------------------------------------------------------------------------------------

void MiniGame::PlaySound(AudioPlayer::AudioClip AudioPlayer::*clip, float delaySeconds) const {
  // The clip is named by a pointer to member, so a caller can pick it without holding a player; it
  // is read only once a player is found.
  AudioPlayer* audio = world().FindComponent<AudioPlayer>(names::kAudioPlayerPath);
  if (!audio) {
    eng::Log::Info("No /AudioPlayer: a sound of " + gameName + " is skipped");
  } else if (delaySeconds > 0) {
    audio->PlayOnceWithDelay(audio->*clip, delaySeconds);
  } else {
    audio->PlayOnce(audio->*clip);
  }
}

// May return null, with the skipped action logged, so callers test the result before use.
GooglePlayServices* MiniGame::PlayServices(std::string_view skipped) const {
  GooglePlayServices* services = world().FindComponent<GooglePlayServices>(names::kGooglePlayServicesPath);
  if (!services) eng::Log::Info("No /GooglePlayServices: " + std::string(skipped));
  return services;
}

// ---- record ---------------------------------------------------------------------------------------

MiniGamePlay MiniGame::Snapshot() const { return {gameName, timeLimit, difficultyLevel, LevelKey()}; }

// The record rule lives in MiniGamePlay::Log, so a live mini-game and the run's remembered copy
// are logged alike. It works on a snapshot, and the level it may have raised is copied back: a win
// at level 1 leaves 2 here.
void MiniGame::Log(bool win, float timeUsed, GameData& record) {
  MiniGamePlay play = Snapshot();
  play.Log(win, timeUsed, world().prefs(), record);
  difficultyLevel = play.difficultyLevel;
}

// A scene with no stored level starts at 0, the first level.
int MiniGame::ReadStoredLevel() const { return world().prefs().GetInt(LevelKey(), 0); }

// The key follows the scene active at the time of the call, so it is this mini-game's own only
// while its scene is the active one.
std::string MiniGame::LevelKey() const { return keys::Level(world().activeSceneName()); }

// ---- start-up -------------------------------------------------------------------------------------

void MiniGame::Start() {
  teaching_ = Teaching::Load(world().activeSceneName());
  StartRoutine(InitDelay());
}

eng::Routine MiniGame::InitDelay() {
  MiniGameHost* found = world().FindComponent<MiniGameHost>(names::kGlobalManagerPath);
  if (!found) {
    // Opened on its own, without a run: there is nobody to report to.
    eng::Log::Warning("Redirecting to MainMenu!");
    world().LoadScene(0);
    co_return;
  }
  // Stored before the virtual calls below, so SetDifficulty and SetSkin can already reach the run.
  gameManager = found;

  SetDifficulty();
  SetSkin();
  // Must follow SetDifficulty, which fills in difficultyLevel: level 0 keeps the set duration,
  // level 1 and up get 2 seconds.
  if (difficultyLevel >= 1) gameInfoDuration = kShortGameInfoSeconds;

  co_await WhilePaused();
  if (!gameInfo.empty()) {
    if (MiniGameHost* host = gameManager.get()) host->ShowGameInfo(gameInfo);
    co_await eng::WaitSeconds(gameInfoDuration);
  }
  // Needed a second time, since the run may have been paused while the game info was showing.
  co_await WhilePaused();

  // The run may have been quit while this start-up waited.
  MiniGameHost* host = gameManager.get();
  if (!host) co_return;
  // Comes after SetDifficulty, so the host sees the level's settings, and before Init, so a result
  // reported from Init meets a play that is already registered.
  host->StartPlay(*this);
  Init();
}

// ---- every frame ----------------------------------------------------------------------------------

void MiniGame::Update() {
  // The pause screen must cover the mini-game's own canvas.
  if (eng::Canvas* own = canvas.get()) own->sortingOrder = RunPaused() ? kPausedCanvasOrder : 0;
  UpdateGame();
}

// The shortcuts stay active after a report: the run controller takes only the first.
void MiniGame::LateUpdate() {
  if (!allowUserInput) return;
  const MiniGameHost* host = gameManager.get();
  if (!host || host->GamePaused()) return;
  const eng::Input& input = world().input();
  // Both shortcuts go through the virtual Win and Fail, so a controller's own versions run. If
  // both keys are released in one frame, the win is reported first and the loss that follows
  // changes nothing.
  if (input.GetKeyUp("up")) Win();
  if (input.GetKeyUp("down")) Fail();
}

// ---- the recipe: level table, skin, taps -----------------------------------------------------------

bool MiniGame::ReadLevelInTable() {
  difficultyLevel = ReadStoredLevel();
  // Levels 0 to 3 pass; -1 or 4 gives the warning, and ApplyLevel then applies no row.
  if (difficultyLevel >= 0 && difficultyLevel < static_cast<int>(kLevelCount)) return true;
  eng::Log::Warning("illegal difficulty level!");
  return false;
}

MiniGame::SkinSlot::SkinSlot(eng::Ref<eng::SpriteRenderer> sprite) : sprite_(std::move(sprite)) {}

MiniGame::SkinSlot::SkinSlot(eng::Ref<eng::Image> picture) : picture_(std::move(picture)) {}

void MiniGame::SkinSlot::Wear(const std::shared_ptr<const eng::Sprite>& sprite) const {
  if (!sprite) return;
  // Each constructor fills one of the two references, so at most one of these lines finds a part;
  // a default slot finds none.
  if (eng::SpriteRenderer* renderer = sprite_.get()) renderer->sprite = sprite;
  if (eng::Image* image = picture_.get()) image->sprite = sprite;
}

eng::Object* MiniGame::SkinSlot::object() const {
  if (eng::SpriteRenderer* renderer = sprite_.get()) return &renderer->object();
  if (eng::Image* image = picture_.get()) return &image->object();
  return nullptr;
}

// Call it from the controller's SetSkin, once per scene: the hand fix below is relative to where
// the hands stand.
void MiniGame::DressInEquippedSkin(eng::World& world, const Outfit& outfit, std::string_view skipped) {
  const SkinManager* skins = world.FindComponent<SkinManager>(names::kWalletServicePath);
  if (!skins) {
    eng::Log::Info("No skins loaded (/WalletService is missing): " + std::string(skipped));
    return;
  }
  outfit.body.Wear(skins->body);
  outfit.leftHand.Wear(skins->leftHand);
  outfit.rightHand.Wear(skins->rightHand);
  if (!outfit.doorsGameHandFix) return;
  for (const SkinSlot* hand : {&outfit.leftHand, &outfit.rightHand}) {
    // Subtracted from the current height, so dressing the same outfit again would move the hands a
    // second time.
    if (eng::Object* object = hand->object()) object->localPosition.y -= skins->doorsGameHandFix / 100;
  }
}

MiniGame::TapList MiniGame::TapsThisFrame(eng::TouchPhase touchPhase, PointerPress pointer) const {
  TapList list;
  // An empty list, so a controller can loop over the taps without testing for pause or a finished
  // round itself.
  if (!AcceptsInput()) return list;
  const eng::Input& input = world().input();
  // Only the first touch is looked at; further fingers give no taps. With the pointer's press
  // below, that makes two entries at most, which is what the array holds.
  if (input.touchCount() > 0 && input.GetTouch(0).phase == touchPhase) {
    list.taps[list.count++] = {input.GetTouch(0).position, false};
  }
  if (pointer == PointerPress::Counts && input.GetMouseButtonDown(0)) {
    list.taps[list.count++] = {input.mousePosition(), true};
  }
  return list;
}
