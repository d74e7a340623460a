#include "platform/app/LoginName.h"

#include <cstdlib>

#include "platform/app/PlatformCaps.h"

#if defined(__unix__) && !NEWSPROOF_BROWSER
#include <pwd.h>
#include <unistd.h>
#endif

namespace eng {

std::string SystemLoginName() {
  for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
    if (const char* value = std::getenv(variable); value && *value) return value;
  }
#if defined(__unix__) && !NEWSPROOF_BROWSER
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name) return entry->pw_name;
#endif
  return {};
}

}  // namespace eng
