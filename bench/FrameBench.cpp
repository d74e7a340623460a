// One frame of the world with 1,000 objects whose component updates and 1,000 live routines.
#include <benchmark/benchmark.h>

#include "platform/headless/HeadlessGame.h"

namespace {

class Spinner : public eng::Component {
 public:
  void Update() override { object().localRotation += 1.0f; }
};

class Pulse : public eng::Component {
 public:
  eng::Routine Beat() {
    // The loop has no exit, so the routine stays live through every measured frame; the wait is
    // its only suspension point, and without it the first resume would never return.
    while (true) {
      co_await eng::WaitSeconds(0.01);
      ++beats;
    }
  }
  int beats = 0;
};

void BM_FrameWithThousandObjectsAndRoutines(benchmark::State& state) {
  eng::HeadlessGame game({{"Bench", [](eng::World& world) {
                            for (int i = 0; i < 1000; ++i) {
                              eng::Object& o = world.CreateObject("Obj" + std::to_string(i));
                              o.AddComponent<Spinner>();
                              auto& pulse = o.AddComponent<Pulse>();
                              pulse.StartRoutine(pulse.Beat());
                            }
                          }}});
  game.Start();
  // Stepped before the timed loop, so what the first two frames cost stays out of the result.
  game.StepFrames(2);
  for (auto _ : state) game.StepFrames(1);
  // Beat never returns, so a count under 1,000 would mean the timed frames carried less load than
  // intended.
  state.counters["routines"] = static_cast<double>(game.world().routineCount());
}
BENCHMARK(BM_FrameWithThousandObjectsAndRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
