#include "platform/app/AppInfo.h"

#include "platform/core/Utf8.h"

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
  // Formatted as wide characters, which the C library gives as code points whatever the locale's
  // own encoding (EUC-JP, Latin-1, ...), so the stamp is always UTF-8 for the run record.
  std::wostringstream out;
  try {
    out.imbue(std::locale(""));
  } catch (const std::exception&) {
    // An unknown locale in the environment: fall back to the C formats.
  }
  out << std::put_time(&tm, L"%x %H:%M");
  std::string text;
  for (const wchar_t c : out.str()) text += EncodeUtf8(static_cast<char32_t>(c));
  return text;
}

}  // namespace eng
