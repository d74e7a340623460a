#pragma once
// A preference as prefs.sqlite holds it, and how it reads as each kind (the rules in PrefStore.h).
// A value edited from outside, or written by an older game under another type, reads as the
// nearest sound value; what was odd about it is said in `odd` (the words after "Preference <key> "),
// which stays empty for a sound value.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

struct PrefValue {
  enum class Type { Int, Float, String };
  // The declared type, and the value in SQLite's own class (none for NULL or a blob).
  Type type = Type::Int;
  std::variant<std::monostate, int64_t, double, std::string> data;
};

// "int", "float" or "string": the type column's words.
const char* PrefTypeName(PrefValue::Type type);
PrefValue::Type PrefTypeFromName(std::string_view name);

int ReadAsInt(const PrefValue& value, int defaultValue, std::string& odd);
float ReadAsFloat(const PrefValue& value, float defaultValue, std::string& odd);
std::string ReadAsString(const PrefValue& value, std::string_view defaultValue, std::string& odd);

}  // namespace eng
