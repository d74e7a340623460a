// Reading through a Ref against reading through a raw pointer: a frame's code follows many Refs, so
// their cost should stay close to a pointer's.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace {

// Two levels below Component, as the UI controls are.
class Control : public eng::Component {
 public:
  int value = 1;
};
class Toggle : public Control {
 public:
  int extra = 2;
};

constexpr int kTargets = 1000;

std::vector<std::unique_ptr<Toggle>> MakeTargets() {
  std::vector<std::unique_ptr<Toggle>> targets;
  for (int i = 0; i < kTargets; ++i) targets.push_back(std::make_unique<Toggle>());
  return targets;
}

void BM_RawPointerRead(benchmark::State& state) {
  auto targets = MakeTargets();
  std::vector<Toggle*> pointers;
  for (auto& t : targets) pointers.push_back(t.get());
  for (auto _ : state) {
    int sum = 0;
    for (Toggle* p : pointers) sum += p->extra;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_RawPointerRead);

void BM_RefGetRead(benchmark::State& state) {
  auto targets = MakeTargets();
  std::vector<eng::Ref<Toggle>> refs;
  for (auto& t : targets) refs.emplace_back(t.get());
  for (auto _ : state) {
    int sum = 0;
    for (const auto& r : refs) {
      if (Toggle* p = r.get()) sum += p->extra;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_RefGetRead);

// A Ref held as its base type and read twice, as `if (ref) ref->...` does.
void BM_BaseRefTestThenRead(benchmark::State& state) {
  auto targets = MakeTargets();
  std::vector<eng::Ref<Control>> refs;
  for (auto& t : targets) refs.emplace_back(t.get());
  for (auto _ : state) {
    int sum = 0;
    for (const auto& r : refs) {
      if (r) sum += r->value;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_BaseRefTestThenRead);

}  // namespace
