#include "platform/app/Content.h"

#include <cstdlib>

namespace eng {

std::filesystem::path ContentDir() {
  if (const char* env = std::getenv("NEWSPROOF_CONTENT_DIR"); env && *env) return env;
#ifdef NEWSPROOF_CONTENT_DIR
  if (std::filesystem::is_directory(NEWSPROOF_CONTENT_DIR)) return NEWSPROOF_CONTENT_DIR;
#endif
  return "content";
}

}  // namespace eng
