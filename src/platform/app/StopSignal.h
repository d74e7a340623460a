#pragma once
// The signals that ask the game to stop, turned into a flag the frame loop reads, so the game ends
// as on quit (the store's last changes written and the file closed) instead of where it stood.
//
//   SIGTERM, SIGINT, SIGHUP, SIGQUIT: end the game cleanly at the next step. A second one of the
//       same kind acts as the system's default would (a shutdown that hangs can still be ended).
//   SIGUSR1, SIGUSR2: ignored. The game has no use for them, and their default would end it on the
//       spot, with the writer's unsaved changes (never a committed one) lost.
//
// Nothing in the browser build (platform::kStopSignals).
#include <string>

namespace eng {

// Installs the handlers; call once, before anything else starts.
void CatchStopSignals();

// The signal that asked the game to stop, or 0.
int StopSignal();

// "SIGTERM", "SIGINT", ... ("signal N" for another).
std::string SignalName(int signal);

// For tests: forget a signal that was caught.
void ClearStopSignal();

}  // namespace eng
