#pragma once
// The run as a mini-game in play sees it: what the mini-game reads, how its start-up opens the play,
// how it reports, and the few run operations a mini-game may call. The run controller on
// /GlobalManager implements it; the mini-game base finds it there and knows nothing else of the
// run, so the two depend one way. It is a component, so a mini-game holds it by Ref and sees it gone
// once the run is quit.
#include <string>

#include "platform/core/Component.h"

class MiniGame;

class MiniGameHost : public eng::Component {
 public:
  // The run's state, read every frame.
  virtual bool GamePaused() const = 0;
  // The seconds the run's clock has counted, as the run record keeps them.
  virtual float TimeUsed() const = 0;

  // The start-up, in this order: the optional game info shown while the mini-game waits, then the
  // play itself: registers the mini-game for its reports, starts its clock, lets input in, and swaps
  // the waiting panels for the in-game panel and the instruction.
  virtual void ShowGameInfo(const std::string& gameInfo) = 0;
  virtual void StartPlay(MiniGame& miniGame) = 0;

  // Reports. The mini-game sends every one; the host takes only the first of each play.
  virtual void MiniGameWin() = 0;
  virtual void MiniGameFailed() = 0;

  // What a mini-game may ask of the run while it plays.
  virtual void StopTimeTick() = 0;
  virtual void AddPoints(int points) = 0;
  virtual void ButtonClickSound() = 0;
  // Counts this play's time from zero again; the clock itself runs on.
  virtual void ResetTimeUsed() = 0;
};
