// Newsproof: reads the options and the script, opens the store and the log, then runs the frame loop
// in a window (or off screen) until quit.
//
// Exit codes: 0 done; 1 the data folder or the display cannot be used (or the store belongs to a
// newer version of the game); 2 a bad option or a bad script; 3 a script that failed while playing
// (a missing target, a failed expect-log), or an autoplay that got stuck or found the store wrong.
#include <chrono>
#include <optional>

#include "app/AutoplayLaunch.h"
#include "app/CommandLine.h"
#include "app/GameWiring.h"
#include "platform/sdl/ScriptRunner.h"

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  CommandLine commandLine;
  if (auto done = commandLine.Parse(argc, argv)) return *done;
  auto options = commandLine.Check();
  if (!options) return options.error();
  if (options->fairness) return PrintFairness(options->runs);

  std::optional<eng::ScriptRunner> script;
  // It collects log lines from here on, for expect-log.
  if (options->script) script.emplace(std::move(*options->script));
  return RunGame(*options, script ? &*script : nullptr, started);
}
