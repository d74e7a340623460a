#include "platform/app/AppInfo.h"

#include <ctime>
#include <locale>
#include <iomanip>
#include <sstream>

#ifndef NEWSPROOF_VERSION
#define NEWSPROOF_VERSION "0.0.0"
#endif

namespace eng {

std::string AppVersion() { return NEWSPROOF_VERSION; }

std::string LocalDateTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::ostringstream out;
  try {
    out.imbue(std::locale(""));
  } catch (const std::exception&) {
    // An unknown locale in the environment: fall back to the C formats.
  }
  out << std::put_time(&tm, "%x %H:%M");
  return out.str();
}

}  // namespace eng
