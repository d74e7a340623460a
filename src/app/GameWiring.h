#pragma once
// Wires the game together from a checked command line and runs it: the data folder with the log and
// the preference store, the window (or the off-screen frame), the settings and the menu's data read
// once, the game service, the world with its scenes, what --play, --practice and --autoplay ask
// for; then the frame loop until quit.
//
// In the browser the frame loop never returns: everything wired here lives on the heap for as long
// as the page is open.
#include <chrono>

#include "app/CommandLine.h"

namespace eng {
class ScriptRunner;
}

// The exit code: 0 done (a stop signal included); 1 the data folder or the display cannot be used; 3
// a script that failed while playing, or an autoplay that got stuck or found the store wrong; 128 + N
// a script or an autoplay cut short by signal N.
int RunGame(const StartOptions& options, eng::ScriptRunner* script, std::chrono::steady_clock::time_point started);
