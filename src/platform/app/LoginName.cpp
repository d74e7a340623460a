#include "platform/app/LoginName.h"

#include <cstdlib>

#include "platform/app/PlatformCaps.h"
#include "platform/core/Utf8.h"

#if defined(__unix__) && !NEWSPROOF_BROWSER
#include <pwd.h>
#include <unistd.h>
#endif

namespace eng {

std::string SystemLoginName() {
  for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
    // A value that is not UTF-8 (a stray byte, an encoded surrogate) names nobody the screens can show.
    if (const char* value = std::getenv(variable); value && *value && IsValidUtf8(value)) return value;
  }
#if defined(__unix__) && !NEWSPROOF_BROWSER
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name && IsValidUtf8(entry->pw_name)) {
    return entry->pw_name;
  }
#endif
  return {};
}

}  // namespace eng
