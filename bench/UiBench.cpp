// One frame of UI work, headless: pointer routing over a busy canvas plus the animators that move it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/gfx/Animator.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace eng;

// 200 images in a 20 x 10 grid, every fourth a button, 50 labels above them, and an animator on every
// tenth image bobbing it in a loop.
void BuildBusyCanvas(World& world) {
  Object& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  for (int i = 0; i < 200; ++i) {
    Object& cell = world.CreateObject("Cell" + std::to_string(i), &canvas);
    const Vec2 at{40.0f + static_cast<float>(i % 20) * 92, 60.0f + static_cast<float>(i / 20) * 100};
    cell.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, at, {84, 84});
    cell.AddComponent<Image>().color = Color::Hex(0x219EBC);
    if (i % 4 == 0) cell.AddComponent<Button>().AddListener([] {});
    if (i % 10 == 0) {
      auto& animator = cell.AddComponent<Animator>();
      animator.Play(AnimClip{{AnimTrack::Move(nullptr, at, at + Vec2{0, 12}, 0.5f, Ease::InOutQuad),
                              AnimTrack::Fade(nullptr, 1, 0.6f, 0.5f)},
                             true});
    }
  }
  for (int i = 0; i < 50; ++i) {
    Object& label = world.CreateObject("Label" + std::to_string(i), &canvas);
    const Vec2 at{40.0f + static_cast<float>(i % 10) * 184, 20.0f + static_cast<float>(i / 10) * 200};
    label.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, at, {180, 40});
    label.AddComponent<Text>().text = "<b>Points:</b> <color=green>" + std::to_string(i) + "</color>";
  }
}

void BM_UiFrame(benchmark::State& state) {
  HeadlessGame game({{"Busy", BuildBusyCanvas}});
  game.Start();
  game.StepFrames(2);
  game.TouchDown({80, 100});  // on the first button
  game.StepFrames(1);
  int frame = 0;
  for (auto _ : state) {
    // A finger held and sliding over the grid: every frame hit-tests to see whether the pressed
    // button is still under it.
    game.TouchMove({80.0f + static_cast<float>(frame % 1700), 100.0f + static_cast<float>(frame % 900)});
    game.StepFrames(1);
    ++frame;
  }
  game.TouchUp({80, 100});
  game.StepFrames(1);
}
BENCHMARK(BM_UiFrame);

void BM_RaycastUI(benchmark::State& state) {
  HeadlessGame game({{"Busy", BuildBusyCanvas}});
  game.Start();
  game.StepFrames(1);
  EventSystem& events = EventSystem::For(game.world());
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(events.RaycastUI({static_cast<float>(i % 1920), static_cast<float>(i % 1080)}));
    ++i;
  }
}
BENCHMARK(BM_RaycastUI);

}  // namespace
