/*
 * Converts between RFC 3339 text and milliseconds since 1970. ParseTime checks the first 19
 * characters at fixed positions, then walks the optional fraction and the zone and folds
 * everything into UTC. FormatTime goes the other way and drops the milliseconds, so a round trip
 * loses the fraction.
 */
#include "api/Rfc3339.h"

#include <chrono>
#include <cstdio>

namespace server {

namespace {

// On false, value may hold 0 or the digits read so far, so a caller must not use it.
bool Digits(const std::string& text, size_t at, size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<int64_t> ParseTime(const std::string& text) {
  using namespace std::chrono;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // 20 is the length of the shortest form, the one ending in Z without a fraction. Checking it
  // first keeps the fixed indexes up to 19 within the text.
  if (text.size() < 20 || text.size() > 40 || !Digits(text, 0, 4, y) || text[4] != '-' || !Digits(text, 5, 2, mo) ||
      text[7] != '-' || !Digits(text, 8, 2, d) || (text[10] != 'T' && text[10] != 't') || !Digits(text, 11, 2, h) ||
      text[13] != ':' || !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s)) {
    return std::nullopt;
  }
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Second 60 is let through for leap seconds; the sum below counts 23:59:60 as 00:00:00 of the
  // next day.
  if (!date.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;
  size_t at = 19;
  int64_t fractionMs = 0;
  if (text[at] == '.') {
    size_t digits = 0;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
      // Digits after the third are dropped, not rounded: .1239 gives 123. The loop after this one
      // pads short fractions, so .5 becomes 500.
      if (digits < 3) fractionMs = fractionMs * 10 + (text[at] - '0');
    }
    if (digits == 0) return std::nullopt;
    for (; digits < 3; ++digits) fractionMs *= 10;
  }
  int64_t offsetMinutes = 0;
  if (at + 1 == text.size() && (text[at] == 'Z' || text[at] == 'z')) {
    offsetMinutes = 0;
  } else if (at + 6 == text.size() && (text[at] == '+' || text[at] == '-') && text[at + 3] == ':') {
    int oh = 0, om = 0;
    if (!Digits(text, at + 1, 2, oh) || !Digits(text, at + 4, 2, om) || oh > 23 || om > 59) return std::nullopt;
    offsetMinutes = (text[at] == '-' ? -1 : 1) * (oh * 60 + om);
  } else {
    return std::nullopt;
  }
  const int64_t days = sys_days(date).time_since_epoch().count();
  // The offset is subtracted to reach UTC: 10:00:00+02:00 is 08:00:00Z.
  const int64_t seconds = days * 86400 + h * 3600 + mi * 60 + s - offsetMinutes * 60;
  if (seconds < 0) return std::nullopt;
  return seconds * 1000 + fractionMs;
}

std::string FormatTime(int64_t ms) {
  using namespace std::chrono;
  const int64_t seconds = ms / 1000;
  const sys_days day{days{seconds / 86400}};
  const year_month_day date{day};
  // For example 90061000 ms is 90061 s: day 1 and 3661 s into it, written 1970-01-02T01:01:01Z.
  const int64_t inDay = seconds % 86400;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(inDay / 3600),
                static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
  return text;
}

}  // namespace server
