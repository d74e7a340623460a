#pragma once
// One running copy of the game per data folder. Two copies on one store each keep their own picture
// of the coins and the runs and overwrite each other's changes, so a second start is refused.
//
// The guard is an advisory lock (flock) on <folder>/newsproof.lock, held while the game runs. The
// kernel drops it when the process ends in any way, so a killed or crashed game never leaves a stale
// lock; the file itself stays and means nothing. Only the game takes it: tools and tests that open
// the store beside a running game are not kept out, and tests that run side by side each have a
// folder of their own.
//
// A folder where no lock file can be made or locked (a read-only folder, a lock file that is not a
// plain file) is not refused for that: the game goes on unguarded and says so, and the store's own
// opening tells what else is wrong with the folder. The browser build has no second process on its
// storage (the page guards its tabs itself), so there the lock holds nothing.
#include <filesystem>
#include <string>

#include "platform/core/Expected.h"

namespace eng {

class FolderLock {
 public:
  static constexpr const char* kFileName = "newsproof.lock";

  // Takes the lock of folder. The error, in words a player can read, names the folder when another
  // copy of the game holds it.
  static Expected<FolderLock, std::string> Take(const std::filesystem::path& folder);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // The lock is this process's; false when the folder could not be guarded.
  bool held() const { return fd_ >= 0; }

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace eng
