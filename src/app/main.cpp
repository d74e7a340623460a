// Newsproof: reads the options and the script, opens the store and the log, then runs the frame loop
// in a window (or off screen) until quit.
//
// Exit codes: 0 done; 1 the data folder or the display cannot be used (or the store belongs to a
// newer version of the game), or the game failed on an error it could not get past (out of memory,
// say: the log says which); 2 a bad option or a bad script; 3 a script that failed while playing (a
// missing target, a failed expect-log), or an autoplay that got stuck or found the store wrong;
// 128 + N a script or an autoplay cut short by signal N (SIGTERM: 143), after closing as on quit.
#include <chrono>
#include <exception>
#include <optional>

#include "app/AutoplayLaunch.h"
#include "app/CommandLine.h"
#include "app/GameWiring.h"
#include "platform/app/LastWord.h"
#include "platform/app/StopSignal.h"
#include "platform/sdl/ScriptRunner.h"

namespace {

int Play(int argc, char** argv, std::chrono::steady_clock::time_point started) {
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

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  eng::CatchStopSignals();
  eng::SizeHelperThreadStacks();
  eng::EndOnUnhandledErrors();
  // What unwinds on the way here closes as on quit (the store writes what it holds).
  try {
    return Play(argc, argv, started);
  } catch (...) {
    eng::SayLastWord(std::current_exception());
  }
  return eng::kUnhandledErrorExit;
}
