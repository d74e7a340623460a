#include "platform/sdl/SdlGame.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/app/Page.h"
#include "platform/app/PlatformCaps.h"
#include "platform/app/ProcessInfo.h"
#include "platform/app/StopSignal.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/EventPump.h"
#include "platform/sdl/InputInjector.h"
#include "platform/sdl/MixerAudioOut.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/ScriptRunner.h"
#include "platform/sdl/SdlAppHost.h"
#include "platform/sdl/SdlRenderer.h"

namespace eng {
namespace {

constexpr double kMaxCatchUpSeconds = 0.25;  // after a stall, skip ahead rather than race
constexpr int kMaxStepsPerBatch = 8;
constexpr int kMaxHeldSteps = 180;  // drawing waits for a start's scene at most this long

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

SdlGame::SdlGame(Options options) : options_(options) {}

eng::Expected<std::unique_ptr<SdlGame>, std::string> SdlGame::Start(Options options) {
  ReturnLargeBlocksAtOnce();
  // The input layer maps touches and the mouse itself, so scripted and real events take one path.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The game catches the stop signals itself (StopSignal.h); SDL's would make them a plain quit.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (options.headless) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  }
  // Off screen, nothing needs a video device: the frame is a surface drawn in software.
  const Uint32 systems = options.headless ? SDL_INIT_EVENTS | SDL_INIT_TIMER : SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
  if (SDL_Init(systems) != 0) return eng::Unexpected(std::string("SDL did not start: ") + SDL_GetError());
  IMG_Init(IMG_INIT_PNG);

  std::unique_ptr<SdlGame> game(new SdlGame(options));
  if (options.headless) {
    game->host_ = std::make_unique<AppHost>();  // a test run records addresses, opens none
  } else {
    game->host_ = std::make_unique<SdlAppHost>();
  }
  auto display = Display::Open(options.headless ? Display::Mode::Offscreen : Display::Mode::Window, options.renderer);
  if (!display) return eng::Unexpected(display.error());
  game->display_ = std::move(*display);
  game->renderer_ = std::make_unique<SdlRenderer>(game->display_->renderer(), game->display_->frame());
  game->pump_ = std::make_unique<EventPump>(game->input_, *game->display_);
  const bool openAudioLater = !options.headless;
  game->readyMs_ = MillisecondsSince(options.started);
  // In a window the mixer opens once the first frame is up (TakeAudioWhenOpen), off the start's path.
  game->audioLater_ = openAudioLater;
  if (!openAudioLater) game->audio_ = MixerAudioOut::Open();
  return game;
}

SdlGame::~SdlGame() {
  if (audioOpener_.joinable()) audioOpener_.join();
  openedAudio_.reset();
  audio_.reset();
  renderer_.reset();
  display_.reset();
  IMG_Quit();
  SDL_Quit();
}

void SdlGame::Attach(World& world) {
  world.SetDrawHook([this](World& w) {
    if (!drawThisStep_ || Holding()) return;
    DrawFrame(w);
  });
  if (audio_) {
    world.SetAudioOut(audio_.get());
  } else if (!audioLater_) {
    world.SetAudioOut(&silence_);
  }
}

void SdlGame::ConnectScript(ScriptRunner& script, World& world) {
  ScriptRunner::Hooks hooks;
  // The same path as the autoplayer's hands: InputInjector puts each event into SDL's queue.
  const InputInjector injector(*display_);
  hooks.finger = [injector](int finger, ScriptRunner::FingerPhase phase, Vec2 design) {
    injector.Finger(finger,
                    phase == ScriptRunner::FingerPhase::Down ? InputInjector::Phase::Down
                    : phase == ScriptRunner::FingerPhase::Up ? InputInjector::Phase::Up
                                                             : InputInjector::Phase::Move,
                    design);
  };
  hooks.mouse = [injector](bool down, Vec2 design) { injector.Mouse(down, design); };
  hooks.key = [injector](const std::string& name, bool down) { injector.Key(name, down); };
  hooks.screenshot = [this, &world](const std::filesystem::path& file) {
    return SaveScreenshot(display_->renderer(), *renderer_, world, file, display_->frame());
  };
  script.SetHooks(std::move(hooks));
}

// One step: the script's events for it, then SDL's queue into the input, then the world.
bool SdlGame::StepOnce(World& world, ScriptRunner* script, bool draw, int* exitCode) {
  if (const int signal = StopSignal()) {
    stoppedBy_ = signal;
    return false;
  }
  if (script) {
    script->BeforeStep(world);
    if (script->exitCode()) {
      *exitCode = *script->exitCode();
      return false;
    }
    if (script->finished() && options_.headless) return false;
  }
  pump_->Pump();
  if (pump_->quitRequested()) return false;
  TakeAudioWhenOpen(world);
  drawThisStep_ = draw;
  const auto started = std::chrono::steady_clock::now();
  drawn_ = false;
  world.Step();
  if (options_.headless && drawn_) stats_.Add(MillisecondsSince(started));
  drawThisStep_ = false;
  if (options_.frames && world.frameCount() >= *options_.frames) return false;
  return !world.quitRequested() && !host_->quitRequested();
}

// One pass of the real-time loop: the whole steps that the time since the last pass has earned
// (none on a display faster than 60 Hz), then the frame. False once the game ends.
bool SdlGame::Advance(World& world, ScriptRunner* script, int* exitCode) {
  const Uint64 now = SDL_GetPerformanceCounter();
  if (last_ == 0) last_ = now;
  banked_ += std::min(static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency()),
                      kMaxCatchUpSeconds);
  last_ = now;
  // While drawing is held nothing is shown, so nothing needs to wait for the display's time.
  if (hold_) banked_ = std::max(banked_, World::kStepSeconds);
  if (unpaced_) banked_ = kMaxStepsPerBatch * World::kStepSeconds;
  const int steps = std::min(static_cast<int>(banked_ / World::kStepSeconds), kMaxStepsPerBatch);
  if (steps == 0) return true;
  banked_ = std::max(0.0, banked_ - steps * World::kStepSeconds);
  if (steps == kMaxStepsPerBatch) banked_ = 0;
  const auto started = std::chrono::steady_clock::now();
  bool drawn = false;
  for (int i = 0; i < steps; ++i) {
    const bool more = StepOnce(world, script, i == steps - 1, exitCode);
    drawn = drawn || drawn_;
    if (!more) {
      if (drawn) stats_.Add(MillisecondsSince(started));
      return false;
    }
  }
  if (drawn) {
    stats_.Add(MillisecondsSince(started));  // the frame's work, not the wait for the display
    display_->Present();
  }
  return true;
}

bool SdlGame::Holding() {
  if (!hold_) return false;
  if (hold_() && heldSteps_ < kMaxHeldSteps) {
    ++heldSteps_;
    return true;
  }
  if (heldSteps_ >= kMaxHeldSteps) Log::Warning("The start took too long; drawing what there is");
  hold_ = nullptr;
  return false;
}

void SdlGame::DrawFrame(World& world) {
  renderer_->SetFrame(display_->frame());
  if (pump_->TakeRedrawRequest()) renderer_->Invalidate();
  renderer_->DrawIfChanged(world, display_->outputLetterbox());
  drawn_ = true;
  if (!firstFrameMs_) {
    firstFrameMs_ = MillisecondsSince(options_.started);
    cpuAtFirstFrame_ = ProcessCpuSeconds();
  }
}

void SdlGame::TakeAudioWhenOpen(World& world) {
  if (audioLater_ && firstFrameMs_) {
    audioLater_ = false;
    if constexpr (!platform::kThreads) {
      // No threads in the browser: opened on the step after the first frame (the menu's music is
      // made then, not before the player sees anything).
      audio_ = MixerAudioOut::Open();
      world.SetAudioOut(audio_ ? static_cast<AudioOut*>(audio_.get()) : &silence_);
      return;
    }
    audioOpener_ = std::thread([this] {
      openedAudio_ = MixerAudioOut::Open();
      audioOpened_ = true;
      SDL_TLSCleanup();
    });
  }
  if (!audioOpener_.joinable() || !audioOpened_) return;
  audioOpener_.join();
  audio_ = std::move(openedAudio_);
  world.SetAudioOut(audio_ ? static_cast<AudioOut*>(audio_.get()) : &silence_);
}

std::string SdlGame::StatsReport() const {
  std::string report = stats_.Report(PeakMemoryBytes());
  char line[256];
  if (firstFrameMs_) {
    std::snprintf(line, sizeof line,
                  "first frame drawn: %.0f ms after start (display ready at %.0f ms, world built at %.0f ms, loop "
                  "ended at %.0f ms)\n",
                  *firstFrameMs_, readyMs_, runMs_, exitLoopMs_);
    report += line;
  }
  if (stats_.frames() > 1) {
    const double cpu = (ProcessCpuSeconds() - cpuAtFirstFrame_) * 1000 / static_cast<double>(stats_.frames() - 1);
    std::snprintf(line, sizeof line, "CPU per frame after the first: %.2f ms (%.2f cores at 60 frames a second)\n", cpu,
                  cpu * 60 / 1000);
    report += line;
  }
  std::snprintf(line, sizeof line, "frames drawn anew: %d (the others showed no change)\n", renderer_->stats().framesDrawn);
  report += line;
  report += "renderer: " + display_->rendererDescription() + "\n";
  return report;
}

int SdlGame::Run(World& world, ScriptRunner* script) {
  runMs_ = MillisecondsSince(options_.started);
  struct LoopEnd {
    SdlGame* game;
    ~LoopEnd() { game->exitLoopMs_ = MillisecondsSince(game->options_.started); }
  } loopEnd{this};
  exitCode_ = 0;
  if (options_.frames && world.frameCount() >= *options_.frames) return exitCode_;
  if (options_.headless) {
    while (StepOnce(world, script, !unpaced_, &exitCode_)) {
    }
    return exitCode_;
  }
  banked_ = World::kStepSeconds;  // the first frame draws at once
  last_ = 0;
  // In the browser the page calls each frame and must never be kept waiting; on the desktop the loop
  // sleeps a little when no step is due yet.
  // A member, not a local: in the browser the page calls the frames after this call has unwound.
  page::RunFrames([this, &world, script, toldFirstFrame = false]() mutable {
    if (!Advance(world, script, &exitCode_)) {
      // main says so when Run returns, which it never does in the browser.
      if constexpr (platform::kPageRunsFrames) Log::Info("Newsproof quits");
      return false;
    }
    if (!toldFirstFrame && firstFrameMs_) {
      toldFirstFrame = true;
      page::FirstFrameShown();
    }
    if (platform::kBlockingWaits && !unpaced_ && banked_ < World::kStepSeconds) SDL_Delay(1);
    return true;
  });
  return exitCode_;
}

}  // namespace eng
