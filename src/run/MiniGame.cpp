#include "run/MiniGame.h"

#include "names/GameNames.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "run/GameManager.h"
#include "profile/PrefKeys.h"

namespace {
constexpr float kShortGameInfoSeconds = 2;
}

// ---- virtual operations, in slot order ----------------------------------------------------------

void MiniGame::Init() { eng::Log::Info("This mini game has nothing to Init()"); }

void MiniGame::Fail() {
  if (GameManager* manager = gameManager.get()) manager->MiniGameFailed();
}

void MiniGame::Win() {
  if (GameManager* manager = gameManager.get()) manager->MiniGameWin();
}

void MiniGame::TimeUp() { Fail(); }

void MiniGame::SetSkin() { eng::Log::Info("This minigame has no character skins yet!"); }

void MiniGame::SwipeUp() { eng::Log::Info("swipe up"); }

void MiniGame::SwipeDown() { eng::Log::Info("swipe down"); }

void MiniGame::SwipeLeft() { eng::Log::Info("swipe left"); }

void MiniGame::SwipeRight() { eng::Log::Info("swipe right"); }

void MiniGame::SetDifficulty() {
  difficultyLevel = ReadStoredLevel();
  eng::Log::Warning(gameName + " has no increasing difficulty level implemented yet!");
}

// ---- record ---------------------------------------------------------------------------------------

MiniGamePlay MiniGame::Snapshot() const { return {gameName, timeLimit, difficultyLevel, LevelKey()}; }

void MiniGame::Log(bool win) {
  GameManager* manager = gameManager.get();
  if (!manager) {
    eng::Log::Warning("No run controller to record " + gameName);
    return;
  }
  MiniGamePlay play = Snapshot();
  play.Log(win, manager->timeUsed, world().prefs(), manager->gameData);
  difficultyLevel = play.difficultyLevel;
}

int MiniGame::ReadStoredLevel() const { return world().prefs().GetInt(LevelKey(), 0); }

std::string MiniGame::LevelKey() const { return keys::Level(world().activeSceneName()); }

// ---- start-up -------------------------------------------------------------------------------------

void MiniGame::Start() { StartRoutine(InitDelay()); }

bool MiniGame::RunPaused() const {
  const GameManager* manager = gameManager.get();
  return manager && manager->gamePaused;
}

eng::Routine MiniGame::InitDelay() {
  eng::Object* holder = world().Find(names::kGlobalManagerPath);
  GameManager* found = holder ? holder->GetComponent<GameManager>() : nullptr;
  if (!found) {
    // Opened on its own, without a run: there is nobody to report to.
    eng::Log::Warning("Redirecting to MainMenu!");
    world().LoadScene(0);
    co_return;
  }
  gameManager = found;

  SetDifficulty();
  SetSkin();
  if (difficultyLevel >= 1) gameInfoDuration = kShortGameInfoSeconds;

  while (RunPaused()) co_await eng::NextFrame();
  if (!gameInfo.empty()) {
    if (GameManager* manager = gameManager.get()) manager->ShowGameInfo(gameInfo);
    co_await eng::WaitSeconds(gameInfoDuration);
  }
  while (RunPaused()) co_await eng::NextFrame();

  // The run may have been quit while this start-up waited.
  GameManager* manager = gameManager.get();
  if (!manager) co_return;
  manager->RegisterMiniGame(*this);
  manager->SetTimeLeft(timeLimit);
  allowUserInput = true;
  if (eng::Object* panel = manager->afterGamePanel.get()) panel->SetActive(false);
  if (eng::Object* panel = manager->gameInfoPanel.get()) panel->SetActive(false);
  if (eng::Object* panel = manager->inGamePanel.get()) panel->SetActive(true);
  Init();
}

// ---- keyboard shortcuts ---------------------------------------------------------------------------

void MiniGame::LateUpdate() {
  if (!allowUserInput) return;
  const GameManager* manager = gameManager.get();
  if (!manager || manager->gamePaused) return;
  const eng::Input& input = world().input();
  if (input.GetKeyUp("up")) Win();
  if (input.GetKeyUp("down")) Fail();
}
