#pragma once
// The desktop front end: SDL started with its own touch/mouse synthesis off, a window (or the
// off-screen frame), the mixer, and the frame loop that runs the world at 60 steps per second
// whatever the display's rate: real time is gathered and spent in whole steps, and the frame is
// drawn once after each batch. Off screen (headless) the steps run as fast as they can and every
// step is drawn, so screenshots show exactly the step they follow.
#include <cstdint>
#include "platform/core/Expected.h"
#include <memory>
#include <optional>
#include <string>

#include "platform/app/AppHost.h"
#include "platform/input/Input.h"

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
  // Runs until the player or the game quits, the frame limit is reached or the script ends a
  // headless run. Returns the exit code: 0, or the script's.
  int Run(World& world, ScriptRunner* script);
  // Feeds a script's input into SDL's event queue and lets it take screenshots of world.
  void ConnectScript(ScriptRunner& script, World& world);

  SdlRenderer& renderer() { return *renderer_; }
  Display& display() { return *display_; }

 private:
  explicit SdlGame(Options options);
  bool StepOnce(World& world, ScriptRunner* script, bool draw, int* exitCode);

  Options options_;
  Input input_;
  std::unique_ptr<AppHost> host_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<EventPump> pump_;
  std::unique_ptr<MixerAudioOut> audio_;
  bool drawThisStep_ = false;
  bool drawn_ = false;
};

}  // namespace eng
