// The store's reading of a prefs.sqlite written by anyone: odd declared types, values of every
// SQLite class (NULL, integers past 32 bits, reals, texts, blobs), odd table layouts and layout
// versions, and files that are no database at all. Opening gives a store or a clear error; every
// read gives a value (the default when the stored one means nothing); a write reads back at once.
#include <sqlite3.h>
#include <unistd.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SqlitePrefStore.h"

namespace {

std::filesystem::path folder;

const std::vector<std::string> kKeys{"coins", "high_score", "playtime_total", "playerID", "skin_3", "active_skin",
                                     "gameNumber", "mute_audio", "LocalPlayerName", ""};
const std::vector<std::string> kTypes{"int", "float", "string"};
const char* const kLayouts[] = {
    ("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN ('int', 'float', "
     "'string')), value)"),
    "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value)",
    "CREATE TABLE prefs (key, type, value)",
    "CREATE TABLE prefs (key TEXT, value)",
};

std::string PickText(FuzzedDataProvider& in, const std::vector<std::string>& known) {
  if (in.ConsumeBool()) return known[in.ConsumeIntegralInRange<size_t>(0, known.size() - 1)];
  return in.ConsumeRandomLengthString(40);
}

// Fills the file as another program might have left it.
void WriteDatabase(FuzzedDataProvider& in, const std::filesystem::path& file, std::vector<std::string>& keys) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return;
  }
  const int layout = in.ConsumeIntegralInRange<int>(0, std::size(kLayouts) - 1);
  sqlite3_exec(db, kLayouts[layout], nullptr, nullptr, nullptr);
  const int version = in.PickValueInArray({0, 0, 1, 1, 2, -1, 1 << 20});
  sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(version)).c_str(), nullptr, nullptr, nullptr);
  const bool twoColumns = layout == 3;
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db,
                     twoColumns ? "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?3)"
                                : "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                     -1, &insert, nullptr);
  const int rows = in.ConsumeIntegralInRange<int>(0, 12);
  for (int i = 0; i < rows && insert; ++i) {
    const std::string key = PickText(in, kKeys);
    const std::string type = PickText(in, kTypes);
    keys.push_back(key);
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (!twoColumns) sqlite3_bind_text(insert, 2, type.data(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
      case 0: sqlite3_bind_null(insert, 3); break;
      case 1: sqlite3_bind_int64(insert, 3, in.ConsumeIntegral<int64_t>()); break;
      case 2: sqlite3_bind_double(insert, 3, in.ConsumeFloatingPoint<double>()); break;
      case 3: {
        const std::string text = in.ConsumeRandomLengthString(64);
        sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
      }
      default: {
        const std::vector<uint8_t> blob = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 32));
        sqlite3_bind_blob(insert, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        break;
      }
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetStderrEnabled(false);
  folder = std::filesystem::temp_directory_path() / ("newsproof-fuzz-store-" + std::to_string(getpid()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / eng::SqlitePrefStore::kFileName;
  std::vector<std::string> keys = kKeys;
  if (in.ConsumeBool()) {
    WriteDatabase(in, file, keys);
  } else {
    // Whatever bytes: a damaged file is moved aside and the store starts afresh.
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    std::ofstream(file, std::ios::binary) << bytes;
  }

  auto store = eng::SqlitePrefStore::Open(folder);
  if (!store) {
    if (store.error().empty()) std::abort();
    return 0;
  }
  for (const std::string& key : keys) {
    (*store)->GetInt(key, 7);
    (*store)->GetFloat(key, 0.5f);
    (*store)->GetString(key, "default");
    (*store)->HasKey(key);
  }
  (*store)->SetInt("coins", 12);
  if ((*store)->GetInt("coins", 0) != 12) std::abort();
  return 0;
}
