#pragma once
// The preference store on SQLite: one file, prefs.sqlite, with one table
//   prefs(key TEXT PRIMARY KEY, type TEXT ('int' | 'float' | 'string'), value)
// in WAL mode with synchronous NORMAL, so a killed process loses nothing already written. Keys and
// values are always bound as parameters. A damaged file is moved aside and the game starts empty; a
// busy file (a second copy of the game) is retried for a while, then reported as an error.
#include "platform/core/Expected.h"
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/store/PrefStore.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace eng {

class SqlitePrefStore final : public PrefStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";
  static constexpr int kBusyTimeoutMs = 2000;

  // Creates the folder if needed. An error names the folder or file and says why.
  static eng::Expected<std::unique_ptr<SqlitePrefStore>, std::string> Open(const std::filesystem::path& folder);
  ~SqlitePrefStore() override;

  int GetInt(std::string_view key, int defaultValue = 0) override;
  float GetFloat(std::string_view key, float defaultValue = 0) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;
  using PrefStore::GetString;
  bool HasKey(std::string_view key) override;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteAll() override;

  const std::filesystem::path& file() const { return file_; }

 private:
  explicit SqlitePrefStore(std::filesystem::path file);
  void Prepare();
  template <class Bind>
  void Write(std::string_view key, const char* type, Bind bind);
  bool Read(std::string_view key, const char* type, const std::function<void(SQLite::Statement&)>& take);

  std::filesystem::path file_;
  std::unique_ptr<SQLite::Database> db_;
  std::unique_ptr<SQLite::Statement> select_, upsert_, has_;
};

}  // namespace eng
