#pragma once
// The base of the eight mini-game controllers. Everything every mini-game needs is done here and
// cannot be forgotten by a derived class: Start, Update and LateUpdate are final.
//
//   Start       the start-up routine InitDelay: finds the run (its MiniGameHost) at /GlobalManager,
//               calls SetDifficulty and SetSkin, waits out a pause and the optional game info, has
//               the run start the play (registration, clock, input), then calls Init.
//   Update      pushes the mini-game's canvas (if it has one) behind the pause screen while paused,
//               then calls UpdateGame every frame.
//   LateUpdate  the shortcuts: a release of "up" wins, then a release of "down" fails.
//
// A derived controller overrides the virtual operations it needs, in the order the game describes
// them (difficulty, skin, set-up, per frame, operations, result), and reports with ReportWin or
// ReportFail. After its first report (the clock's time-up included) AcceptsInput is false, so the
// mini-game takes no more taps, swipes or keys under the results screen.
#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "run/MiniGameHost.h"
#include "run/MiniGamePlay.h"
#include "run/Teaching.h"
#include "services/AudioPlayer.h"

class GooglePlayServices;
class SkinManager;

namespace eng {
class Canvas;
}

class MiniGame : public eng::Component {
 public:
  // Scene data.
  std::string gameName = "Unnamed game";
  float timeLimit = 5;
  // Drawn behind the pause screen while the run is paused; optional.
  eng::Ref<eng::Canvas> canvas;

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

  // Every frame after the start-up began, paused or not; test AcceptsInput before reacting to input.
  virtual void UpdateGame() {}

  // The run controller's clock calls this when the time limit runs out: it names the loss reason
  // and calls TimeUp.
  void ClockRanOut();

  // Raises the level on a win and appends this mini-game, with the clock's time, to the run record.
  void Log(bool win, float timeUsed, GameData& record);
  // Name, time limit, level and level key as they stand now (the run controller keeps a copy).
  MiniGamePlay Snapshot() const;

  // Playing: started, the run not paused, nothing reported yet.
  bool AcceptsInput() const;
  bool RunPaused() const;
  bool reported() const { return reported_; }
  // The words of this mini-game (content/minigames/<scene>.json), read as the scene starts.
  const Teaching& teaching() const { return teaching_; }
  // The key of the reason of the reported loss; empty before a loss.
  const std::string& lossReason() const { return lossReason_; }

  // Read by the run controller and the mini-games.
  bool allowUserInput = false;
  // The run this mini-game plays in, found as its start-up begins; empty once the run is gone.
  eng::Ref<MiniGameHost> gameManager;
  int difficultyLevel = 0;

  void Start() final;
  void Update() final;
  void LateUpdate() final;

 protected:
  // Report to the run controller; only the first report of a play reaches it. A loss names its
  // reason by a key of the teaching file (empty: none given; a time-up keeps its own).
  void ReportWin();
  void ReportFail(std::string_view reason = {});

  // co_await WhilePaused(): holds while the run is paused; costs no frame when it is not.
  eng::WaitWhile WhilePaused() const;

  // The services a round uses, found by path when needed. Each logs what is skipped and gives
  // nothing when its service is absent (a scene opened in a test, a build without sound).
  const SkinManager* EquippedSkin(std::string_view skipped) const;
  void PlaySound(AudioPlayer::AudioClip AudioPlayer::*clip, float delaySeconds = 0) const;
  GooglePlayServices* PlayServices(std::string_view skipped) const;

  eng::Routine InitDelay();
  // The stored level of the active scene ("<scene>_level").
  int ReadStoredLevel() const;
  std::string LevelKey() const;

  std::string gameInfo;
  float gameInfoDuration = 4;

 private:
  bool reported_ = false;
  std::string lossReason_;
  Teaching teaching_;
};
