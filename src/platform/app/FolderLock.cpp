#include "platform/app/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/app/PlatformCaps.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

// Close-on-exec: a browser the game opens for the feedback form must not inherit the lock and keep
// it after the game has gone. No following a link, no waiting on a special file.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

int OpenLockFile(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
  // flock needs no write access: a lock file left read-only still guards.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | kOpenFlags);
  return fd;
}

void SayUnguarded(const std::filesystem::path& file, const std::string& why) {
  Log::Warning("Cannot lock " + file.string() + " (" + why + "); a second copy of the game on this folder is not kept out");
}

}  // namespace

Expected<FolderLock, std::string> FolderLock::Take(const std::filesystem::path& folder) {
  if constexpr (platform::kBrowser) return FolderLock(-1);
  const std::filesystem::path file = folder / kFileName;
  const int fd = OpenLockFile(file);
  if (fd < 0) {
    // A missing folder is the store's to report, in its own words.
    if (errno != ENOENT && errno != ENOTDIR) SayUnguarded(file, std::strerror(errno));
    return FolderLock(-1);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    SayUnguarded(file, "not a plain file");
    return FolderLock(-1);
  }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) return FolderLock(fd);
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) {
    return Unexpected("Newsproof is already running with the data folder " + folder.string() +
                      "; close that copy first, or start this one with --prefs and another folder");
  }
  SayUnguarded(file, std::strerror(error));
  return FolderLock(-1);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

// Closing the last descriptor of the open file drops the lock.
FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng
