#pragma once
// The preference store: 32-bit integers, 32-bit floats and strings under string keys.
//
// Reads never fail: an absent key reads as the default. A key stored under another type is converted
// when that keeps its meaning (a float 1234.0 read as an int is 1234, an int read as a float is that
// number) and logged; a text read as a number, or a number read as a text, reads as the default and
// is logged. An integer past 32 bits reads clamped to the 32-bit range, also logged.
//
// Writes are kept in memory at once, so the next read sees them whatever happens to the file, and
// saved as soon as the store can. Transaction makes several writes one change: saved together or
// not at all. DeleteAll is the exception: the player is told that the data is gone, so it happens at
// once, in the file too, or not at all.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
  // Absent (or not a string) reads as the empty text.
  std::string GetString(std::string_view key) { return GetString(key, ""); }
  virtual bool HasKey(std::string_view key) = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // Erases every key, in memory and in the file, before it returns; or, when the file will not take
  // it (locked by another program, read-only), erases nothing and is not tried again. Returns why it
  // could not, in words a player can read; empty when every key is gone. Not within a Transaction.
  virtual std::string DeleteAll() = 0;

  // Runs writes as one change: every write made inside is saved together with the others or not at
  // all. Transactions may nest; the outermost one decides when the change is complete.
  virtual void Transaction(const std::function<void()>& writes) { writes(); }

  // Why changes are not being saved right now, in words a player can read; empty while they are.
  virtual std::string SaveProblem() { return {}; }
  // Set when the store found its file damaged, moved it aside and began afresh: where the old file
  // is kept. Empty otherwise.
  virtual std::string DamagedFileKept() { return {}; }

  // What is on disk, for checks that must not take the memory's word for it (the autoplayer's count
  // of its runs). A store without a file holds what it was told.
  //
  // Waits up to timeoutMs for every change so far to be saved; true when they all are.
  virtual bool Flush(int /*timeoutMs*/) { return true; }
  // The int under key as the file holds it, leaving out every change not saved: what a game killed
  // now would find. defaultValue when the file holds no int there or cannot be read.
  virtual int SavedInt(std::string_view key, int defaultValue = 0) { return GetInt(key, defaultValue); }
};

}  // namespace eng
