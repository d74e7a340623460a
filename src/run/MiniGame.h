#pragma once
// The base of the eight mini-game controllers. Its start-up routine InitDelay connects the controller
// to the run controller at /GlobalManager: difficulty, skin, optional game info, the clock, then Init.
// Every frame after the updates, the keys "up" and "down" report a win or a failure (shortcuts).
// A derived controller that needs Start or LateUpdate of its own calls the base's too.
#include <string>

#include "platform/core/World.h"
#include "run/MiniGamePlay.h"

class GameManager;

class MiniGame : public eng::Component {
 public:
  // Scene data.
  std::string gameName = "Unnamed game";
  float timeLimit = 5;

  // Virtual operations, in slot order.
  virtual void Init();
  virtual void Fail();
  virtual void Win();
  virtual void TimeUp();
  virtual void SetSkin();
  virtual void SwipeUp();
  virtual void SwipeDown();
  virtual void SwipeLeft();
  virtual void SwipeRight();
  virtual void SetDifficulty();

  // Raises the level on a win and appends this mini-game to the run record.
  void Log(bool win);
  // Name, time limit, level and level key as they stand now (the run controller keeps a copy).
  MiniGamePlay Snapshot() const;

  // Read by the run controller and the mini-games.
  bool allowUserInput = false;
  eng::Ref<GameManager> gameManager;
  int difficultyLevel = 0;

  void Start() override;
  void LateUpdate() override;

 protected:
  eng::Routine InitDelay();
  bool RunPaused() const;
  // The stored level of the active scene ("<scene>_level").
  int ReadStoredLevel() const;
  std::string LevelKey() const;

  std::string gameInfo;
  float gameInfoDuration = 4;
};
