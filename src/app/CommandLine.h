#pragma once
// The command line of newsproof: the options as given (Parse), then checked against each other and
// this build's scenes, with the script read whole (Check). A step that ends the program has already
// said why (help on the standard output, problems on the error output) and returns the exit code:
// 0 after --help, 2 (kBadInput) for a bad option or a bad script.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "app/LaunchAction.h"
#include "platform/core/Expected.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/Script.h"

inline constexpr int kBadInput = 2;

// What a checked command line asks for.
struct StartOptions {
  std::optional<std::string> prefs;  // the data folder; nullopt: the per-user one
  std::optional<uint32_t> seed;
  std::optional<int64_t> frames;
  std::optional<eng::Script> script;
  bool headless = false;
  bool gallery = false;
  bool offline = false;
  std::optional<std::string> server;  // a shared game server's address, checked
  std::optional<std::string> joinClass;  // a class's join code, checked and in capitals
  bool stats = false;
  bool fast = false;
  bool switchScan = false;  // switch play for this start, whatever is stored
  std::optional<int> speed;  // the game speed for this start, one of those offered
  std::optional<std::string> lang;  // a language code, checked; kept as the player's choice
  eng::RendererPreference renderer = eng::RendererPreference::Auto;
  LaunchRequest launch;
  std::optional<float> autoplaySkill;
  std::optional<int> runs;
  std::optional<std::string> exportResults;  // write the headline checks there and quit
  bool fairness = false;
};

class CommandLine {
 public:
  CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // nullopt when the game goes on; the exit code after --help or an option CLI11 refuses.
  std::optional<int> Parse(int argc, char** argv);
  // The options once they make sense together, or the exit code.
  eng::Expected<StartOptions, int> Check() const;

 private:
  // The options as given.
  struct Given {
    std::optional<std::string> prefs;
    std::optional<std::string> lang;
    std::optional<uint32_t> seed;
    std::optional<std::string> frames;
    std::optional<std::string> script;
    bool headless = false;
    bool gallery = false;
    bool play = false;
    std::optional<std::string> practice;
    bool offline = false;
    std::optional<std::string> server;
    std::optional<std::string> joinClass;
    std::string renderer = "auto";
    bool stats = false;
    std::optional<std::string> autoplay;  // the skill; empty when given without one
    std::optional<int> runs;
    bool fast = false;
    bool switchScan = false;
    std::optional<std::string> speed;
    std::optional<std::string> exportResults;
    bool fairness = false;
  };

  void Declare();
  // The first problem among the options, if any; fills in what it has checked.
  std::optional<std::string> OptionProblem(StartOptions& checked) const;
  // Says what is wrong, with the help under it.
  int BadOption(const std::string& message) const;

  CLI::App app_{"Newsproof: eight quick games about spotting false news.", "newsproof"};
  Given given_;
};
