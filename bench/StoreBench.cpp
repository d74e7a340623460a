// One committed preference write, as the game makes at every change, and one committed purchase (two
// keys in one transaction). The figure is the commit's whole cost on the store's writer thread, the
// sync to the disk included: run it with the data on a real disk, not a RAM file system.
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

void BM_CommittedPurchase(benchmark::State& state) {
  eng::Log::SetStderrEnabled(false);
  const auto folder =
      std::filesystem::temp_directory_path() / ("newsproof-bench-purchase-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  auto store = eng::SqlitePrefStore::Open(folder);
  if (!store) {
    state.SkipWithError(store.error().c_str());
    return;
  }
  int coins = 1000000;
  int skin = 0;
  for (auto _ : state) {
    (*store)->Transaction([&] {
      (*store)->SetInt("coins", coins -= 100);
      (*store)->SetInt("skin_" + std::to_string(1 + skin++ % 16), 1);
    });
    (*store)->Flush(1000);
  }
  store->reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CommittedPurchase)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
