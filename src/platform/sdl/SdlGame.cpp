#include "platform/sdl/SdlGame.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/EventPump.h"
#include "platform/sdl/KeyNames.h"
#include "platform/sdl/MixerAudioOut.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/ScriptRunner.h"
#include "platform/sdl/SdlAppHost.h"
#include "platform/sdl/SdlRenderer.h"

namespace eng {
namespace {

constexpr SDL_TouchID kScriptTouch = 1;
constexpr double kMaxCatchUpSeconds = 0.25;  // after a stall, skip ahead rather than race
constexpr int kMaxStepsPerBatch = 8;

}  // namespace

SdlGame::SdlGame(Options options) : options_(options) {}

eng::Expected<std::unique_ptr<SdlGame>, std::string> SdlGame::Start(Options options) {
  // The input layer maps touches and the mouse itself, so scripted and real events take one path.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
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
  auto display = Display::Open(options.headless ? Display::Mode::Offscreen : Display::Mode::Window);
  if (!display) return eng::Unexpected(display.error());
  game->display_ = std::move(*display);
  game->renderer_ = std::make_unique<SdlRenderer>(game->display_->renderer(), game->display_->frame());
  game->pump_ = std::make_unique<EventPump>(game->input_, *game->display_);
  game->audio_ = MixerAudioOut::Open();
  return game;
}

SdlGame::~SdlGame() {
  audio_.reset();
  renderer_.reset();
  display_.reset();
  IMG_Quit();
  SDL_Quit();
}

void SdlGame::Attach(World& world) {
  world.SetDrawHook([this](World& w) {
    if (!drawThisStep_) return;
    renderer_->Draw(w, display_->outputLetterbox());
    drawn_ = true;
  });
  if (audio_) world.SetAudioOut(audio_.get());
}

void SdlGame::ConnectScript(ScriptRunner& script, World& world) {
  ScriptRunner::Hooks hooks;
  hooks.finger = [this](int finger, ScriptRunner::FingerPhase phase, Vec2 design) {
    const Vec2 window = display_->windowLetterbox().DesignToWindow(design);
    const Vec2 size = display_->windowSize();
    SDL_Event event{};
    event.type = phase == ScriptRunner::FingerPhase::Down ? SDL_FINGERDOWN
                 : phase == ScriptRunner::FingerPhase::Up ? SDL_FINGERUP
                                                          : SDL_FINGERMOTION;
    event.tfinger.touchId = kScriptTouch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = window.x / size.x;
    event.tfinger.y = window.y / size.y;
    event.tfinger.pressure = phase == ScriptRunner::FingerPhase::Up ? 0 : 1;
    SDL_PushEvent(&event);
  };
  hooks.mouse = [this](bool down, Vec2 design) {
    const Vec2 window = display_->windowLetterbox().DesignToWindow(design);
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(std::lround(window.x));
    event.button.y = static_cast<Sint32>(std::lround(window.y));
    SDL_PushEvent(&event);
  };
  hooks.key = [](const std::string& name, bool down) {
    const auto scancode = ScancodeForKeyName(name);
    if (!scancode) return;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(*scancode);
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    SDL_PushEvent(&event);
  };
  hooks.screenshot = [this, &world](const std::filesystem::path& file) {
    return SaveScreenshot(display_->renderer(), *renderer_, world, file, display_->frame());
  };
  script.SetHooks(std::move(hooks));
}

// One step: the script's events for it, then SDL's queue into the input, then the world.
bool SdlGame::StepOnce(World& world, ScriptRunner* script, bool draw, int* exitCode) {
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
  drawThisStep_ = draw;
  world.Step();
  drawThisStep_ = false;
  if (options_.frames && world.frameCount() >= *options_.frames) return false;
  return !world.quitRequested() && !host_->quitRequested();
}

int SdlGame::Run(World& world, ScriptRunner* script) {
  int exitCode = 0;
  if (options_.frames && world.frameCount() >= *options_.frames) return exitCode;
  if (options_.headless) {
    while (StepOnce(world, script, true, &exitCode)) {
    }
    return exitCode;
  }

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double banked = World::kStepSeconds;  // the first frame draws at once
  while (true) {
    const Uint64 now = SDL_GetPerformanceCounter();
    banked += std::min(static_cast<double>(now - last) / frequency, kMaxCatchUpSeconds);
    last = now;
    const int steps = std::min(static_cast<int>(banked / World::kStepSeconds), kMaxStepsPerBatch);
    if (steps == 0) {
      // A display faster than 60 Hz: nothing to step yet.
      SDL_Delay(1);
      continue;
    }
    banked = std::max(0.0, banked - steps * World::kStepSeconds);
    if (steps == kMaxStepsPerBatch) banked = 0;
    drawn_ = false;
    for (int i = 0; i < steps; ++i) {
      if (!StepOnce(world, script, i == steps - 1, &exitCode)) return exitCode;
    }
    if (drawn_) display_->Present();
  }
}

}  // namespace eng
