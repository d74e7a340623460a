#pragma once
// The preference store: 32-bit integers, 32-bit floats and strings under string keys. Every write is
// committed when made. A key stored under one type reads as the default under another.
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
  virtual void DeleteAll() = 0;
};

}  // namespace eng
