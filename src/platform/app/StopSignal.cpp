#include "platform/app/StopSignal.h"

#include <atomic>
#include <csignal>

#include "platform/app/PlatformCaps.h"

namespace eng {
namespace {

// Written by the handler, which may do nothing but store a lock-free value.
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kStopping[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
constexpr int kIgnored[] = {SIGUSR1, SIGUSR2};

extern "C" void NoteStopSignal(int signal) {
  int none = 0;
  stopSignal.compare_exchange_strong(none, signal);
}

}  // namespace

void CatchStopSignals() {
  if constexpr (!platform::kStopSignals) return;
  for (int signal : kStopping) {
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep a write in progress whole; the handler is reset after the first one.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(signal, &action, nullptr);
  }
  for (int signal : kIgnored) std::signal(signal, SIG_IGN);
}

int StopSignal() { return stopSignal.load(); }

void ClearStopSignal() { stopSignal.store(0); }

std::string SignalName(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    case SIGQUIT: return "SIGQUIT";
    default: return "signal " + std::to_string(signal);
  }
}

}  // namespace eng
