#pragma once
// Plays a parsed script into the running game, one step at a time. Pointer and key commands push
// events through the hooks (the SDL layer turns them into real SDL events, so they take the path a
// player's input takes); each command takes the frames it needs:
//   tap, click   down now, up two frames later, then one more frame
//   down, move, up   one frame
//   drag         down, one move per frame for the duration, up: duration + 2 frames
//   key          pressed now, released the next frame
//   wait, frames the frames asked for
//   screenshot, expect-log, quit   no frame
// A named target that is not on screen when its command starts, a failed expect-log or a screenshot
// that cannot be written stops the run with exit code 3 and an error line naming what was missing.
#include "platform/core/Expected.h"
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdl/Script.h"

namespace eng {

class World;

class ScriptRunner {
 public:
  static constexpr int kFailed = 3;

  enum class FingerPhase { Down, Move, Up };
  struct Hooks {
    std::function<void(int finger, FingerPhase phase, Vec2 design)> finger;
    std::function<void(bool down, Vec2 design)> mouse;
    std::function<void(const std::string& key, bool down)> key;
    std::function<eng::Expected<void, std::string>(const std::filesystem::path& file)> screenshot;
  };

  // Log lines are collected from here on, for expect-log; make it before the game starts.
  explicit ScriptRunner(Script script) : script_(std::move(script)) {}
  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // Runs what is due before the next step: pushes that step's events, or finishes.
  void BeforeStep(World& world);
  bool finished() const {
    return exitCode_.has_value() || (next_ >= script_.size() && plannedAt_ >= plannedFrames_ && !logDeadline_);
  }
  // How long wait-log waits in real time (kWaitLogSeconds unless a test shortens it).
  void SetWaitLogSeconds(double seconds) { waitLogSeconds_ = seconds; }
  // Set by quit (0) or a failure (3); nullopt while running or when the script simply ran out.
  std::optional<int> exitCode() const { return exitCode_; }

  // The on-screen point of a target in design pixels, or nullopt when it is not on screen.
  static std::optional<Vec2> Locate(World& world, const ScriptTarget& target);

 private:
  struct Event {
    enum class Kind { Finger, Mouse, Key } kind;
    FingerPhase phase = FingerPhase::Down;
    int finger = 0;
    Vec2 position;
    bool down = false;
    std::string key;
  };
  using Frame = std::vector<Event>;

  // Starts one command: runs it at once, or plans its frames. False when it failed.
  bool Start(World& world, const ScriptCommand& command);
  // The events of step `step` of the command being played (steps are counted, never stored, so a
  // day-long wait costs nothing).
  Frame EventsAt(size_t step) const;
  void Fail(const ScriptCommand& command, const std::string& message);
  // True while a wait-log has not met its line (a failure once its time is up).
  bool StillWaitingForLog();
  void Send(const Event& event);

  Script script_;
  Hooks hooks_;
  Log::Capture log_;
  size_t next_ = 0;
  const ScriptCommand* playing_ = nullptr;  // the command whose frames are being played
  Vec2 from_, to_;                          // where its pointer starts and ends
  size_t plannedFrames_ = 0;                // how many steps it takes
  size_t plannedAt_ = 0;                    // the next of them
  std::optional<int> exitCode_;
  // wait-log: the real time at which it gives up, while it waits.
  std::optional<std::chrono::steady_clock::time_point> logDeadline_;
  double waitLogSeconds_ = kWaitLogSeconds;
};

}  // namespace eng
