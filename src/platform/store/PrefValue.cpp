/*
 * Converts a stored value, which pairs a declared type with data that may be of another kind, into
 * the int, float or string a caller asks for. Each reader checks the declared type first, then the
 * kind of data actually held, and falls back to the default when neither gives a usable value.
 * Anything unusual is described in odd, which stays untouched by an ordinary read; callers pass it
 * in empty, since text already there is kept.
 */
#include "platform/store/PrefValue.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>

namespace eng {
namespace {

std::string NumberText(double d) {
  char text[32];
  // to_chars writes no terminator, so the returned end marks the length. It gives the shortest
  // text that reads back as the same double, at most 24 characters, which fits the buffer.
  const auto end = std::to_chars(text, text + sizeof text, d).ptr;
  return std::string(text, end);
}

int ClampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// The first oddity found is the one said.
void Note(std::string& odd, const std::string& what) {
  if (odd.empty()) odd = what;
}

}  // namespace

const char* PrefTypeName(PrefValue::Type type) {
  return type == PrefValue::Type::Int ? "int" : type == PrefValue::Type::Float ? "float" : "string";
}

PrefValue::Type PrefTypeFromName(std::string_view name) {
  // An unknown name counts as a string, so a number read from such a value gives the default.
  return name == "int" ? PrefValue::Type::Int : name == "float" ? PrefValue::Type::Float : PrefValue::Type::String;
}

int ReadAsInt(const PrefValue& v, int defaultValue, std::string& odd) {
  const std::string def = "; reads as " + std::to_string(defaultValue);
  // The declared type decides before the data is looked at: a value typed as string reads as the
  // default even when it holds an integer.
  if (v.type == PrefValue::Type::String) {
    Note(odd, "holds a text, not an int" + def);
    return defaultValue;
  }
  if (const int64_t* i = std::get_if<int64_t>(&v.data)) {
    // 3000000000 becomes 2147483647, and the difference from the stored number is what shows that
    // it was clamped.
    const int value = ClampToInt(*i);
    if (value != *i) {
      Note(odd, "holds " + std::to_string(*i) + ", past the 32-bit range; reads as " + std::to_string(value));
    } else if (v.type != PrefValue::Type::Int) {
      Note(odd, "holds the float " + std::to_string(*i) + "; reads as the int " + std::to_string(value));
    }
    return value;
  }
  if (const double* d = std::get_if<double>(&v.data)) {
    if (!std::isfinite(*d)) {
      Note(odd, "holds " + NumberText(*d) + def);
      return defaultValue;
    }
    const double rounded = std::round(*d);
    // The range is tested before the cast, because converting a double outside int's range is
    // undefined. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    const int value = rounded >= INT_MAX ? INT_MAX : rounded <= INT_MIN ? INT_MIN : static_cast<int>(rounded);
    Note(odd, std::string("holds the ") + PrefTypeName(v.type) + " " + NumberText(*d) + "; reads as the int " +
                  std::to_string(value));
    return value;
  }
  if (const std::string* s = std::get_if<std::string>(&v.data)) {
    long long n = 0;
    const auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), n);
    // The whole text must be a number: "12" is taken, while "12px", " 12" and "+12" end at the
    // default. So does a number too long for 64 bits, while one that only passes 32 bits is
    // clamped.
    if (ec == std::errc() && end == s->data() + s->size() && !s->empty()) {
      const int value = ClampToInt(n);
      Note(odd, "holds the text \"" + *s + "\"; reads as the int " + std::to_string(value));
      return value;
    }
  }
  Note(odd, "holds no usable number" + def);
  return defaultValue;
}

float ReadAsFloat(const PrefValue& v, float defaultValue, std::string& odd) {
  const std::string def = "; reads as " + NumberText(defaultValue);
  if (v.type == PrefValue::Type::String) {
    Note(odd, "holds a text, not a float" + def);
    return defaultValue;
  }
  double d = 0;
  if (const int64_t* i = std::get_if<int64_t>(&v.data)) {
    d = static_cast<double>(*i);
    if (v.type != PrefValue::Type::Float) Note(odd, "holds the int " + std::to_string(*i) + "; reads as a float");
  } else if (const double* f = std::get_if<double>(&v.data)) {
    d = *f;
    // For a double under the type int that is also past the float range, this note is the one
    // kept, though the value is still clamped below.
    if (v.type != PrefValue::Type::Float) Note(odd, "holds the float " + NumberText(d) + " under the type int");
  } else {
    Note(odd, "holds no usable number" + def);
    return defaultValue;
  }
  // Infinity and NaN give the default; only finite numbers are clamped.
  if (!std::isfinite(d)) {
    Note(odd, "holds " + NumberText(d) + def);
    return defaultValue;
  }
  // Checked before the cast for the same reason as in ReadAsInt: 1e300 has no defined float value,
  // so it reads as FLT_MAX.
  if (std::fabs(d) > FLT_MAX) {
    const float clamped = d > 0 ? FLT_MAX : -FLT_MAX;
    Note(odd, "holds " + NumberText(d) + ", past the float range; reads as " + NumberText(clamped));
    return clamped;
  }
  return static_cast<float>(d);
}

std::string ReadAsString(const PrefValue& v, std::string_view defaultValue, std::string& odd) {
  if (v.type != PrefValue::Type::String) {
    Note(odd, std::string("holds a ") + PrefTypeName(v.type) + ", not a text; reads as \"" +
                  std::string(defaultValue) + "\"");
    return std::string(defaultValue);
  }
  // From here on the type is string, so numeric data is spelled out as text rather than replaced
  // by the default.
  if (const std::string* s = std::get_if<std::string>(&v.data)) return *s;
  if (const int64_t* i = std::get_if<int64_t>(&v.data)) {
    Note(odd, "holds the number " + std::to_string(*i) + " as a text");
    return std::to_string(*i);
  }
  if (const double* d = std::get_if<double>(&v.data)) {
    Note(odd, "holds the number " + NumberText(*d) + " as a text");
    return NumberText(*d);
  }
  Note(odd, "holds no text; reads as \"" + std::string(defaultValue) + "\"");
  return std::string(defaultValue);
}

}  // namespace eng
