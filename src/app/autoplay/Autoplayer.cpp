/*
 * Plays the game by itself, one step per frame in LateUpdate: it first takes in what happened
 * (scene loads, logged results, the score), then continues a gesture, waits, or chooses the next
 * move. What it observes goes into the tally, and the moves go out through the hands it was given.
 * The store's counters are read once at the start and again at the end, and the difference is
 * checked against the tally. Both endings, Finish and Stop, log the summary and quit the world.
 */
#include "app/autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "app/autoplay/MiniGameMoves.h"
#include "app/autoplay/TouchMarks.h"
#include "names/GameNames.h"
#include "platform/app/ProcessInfo.h"
#include "platform/store/PrefStore.h"
#include "run/GameManager.h"
#include "run/MiniGame.h"

namespace autoplay {
namespace {

// ReadLog compares whole log lines with these texts, so a change of wording where the game logs
// them would leave results uncounted.
constexpr const char* kWonLine = "You won the minigame!";
constexpr const char* kFailedLine = "You failed the minigame!";
constexpr const char* kGameOverLine = "Game over!";
constexpr int kMenuThinkFrames = 30;
// Long enough for a store that works to save its last change, and for one that failed to try again.
constexpr int kSaveWaitMs = 5000;
// The autoplayer's draws must not share the game's random source, or watching would change the game.
constexpr uint32_t kSeedSalt = 0x9E3779B9u;
// The reaction times' own stream, so drawing them changes no other choice.
constexpr uint32_t kReactionSalt = 0x85EBCA6Bu;

double Mebibytes(uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// The resident memory now; 0 where the system cannot say.
uint64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  // The second field of statm counts pages, hence the multiplication by the page size.
  return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

std::string OneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// 1, 10, 100, 1000 ...
bool PowerOfTen(int n) {
  while (n >= 10 && n % 10 == 0) n /= 10;
  // 1000 shrinks to 1 and passes; 20 stops at 2 and 15 stays 15, so both fail, as does 0.
  return n == 1;
}

}  // namespace

// The holder is kept across scene loads, since one autoplayer has to follow whole runs from the
// menu through the mini-games and back.
Autoplayer& Autoplayer::Start(eng::World& world, AutoplayOptions options, AutoplayHands hands) {
  if (options.touchMarks) {
    eng::Ref<TouchMarks> marks(&TouchMarks::Build(world));
    // Wraps the given finger: the mark is updated first if it still exists, and the touch is
    // passed on either way.
    hands.finger = [marks, finger = std::move(hands.finger)](int id, FingerPhase phase, eng::Vec2 at) {
      if (TouchMarks* m = marks.get()) {
        if (phase == FingerPhase::Down) m->Down(at);
        if (phase == FingerPhase::Move) m->Move(at);
        if (phase == FingerPhase::Up) m->Up(at);
      }
      if (finger) finger(id, phase, at);
    };
  }
  eng::Object& holder = world.CreateObject("Autoplayer");
  world.DontDestroyOnLoad(holder);
  return holder.AddComponent<Autoplayer>(options, std::move(hands));
}

Autoplayer::Autoplayer(AutoplayOptions options, AutoplayHands hands)
    : options_(options), hands_(std::move(hands)) {
  // A human-limited player has full skill and is held back by its reaction and swipe times
  // instead. The clamp keeps the frame formulas below within their ranges.
  options_.skill = options_.human ? 1.0f : std::clamp(options_.skill, 0.0f, 1.0f);
}

// Skill 1 gives 24 frames, 0.5 gives 42 and 0 gives 60.
int Autoplayer::ReadFrames(float skill) { return 24 + static_cast<int>(std::lround((1 - skill) * 36)); }

// From 6 frames at skill 1 to 30 at skill 0.
int Autoplayer::ThinkFrames(float skill) { return 6 + static_cast<int>(std::lround((1 - skill) * 24)); }

void Autoplayer::Awake() {
  sight_.emplace(world(), options_.skill, options_.seed ^ kSeedSalt);
  if (const auto& human = options_.human) {
    sight_->SetHumanLimits(human->reactionSeconds,
                           std::max(1, static_cast<int>(std::lround(human->swipeSeconds * eng::World::kStepsPerSecond))),
                           human->reactionSpread, options_.seed ^ kReactionSalt);
  }
  // The baseline for the final check, so it has to be read before the first run changes the store.
  before_ = AutoplayTally::StoreCounters::Read(world().prefs());
  eng::Log::Info("Autoplay: skill " + OneDecimal(options_.skill) +
                 (options_.runs ? ", " + std::to_string(*options_.runs) + " runs" : std::string(", runs until stopped")));
}

void Autoplayer::LateUpdate() {
  Observe();
  if (finished_) return;
  // Only a scene load or a mini-game result moves lastProgress_; gestures do not, so tapping
  // without effect still counts as stuck.
  if (world().frameCount() - lastProgress_ > static_cast<int64_t>(options_.stuckSeconds * eng::World::kStepsPerSecond)) {
    Stop("nothing happened for " + OneDecimal(options_.stuckSeconds) + " s in " + world().activeSceneName());
    return;
  }
  // Comes before the early returns below, so the round is also watched while a gesture plays or a
  // wait runs.
  if (options_.human && scene_ > 0) {
    if (MiniGame* game = world().FindComponent<MiniGame>(names::kLocalManagerPath); game && game->AcceptsInput()) {
      WatchRound(*game);
    }
  }
  // The wait below starts counting down only once the gesture is done.
  if (gesture_) {
    gesture_->PlayFrame(hands_);
    if (gesture_->done()) gesture_.reset();
    return;
  }
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  Act();
}

// ---- what the player sees happen ----------------------------------------------------------------

GameManager* Autoplayer::RunController() const {
  return world().FindComponent<GameManager>(names::kGlobalManagerPath);
}

void Autoplayer::Observe() {
  if (world().sceneLoads() != sceneLoads_) SceneLoaded();
  ReadLog();
  if (!inRun_) return;
  if (const GameManager* run = RunController(); run && run->playerScore != score_) {
    score_ = run->playerScore;
    eng::Log::Info("Autoplay: score " + std::to_string(score_));
  }
}

void Autoplayer::SceneLoaded() {
  const int previous = scene_;
  sceneLoads_ = world().sceneLoads();
  scene_ = world().activeSceneIndex();
  lastProgress_ = world().frameCount();
  sight_->ForgetChoices();
  round_.reset();
  watch_ = {};
  // A run starts when the menu gives way to a mini-game; going from one mini-game to the next, or
  // starting a practice game, does not count.
  if (previous != 0 || scene_ == 0) return;
  const GameManager* run = RunController();
  if (!run || run->practiceMode) return;
  tally_.RunStarted();
  inRun_ = true;
  playedThisRun_ = 0;
  score_ = run->playerScore;
  eng::Log::Info("Autoplay: run " + std::to_string(tally_.runsStarted()) + " started");
}

void Autoplayer::ReadLog() {
  // Copied first: the lines written below land in the same capture.
  const std::vector<eng::LogLine> lines = log_.lines();
  log_.Clear();
  for (const eng::LogLine& line : lines) {
    if (line.text == kWonLine || line.text == kFailedLine) {
      tally_.Result(world().activeSceneName(), line.text == kWonLine, throwing_);
      if (options_.human) EndRound(line.text == kWonLine);
      lastProgress_ = world().frameCount();
      // The result was tallied above with the old throwing_ value, so with a runLength of 10 the
      // tenth mini-game still counts as played and the eleventh is the first thrown one. Testing
      // for equality makes ThrowRun fire once per run.
      if (inRun_ && ++playedThisRun_ == options_.runLength) ThrowRun();
    } else if (line.text == kGameOverLine && inRun_) {
      RunOver();
    }
  }
}

// Lasts until RunOver clears the flag and restores the skill.
void Autoplayer::ThrowRun() {
  throwing_ = true;
  sight_->SetSkill(0);
  eng::Log::Info("Autoplay: run " + std::to_string(tally_.runsStarted()) + " lasted " + std::to_string(playedThisRun_) +
                 " mini-games; losing on purpose to end it");
}

void Autoplayer::RunOver() {
  inRun_ = false;
  throwing_ = false;
  sight_->SetSkill(options_.skill);
  const GameManager* run = RunController();
  // Falls back on the last score observed when the run controller cannot be found.
  const int score = run ? run->playerScore : score_;
  tally_.RunOver(score);
  eng::Log::Info("Autoplay: run " + std::to_string(tally_.runsFinished()) + " over with score " + std::to_string(score) +
                 " (" + std::to_string(score / AutoplayTally::kPointsPerCoin) + " coins)");
  // Taken at the same moment of every run (its end), so the figures compare.
  if (PowerOfTen(tally_.runsFinished())) ReportMemory("after " + std::to_string(tally_.runsFinished()) + " runs");
}

void Autoplayer::ReportMemory(const std::string& when) const {
  eng::Log::Info("Autoplay: " + when + ": peak memory " + OneDecimal(Mebibytes(eng::PeakMemoryBytes())) +
                 " MiB, resident " + OneDecimal(Mebibytes(ResidentBytes())) + " MiB");
}

// ---- what the player does ------------------------------------------------------------------------

bool Autoplayer::RunsDone() const { return options_.runs && tally_.runsFinished() >= *options_.runs; }

// Looks for a resume move first, in any scene, then handles the menu or the mini-game. Returning
// without a gesture is normal: the next free frame simply tries again.
void Autoplayer::Act() {
  Sight& sight = *sight_;
  if (auto resume = ResumeMove(sight)) {
    Begin(*resume, kMenuThinkFrames);
    return;
  }
  if (scene_ == 0) {
    // Checked only in the menu, so the last run has been left before the store is compared.
    if (RunsDone()) {
      Finish();
      return;
    }
    if (auto press = MenuMove(sight)) Begin(*press, kMenuThinkFrames);
    return;
  }
  MiniGame* game = world().FindComponent<MiniGame>(names::kLocalManagerPath);
  if (!game || !game->AcceptsInput()) return;
  // A new round is read before the first move (the human-limited player reads each thing instead).
  if (round_.get() != game) {
    round_ = game;
    if (!options_.human) {
      waitFrames_ = ReadFrames(options_.skill);
      return;
    }
  }
  if (world().frameCount() - lastGestureFrame_ < FramesBetweenGestures()) return;
  if (auto move = MiniGameMove(sight, *game)) {
    ++watch_.moves;
    Begin(*move, options_.human ? 0 : ThinkFrames(options_.skill));
  }
}

// The frames from the start of one gesture to the start of the next; 0 means no limit. Rounding up
// keeps the rate at or below tapsPerSecond, and the tiny subtraction stops a rounding error just
// above a whole number from costing an extra frame.
int64_t Autoplayer::FramesBetweenGestures() const {
  if (!options_.human || options_.human->tapsPerSecond <= 0) return 0;
  return static_cast<int64_t>(std::ceil(eng::World::kStepsPerSecond / options_.human->tapsPerSecond - 1e-9));
}

void Autoplayer::WatchRound(MiniGame& game) {
  const GameManager* run = RunController();
  if (!run) return;
  // Only the looking counts here; the move itself is made by Act when the hand is free.
  (void)MiniGameMove(*sight_, game);
  if (watch_.firstFrame < 0) {
    // Measuring starts with the first decision the player could see, not with the loading of the
    // scene.
    if (sight_->firstDecisionFrame() < 0) return;
    watch_.firstFrame = world().frameCount();
    watch_.clockLimit = game.timeLimit;
    watch_.usedAtFirst = watch_.usedLast = run->timeUsed;
    watch_.usedLastFrame = watch_.firstFrame;
    watch_.decisions = DecisionsAsked(game);
    watch_.level = game.difficultyLevel;
  }
  // The frame is noted only when the clock moves, so a stretch at the end with the clock standing
  // still does not distort the pace.
  if (run->timeUsed != watch_.usedLast) {
    watch_.usedLast = run->timeUsed;
    watch_.usedLastFrame = world().frameCount();
  }
}

// The clock's seconds need not be the game's: its pace is read off the frames it was watched.
void Autoplayer::EndRound(bool won) {
  RoundMeasure measure{world().activeSceneName(), watch_.level, won, std::nullopt};
  const double watched = static_cast<double>(watch_.usedLastFrame - watch_.firstFrame) / eng::World::kStepsPerSecond;
  const double counted = watch_.usedLast - watch_.usedAtFirst;
  if (watch_.firstFrame >= 0 && watched > 0 && counted > 0) {
    // With a limit of 20, 5 used at first and 10 at last, 5 units counted over 10 watched seconds
    // make 2 seconds a unit; the 15 units left are 30 seconds, or 10 each for three decisions.
    const double secondsLeft = (watch_.clockLimit - watch_.usedAtFirst) * watched / counted;
    // Without a known number of decisions the moves made stand in, and at least 1 avoids dividing
    // by zero.
    measure.decisionSeconds = secondsLeft / std::max(1, watch_.decisions.value_or(watch_.moves));
  }
  rounds_.push_back(measure);
  watch_ = {};
}

// Plays the first frame at once; a gesture that is done after it is never stored, and the wait
// begins on the next frame.
void Autoplayer::Begin(Gesture gesture, int thinkFrames) {
  lastGestureFrame_ = world().frameCount();
  gesture.PlayFrame(hands_);
  if (!gesture.done()) gesture_ = std::move(gesture);
  waitFrames_ = thinkFrames;
}

AutoplayTally::StoreCounters Autoplayer::SavedCounters() {
  eng::PrefStore& prefs = world().prefs();
  // The counters are read as saved, so pending changes have to be flushed first or the last run
  // could seem to be missing.
  if (!prefs.Flush(kSaveWaitMs)) {
    eng::Log::Warning("Autoplay: the store has not saved every change (" + prefs.SaveProblem() +
                      "); the check reads what it has saved");
  }
  return AutoplayTally::StoreCounters::Read(prefs);
}

void Autoplayer::Finish() {
  finished_ = true;
  const auto after = SavedCounters();
  ReportMemory("at the end");
  eng::Log::Info(tally_.Summary(after));
  // Each counter that disagrees is logged, and a single one is enough to mark the autoplay as
  // failed.
  for (const std::string& problem : tally_.Disagreements(before_, after)) {
    eng::Log::Error("Autoplay: the store disagrees with the runs played: " + problem);
    failed_ = true;
  }
  world().Quit();
}

// Ends an autoplay that got stuck. It has failed already, perhaps in the middle of a run, so the
// counters are logged but not compared.
void Autoplayer::Stop(const std::string& why) {
  finished_ = true;
  failed_ = true;
  eng::Log::Error("Autoplay stopped: " + why);
  eng::Log::Info(tally_.Summary(SavedCounters()));
  world().Quit();
}

}  // namespace autoplay
