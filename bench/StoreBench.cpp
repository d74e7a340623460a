// One committed preference write, as the game makes at every change.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/store/SqlitePrefStore.h"

#include <SQLiteCpp/SQLiteCpp.h>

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
  // Saved by the store's writer; waiting for it measures the whole commit.
  for (auto _ : state) {
    (*store)->SetInt("coins", ++value);
    (*store)->Flush(1000);
  }
  store->reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CommittedStoreWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What a frame pays for a write while another program holds the store's lock: the change stays in
// memory and the frame goes on (a few milliseconds at most, never the busy timeout).
void BM_WriteWhileAnotherProgramHoldsTheLock(benchmark::State& state) {
  eng::Log::SetStderrEnabled(false);
  const auto folder =
      std::filesystem::temp_directory_path() / ("newsproof-bench-locked-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  auto store = eng::SqlitePrefStore::Open(folder);
  if (!store) {
    state.SkipWithError(store.error().c_str());
    return;
  }
  {
    SQLite::Database holder(((*store)->file()).string(), SQLite::OPEN_READWRITE);
    holder.exec("BEGIN IMMEDIATE");
    int value = 0;
    for (auto _ : state) {
      (*store)->SetInt("coins", ++value);
      benchmark::DoNotOptimize((*store)->GetInt("coins"));
    }
    holder.exec("COMMIT");
  }
  store->reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteWhileAnotherProgramHoldsTheLock)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
