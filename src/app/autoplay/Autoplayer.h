#pragma once
// A player inside the game, for a demo that plays itself, a classroom screen, and soak runs: it
// plays the menu (closes pop-ups, presses Play), every mini-game of a run, and starts the next run
// when one is over. It looks at the scene as a person looks at the screen and acts only through
// the input path, with taps and swipes at screen positions (see MiniGameMoves.h); it never calls a
// mini-game's operations.
//
// Skill, from 0 to 1, is how often a choice is right (see Sight.h) and how quickly it moves: at 1
// it is always right and reacts as a quick player does; at 0 it is always wrong and slow.
//
// The human-limited player (options.human, for measuring how fair each level is) always knows the
// right move but has a person's limits: it acts on a decision only a reaction time after the
// decision became possible (a new paper, page, face or joke; see Sight::Ready), drawn for each
// decision from the play's seed, so plays of one level differ as people's do, starts at most
// tapsPerSecond gestures a second and takes swipeSeconds over a swipe. For each round it keeps the
// time a decision had: the game seconds from the round's first decision to the run's clock running
// out, shared among the decisions the round asks for (DecisionsAsked; in Prevent the spread the
// taps it made).
//
// It keeps its own tally of the runs (AutoplayTally) and writes these lines to the log:
//   Autoplay: run N started                     the first mini-game of a run has loaded
//   Autoplay: score S                           the run's score changed
//   Autoplay: run N lasted L mini-games; losing on purpose to end it
//   Autoplay: run N over with score S (C coins)
//   Autoplay: after N runs: peak memory ... MiB, resident ... MiB      at the end of run 1, 10, 100 ...
//   Autoplay: at the end: peak memory ... MiB, resident ... MiB
//   Autoplay summary: ...                       when the runs asked for are played (AutoplayTally)
// With a run count it stops once that many runs are over and the menu is back, and checks that the
// store's file holds what the runs must have left in it (a change the store keeps in memory because
// it could not save it does not count); a disagreement, or a game in which nothing happens for
// stuckSeconds, is an error line and failed().
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayTally.h"
#include "app/autoplay/Gesture.h"
#include "app/autoplay/Sight.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

class GameManager;
class MiniGame;

namespace autoplay {

class TouchMarks;

struct HumanLimits {
  double reactionSeconds = 0.4;  // the median; each decision draws its own (Sight::ReactionSeconds)
  // The sigma of the reaction time's logarithm: with 0.25, half the decisions come between 0.34 and
  // 0.47 s and nine in ten between 0.27 and 0.6 s, the slow ones slower than the quick ones are
  // quick, as with people. 0: every decision takes reactionSeconds.
  double reactionSpread = 0.25;
  double tapsPerSecond = 6;
  double swipeSeconds = 0.15;
};

// One round as the human-limited player saw it.
struct RoundMeasure {
  std::string scene;
  int level = 0;
  bool won = false;
  std::optional<double> decisionSeconds;  // none when the round gave no decision or the clock never ran
};

struct AutoplayOptions {
  float skill = 1;
  std::optional<int> runs;  // stop after this many runs are over; none: play on
  uint32_t seed = 1;
  bool touchMarks = false;   // show where the fingers go (a watchable demo)
  double stuckSeconds = 120;  // of game time without a result or a new scene
  // A run lasts until three mini-games are lost, which a skilled player may never do: after this
  // many mini-games in one run the player loses on purpose, so every run ends.
  int runLength = 40;
  std::optional<HumanLimits> human;  // set: always right, within these limits (skill is ignored)
};

class Autoplayer : public eng::Component {
 public:
  // Adds the player on a kept-alive object; its hands act through hands.
  static Autoplayer& Start(eng::World& world, AutoplayOptions options, AutoplayHands hands);

  Autoplayer(AutoplayOptions options, AutoplayHands hands);

  const AutoplayTally& tally() const { return tally_; }
  bool finished() const { return finished_; }
  bool failed() const { return failed_; }
  // The rounds played by the human-limited player, in order; empty otherwise.
  const std::vector<RoundMeasure>& rounds() const { return rounds_; }
  // How long a look at a new round takes, and the pause after each move, at a skill.
  static int ReadFrames(float skill);
  static int ThinkFrames(float skill);

  void Awake() override;
  // After the frame's game work, as a player sees the finished frame; what it does reaches the
  // game in the next frame.
  void LateUpdate() override;

 private:
  void Observe();
  void SceneLoaded();
  void ReadLog();
  void RunOver();
  void ThrowRun();
  void ReportMemory(const std::string& when) const;
  void Act();
  void Begin(Gesture gesture, int thinkFrames);
  // The human-limited player: each frame it looks at the round (so a thing's reaction time runs
  // while the hand is busy) and notes what the round's clock does.
  void WatchRound(MiniGame& game);
  void EndRound(bool won);
  int64_t FramesBetweenGestures() const;
  void Finish();
  void Stop(const std::string& why);
  // Once the store has saved what it can: the counters its file holds.
  AutoplayTally::StoreCounters SavedCounters();
  GameManager* RunController() const;
  bool RunsDone() const;

  AutoplayOptions options_;
  AutoplayHands hands_;
  std::optional<Sight> sight_;
  eng::Log::Capture log_;
  AutoplayTally tally_;
  AutoplayTally::StoreCounters before_;

  std::optional<Gesture> gesture_;
  int waitFrames_ = 0;
  int64_t sceneLoads_ = -1;
  int scene_ = -1;
  int64_t lastProgress_ = 0;  // the frame of the last result or new scene
  eng::Ref<MiniGame> round_;  // the round already looked at
  bool inRun_ = false;
  int score_ = 0;
  int playedThisRun_ = 0;
  bool throwing_ = false;  // losing on purpose
  bool finished_ = false;
  bool failed_ = false;

  // The round being measured (human-limited only).
  struct RoundWatch {
    int64_t firstFrame = -1;  // of the first decision
    float clockLimit = 0;
    float usedAtFirst = 0;
    float usedLast = 0;
    int64_t usedLastFrame = -1;
    std::optional<int> decisions;
    int moves = 0;
    int level = 0;
  };
  RoundWatch watch_;
  int64_t lastGestureFrame_ = -1000000;
  std::vector<RoundMeasure> rounds_;
};

}  // namespace autoplay
