// Drawing the gallery plus a crowd (220 more world sprites, 40 more labels) at 1920x1080 with the
// software renderer off screen, one step and one frame per iteration. Goal: at most 8 ms a frame.
// Counters: textures made and labels rendered per frame once warm; only the one label whose text
// changes every frame should be rendered again.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>

#include "platform/app/AppHost.h"
#include "platform/gfx/SceneWalk.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/store/SqlitePrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "app/gallery/Gallery.h"

namespace {

class Ticker : public eng::Component {
 public:
  eng::Text* label = nullptr;
  void Update() override { label->SetText("Frame " + std::to_string(world().frameCount())); }
};

void AddCrowd(eng::World& world) {
  const char* sprites[] = {"sprites/ui/coin.svg", "sprites/ui/star.svg", "sprites/ui/heart.svg",
                           "sprites/results/confetti.svg"};
  for (int i = 0; i < 220; ++i) {
    eng::Object& o = world.CreateObject("Crowd" + std::to_string(i));
    o.localPosition = {-9.0f + static_cast<float>(i % 22) * 0.85f, -4.8f + static_cast<float>(i / 22) * 1.0f, 0};
    o.localScale = {0.6f, 0.6f, 1};
    auto& r = o.AddComponent<eng::SpriteRenderer>();
    r.sprite = eng::Sprite::Load(sprites[i % 4]);
    r.sortingOrder = -10;  // behind the cards, as a busy scene's props would be
  }
  eng::Object* canvas = world.Find("/GalleryCanvas");
  for (int i = 0; i < 40; ++i) {
    eng::Object& o = world.CreateObject("Caption" + std::to_string(i), canvas);
    o.AddComponent<eng::RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {1400.0f + (i % 2) * 250, 200.0f + (i / 2) * 36},
                                             {240, 36});
    auto& text = o.AddComponent<eng::Text>();
    text.text = "Headline <b>" + std::to_string(i) + "</b>";
    text.fontSize = 28;
  }
  eng::Object& clock = world.CreateObject("Ticker", canvas);
  clock.AddComponent<eng::RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {1400, 160}, {480, 40});
  auto& label = clock.AddComponent<eng::Text>();
  label.fontSize = 32;
  clock.AddComponent<Ticker>().label = &label;
}

void BM_DrawGalleryWithCrowd(benchmark::State& state) {
  SDL_Init(SDL_INIT_EVENTS);
  const auto folder = std::filesystem::temp_directory_path() / "newsproof-drawbench";
  auto store = eng::SqlitePrefStore::Open(folder);
  auto display = eng::Display::Open(eng::Display::Mode::Offscreen);
  if (!store || !display) {
    state.SkipWithError("no store or display");
    return;
  }
  eng::Input input;
  eng::AppHost host;
  eng::World world(GalleryScenes(), **store, input, host, 1);
  world.LoadSceneNow(0);
  world.Build([&] { AddCrowd(world); });
  auto drawer = std::make_unique<eng::SdlRenderer>((*display)->renderer(), (*display)->frame());
  const eng::Letterbox box = (*display)->outputLetterbox();
  for (int i = 0; i < 40; ++i) {  // warm: every sprite rasterised at its size, the confetti out
    world.Step();
    drawer->Draw(world, box);
  }

  const auto warm = drawer->stats();
  int64_t frames = 0;
  for (auto _ : state) {
    world.Step();
    drawer->Draw(world, box);
    SDL_RenderFlush((*display)->renderer());
    ++frames;
  }
  const auto end = drawer->stats();
  size_t pictures = eng::FindActiveComponents<eng::SpriteRenderer>(world).size();
  for (eng::Image* image : eng::FindActiveComponents<eng::Image>(world)) pictures += image->activeSprite() ? 1 : 0;
  state.counters["sprites"] = static_cast<double>(pictures);
  state.counters["labels"] = static_cast<double>(eng::FindActiveComponents<eng::Text>(world).size());
  state.counters["texturesPerFrame"] = static_cast<double>(end.texturesCreated - warm.texturesCreated) / frames;
  state.counters["labelsRenderedPerFrame"] = static_cast<double>(end.labelsRendered - warm.labelsRendered) / frames;
  drawer.reset();  // textures go before their renderer
  display->reset();
  SDL_Quit();
}
BENCHMARK(BM_DrawGalleryWithCrowd)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
