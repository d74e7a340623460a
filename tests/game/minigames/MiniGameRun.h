#pragma once
// Plays one real mini-game scene the way the game starts it: scene 0 is a menu with the hidden
// /GlobalManager and the services the menu brings (/AudioPlayer, /GooglePlayServices on a recording
// client, /WalletService with the stored skin equipped, each when asked), made by the menu's own
// MenuServiceBuilder; scenes 1..4 are copies of the mini-game scene, so a run's random draw always
// lands on it.
//
//   MiniGameRun run("Shredder", BuildShredderScene);
//   Shredder* game = run.StartPractice<Shredder>();
#include <functional>
#include <string>

#include "support/clients/RecordingGameServiceClient.h"
#include "platform/headless/HeadlessGame.h"
#include "run/GameManager.h"
#include "run/MiniGame.h"

namespace minigame_test {

struct MiniGameRunOptions {
  bool audio = true;
  bool gameService = true;
  bool wallet = false;
  int activeSkin = 0;  // stored before the menu starts
  uint32_t seed = 12345;
};

class MiniGameRun {
 public:
  MiniGameRun(std::string sceneName, std::function<void(eng::World&)> build, MiniGameRunOptions options = {});

  eng::RecordingGameServiceClient client;  // outlives the game that points at it
  eng::HeadlessGame game;

  GameManager* manager();
  // The loaded scene's controller on /LocalManager.
  template <class T>
  T* miniGame() {
    return game.world().template FindComponent<T>("/LocalManager");
  }

  // As the menu's practice control or Play control does it; steps until the scene's controller has
  // registered with the run controller (its Init has run then) and returns it.
  template <class T>
  T* StartPractice() {
    if (GameManager* m = ShowManager()) m->NewPracticeGame(1);
    return WaitForMiniGame() ? miniGame<T>() : nullptr;
  }
  template <class T>
  T* StartRun() {
    if (ShowManager()) game.world().SendMessage(game.Find("/GlobalManager"), "NewGame");
    return WaitForMiniGame() ? miniGame<T>() : nullptr;
  }
  // Practice, with the stored level set after the run controller has reset it and before the
  // scene reads it.
  template <class T>
  T* StartPracticeAtLevel(int level) {
    if (GameManager* m = ShowManager()) m->NewPracticeGame(1);
    game.prefs().SetInt(sceneName_ + "_level", level);
    return WaitForMiniGame() ? miniGame<T>() : nullptr;
  }

  // Steps until done() holds: the frames stepped, or -1 when maxFrames ran out.
  int StepUntil(const std::function<bool()>& done, int maxFrames);
  // Lines of the log equal to text.
  int LogCount(const std::string& text) const { return game.log().Count(text); }

 private:
  GameManager* ShowManager();
  bool WaitForMiniGame();

  std::string sceneName_;
};

}  // namespace minigame_test
