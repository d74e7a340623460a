#pragma once
// The desktop front end: SDL started with its own touch/mouse synthesis off, a window (or the
// off-screen frame), the mixer, and the frame loop that runs the world at 60 steps per second
// whatever the display's rate: real time is gathered and spent in whole steps, and the frame is
// drawn once after each batch. Off screen (headless) the steps run as fast as they can and every
// step is drawn, so screenshots show exactly the step they follow. In the browser the page's frames
// drive the same loop (page::RunFrames), with no waits of its own.
//
// A frame that would look as the one before is not drawn again, only presented (SdlRenderer.h). In a
// window the mixer opens once the first frame is up, on a thread of its own, as sound devices can
// take a hundred milliseconds to answer (or to say there are none), and joins the world when it is
// ready; sounds before that are not heard.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/app/AppHost.h"
#include "platform/app/FrameStats.h"
#include "platform/audio/AudioOut.h"
#include "platform/core/Expected.h"
#include "platform/input/Input.h"
#include "platform/sdl/RendererChoice.h"

namespace eng {

class Display;
class EventPump;
class MixerAudioOut;
class ScriptRunner;
class SdlRenderer;
class World;

class SdlGame {
 public:
  struct Options {
    bool headless = false;
    std::optional<int64_t> frames;  // quit after this many steps
    RendererPreference renderer = RendererPreference::Auto;
    // When the process started, for the time to the first drawn frame in StatsReport.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  };

  // The error says what could not start and why.
  static eng::Expected<std::unique_ptr<SdlGame>, std::string> Start(Options options);
  ~SdlGame();
  SdlGame(const SdlGame&) = delete;
  SdlGame& operator=(const SdlGame&) = delete;

  Input& input() { return input_; }
  AppHost& host() { return *host_; }

  // Installs the draw hook and, when there is a device, the mixer.
  void Attach(World& world);
  // Runs until the player or the game quits, the frame limit is reached, the script ends a headless
  // run or a stop signal arrives (StopSignal.h). Returns the exit code: 0, or the script's.
  int Run(World& world, ScriptRunner* script);
  // The stop signal that ended Run, or 0 when it ended otherwise.
  int stoppedBySignal() const { return stoppedBy_; }
  // Feeds a script's input into SDL's event queue and lets it take screenshots of world.
  void ConnectScript(ScriptRunner& script, World& world);

  SdlRenderer& renderer() { return *renderer_; }
  Display& display() { return *display_; }

  // While hold says so, steps are not drawn and run without waiting for real time, so a start that
  // goes straight to another scene (--play, --practice) shows that scene first. Never longer than
  // a few seconds of game time.
  void HoldDrawingWhile(std::function<bool()> hold) { hold_ = std::move(hold); }
  // No frame pacing (--fast): steps run as fast as they can; a window still shows a frame after
  // every few steps, off screen nothing is drawn (screenshots draw their own frame).
  void SetUnpaced(bool unpaced) { unpaced_ = unpaced; }
  // Frame times, peak memory, the time to the first drawn frame and the CPU per frame, as --stats
  // prints them.
  std::string StatsReport() const;

 private:
  explicit SdlGame(Options options);
  bool StepOnce(World& world, ScriptRunner* script, bool draw, int* exitCode);
  bool Holding();
  void DrawFrame(World& world);
  void TakeAudioWhenOpen(World& world);
  bool Advance(World& world, ScriptRunner* script, int* exitCode);

  Options options_;
  Input input_;
  std::unique_ptr<AppHost> host_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<EventPump> pump_;
  std::unique_ptr<MixerAudioOut> audio_;
  SilentAudioOut silence_;  // when no device opened
  bool drawThisStep_ = false;
  bool unpaced_ = false;
  bool drawn_ = false;
  double banked_ = 0;  // real time not yet spent in steps, in seconds
  uint64_t last_ = 0;  // performance counter at the last pass
  std::function<bool()> hold_;
  int heldSteps_ = 0;
  bool audioLater_ = false;  // the mixer opens after the first frame
  std::thread audioOpener_;
  std::unique_ptr<MixerAudioOut> openedAudio_;  // the opener's, until TakeAudioWhenOpen
  std::atomic<bool> audioOpened_{false};
  FrameStats stats_;
  double readyMs_ = 0;     // SDL, the display and the renderer up
  double runMs_ = 0;       // the world built, the loop starting
  double exitLoopMs_ = 0;  // the loop over
  int stoppedBy_ = 0;      // the stop signal that ended the loop
  int exitCode_ = 0;       // what Run returns; the browser's frames set it after Run has unwound
  std::optional<double> firstFrameMs_;
  double cpuAtFirstFrame_ = 0;
};

}  // namespace eng
