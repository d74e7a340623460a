#include "platform/app/Content.h"

#include <cstdlib>
#include <system_error>

namespace eng {

std::filesystem::path InstalledContentDir(const std::filesystem::path& binary) {
  return binary.parent_path().parent_path() / "share" / "newsproof" / "content";
}

std::filesystem::path ContentDir() {
  if (const char* env = std::getenv("NEWSPROOF_CONTENT_DIR"); env && *env) return env;
  // Where the binary was installed or unpacked, before the build tree it was made from, which may
  // still be on this machine but is not what was installed.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed = InstalledContentDir(self);
    if (std::filesystem::is_directory(installed, error)) return installed;
  }
#ifdef NEWSPROOF_CONTENT_DIR
  if (std::filesystem::is_directory(NEWSPROOF_CONTENT_DIR, error)) return NEWSPROOF_CONTENT_DIR;
#endif
  return "content";
}

}  // namespace eng
