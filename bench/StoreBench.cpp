// One committed preference write, as the game makes at every change.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/store/SqlitePrefStore.h"

namespace {

void BM_CommittedStoreWrite(benchmark::State& state) {
  eng::Log::SetStderrEnabled(false);
  const auto folder = std::filesystem::temp_directory_path() / ("newsproof-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  auto store = eng::SqlitePrefStore::Open(folder);
  if (!store) {
    state.SkipWithError(store.error().c_str());
    return;
  }
  int value = 0;
  for (auto _ : state) (*store)->SetInt("coins", ++value);
  store->reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CommittedStoreWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
