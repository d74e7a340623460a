// One committed preference write, as the game makes at every change, and one committed purchase (two
// keys in one transaction). The figure is the commit's whole cost on the store's writer thread, the
// sync to the disk included: run it with the data on a real disk, not a RAM file system.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/SqlitePrefStore.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace {

// A fresh store in a temporary folder of its own, removed afterwards; empty (and the benchmark
// skipped) when it cannot be opened.
class BenchStore {
 public:
  BenchStore(benchmark::State& state, const std::string& name)
      : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    eng::Log::SetStderrEnabled(false);
    std::filesystem::remove_all(folder_);
    auto opened = eng::SqlitePrefStore::Open(folder_);
    if (opened) {
      store_ = std::move(*opened);
    } else {
      state.SkipWithError(opened.error().c_str());
    }
  }
  ~BenchStore() {
    store_.reset();
    std::filesystem::remove_all(folder_);
  }
  eng::SqlitePrefStore* get() const { return store_.get(); }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<eng::SqlitePrefStore> store_;
};

void BM_CommittedStoreWrite(benchmark::State& state) {
  BenchStore bench(state, "newsproof-bench");
  eng::SqlitePrefStore* store = bench.get();
  if (!store) return;
  int value = 0;
  // Saved by the store's writer; waiting for it measures the whole commit.
  for (auto _ : state) {
    store->SetInt("coins", ++value);
    store->Flush(1000);
  }
}
BENCHMARK(BM_CommittedStoreWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CommittedPurchase(benchmark::State& state) {
  BenchStore bench(state, "newsproof-bench-purchase");
  eng::SqlitePrefStore* store = bench.get();
  if (!store) return;
  int coins = 1000000;
  int skin = 0;
  for (auto _ : state) {
    store->Transaction([&] {
      store->SetInt("coins", coins -= 100);
      store->SetInt("skin_" + std::to_string(1 + skin++ % 16), 1);
    });
    store->Flush(1000);
  }
}
BENCHMARK(BM_CommittedPurchase)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What a frame pays for a write while another program holds the store's lock: the change stays in
// memory and the frame goes on (a few milliseconds at most, never the busy timeout).
void BM_WriteWhileAnotherProgramHoldsTheLock(benchmark::State& state) {
  BenchStore bench(state, "newsproof-bench-locked");
  eng::SqlitePrefStore* store = bench.get();
  if (!store) return;
  SQLite::Database holder(store->file().string(), SQLite::OPEN_READWRITE);
  holder.exec("BEGIN IMMEDIATE");
  int value = 0;
  for (auto _ : state) {
    store->SetInt("coins", ++value);
    benchmark::DoNotOptimize(store->GetInt("coins"));
  }
  holder.exec("COMMIT");
}
BENCHMARK(BM_WriteWhileAnotherProgramHoldsTheLock)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
