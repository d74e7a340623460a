#include "platform/app/LastWord.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/core/Log.h"

#if defined(__GLIBC__)
#include <pthread.h>
#endif

namespace eng {
namespace {

#if defined(__SANITIZE_ADDRESS__)
#define NEWSPROOF_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NEWSPROOF_ASAN 1
#endif
#endif

// The deepest helper (the picture rasteriser, SQLite's writer) uses a few hundred kilobytes; the
// sanitizer's checks make frames several times larger.
#if defined(NEWSPROOF_ASAN)
constexpr size_t kHelperStackBytes = size_t{8} << 20;
#else
constexpr size_t kHelperStackBytes = size_t{1} << 20;
#endif

[[noreturn]] void EndOnTerminate() {
  SayLastWord(std::current_exception());
  std::_Exit(kUnhandledErrorExit);
}

}  // namespace

void SayLastWord(const std::exception_ptr& error) {
  const char* line = "Newsproof stops on an unexpected error";
  const char* detail = nullptr;  // lives in the error, which error keeps
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    line = "Newsproof ran out of memory and stops";
  } catch (const std::exception& caught) {
    detail = caught.what();
  } catch (...) {
  }
  try {
    Log::Error(detail ? std::string(line) + ": " + detail : std::string(line));
  } catch (...) {
    // No memory even for the log's line: stderr takes it as it is.
    std::fprintf(stderr, "[error] %s%s%s\n", line, detail ? ": " : "", detail ? detail : "");
  }
}

void EndOnUnhandledErrors() { std::set_terminate(EndOnTerminate); }

void SizeHelperThreadStacks() {
#if defined(__GLIBC__)
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return;
  if (pthread_attr_setstacksize(&attributes, kHelperStackBytes) == 0) pthread_setattr_default_np(&attributes);
  pthread_attr_destroy(&attributes);
#endif
}

}  // namespace eng
