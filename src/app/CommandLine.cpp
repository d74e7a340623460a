/*
 * Turns argv into StartOptions in two steps. Parse lets CLI11 fill given_ and refuses what the
 * declarations alone can tell, such as an unknown option or an excluded pair. Check then copies
 * the plain values, has OptionProblem turn the texts into numbers, codes and a scene index, and
 * loads the script last. Parse must come first, since Check sees only what it left in given_.
 * Problems go to the error output, with the help under them unless the script is at fault.
 */
#include "app/CommandLine.h"

#include "platform/i18n/Catalog.h"

#include <charconv>
#include <iostream>
#include <vector>

#include "app/AutoplayLaunch.h"
#include "app/Scenes.h"
#include "platform/clients/ClassClient.h"
#include "platform/clients/HttpServerUrl.h"
#include "platform/core/Utf8.h"
#include "platform/sdl/ScriptRunner.h"
#include "profile/PlayerSettings.h"

namespace {

// As long as a script may wait: a day of game time.
constexpr int64_t kMaxFrames = eng::kMaxScriptFrames;

// The whole script is read and checked before anything starts, so a typo costs no run.
std::optional<eng::Script> LoadScript(const std::string& file) {
  auto text = eng::ReadScriptFile(file);
  if (!text) {
    std::cerr << "[error] " << eng::Printable(text.error(), 400) << "\n";
    return std::nullopt;
  }
  auto script = eng::ParseScript(*text);
  if (!script) {
    std::cerr << "[error] " << eng::Printable(file, 400) << " line " << script.error().line << ": "
              << script.error().message << "\n";
    return std::nullopt;
  }
  return std::move(*script);
}

// A whole number of steps from 1 to kMaxFrames, or nothing.
std::optional<int64_t> ParseFrames(const std::string& text) {
  int64_t frames = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
  // from_chars stops at the first character it cannot use, so end tells whether the whole text was
  // a number: 12x yields 12 but is refused here. An empty text or a number too large for int64_t
  // sets error instead.
  if (error != std::errc() || end != text.data() + text.size() || frames < 1 || frames > kMaxFrames) {
    return std::nullopt;
  }
  return frames;
}

// A whole percent from 0 (no clock) to 100, as the nearest speed offered; nothing when it is not one.
std::optional<int> ParseSpeed(const std::string& text) {
  int percent = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
  // The range is checked before the rounding, so 101 is refused, not taken as the nearest speed.
  if (error != std::errc() || end != text.data() + text.size() || percent < 0 || percent > 100) return std::nullopt;
  return player_settings::NearestSpeed(percent);
}

// Why a --prefs folder cannot be taken as given, or nothing when it can.
std::optional<std::string> PrefsProblem(const std::string& folder) {
  if (folder.empty()) return "the folder name is empty";
  // Only a shell turns ~ into the home folder, and not inside quotes: taken as it is, it would make a
  // folder named ~ here.
  if (folder.front() == '~') {
    return "'" + eng::Printable(folder) + "' starts with ~, which was not expanded; give the full path";
  }
  return std::nullopt;
}

// An unknown --practice scene, with the mini-games there are.
std::string PracticeProblem(const std::vector<eng::SceneDef>& scenes, const std::string& asked) {
  std::string problem = "--practice: " + eng::Printable(asked) + " is not a mini-game of this build (";
  // Starts at 1 because scene 0 is not a mini-game. The number shown is the index in scenes, so a
  // list of three scenes gives two entries, numbered 1 and 2.
  for (size_t i = 1; i < scenes.size(); ++i) problem += (i > 1 ? ", " : "") + std::to_string(i) + " " + scenes[i].name;
  return problem + ")";
}

}  // namespace

CommandLine::CommandLine() { Declare(); }

// CLI11 keeps references to the fields of given_ and writes to them during Parse. The options of a
// copied CommandLine would still write into the original, and the header deletes copying.
void CommandLine::Declare() {
  Given& g = given_;
  app_.add_option("--prefs", g.prefs, "Folder for the preference store and game.log");
  app_.add_option("--seed", g.seed, "Seed of the random source, to replay a run");
  // Taken as text, like --speed, so that OptionProblem can check the range and word the refusal
  // itself; --seed and --runs are converted by CLI11 during the parse.
  app_.add_option("--frames", g.frames, "Quit after this many steps (1 to " + std::to_string(kMaxFrames) + ")");
  app_.add_option("--script", g.script, "Play the commands of this file (taps, drags, keys, waits, screenshots)");
  app_.add_flag("--headless", g.headless, "Run off screen and without sound, as fast as possible");
  app_.add_flag("--gallery", g.gallery, "Show every control and effect instead of the game");
  auto* play = app_.add_flag("--play", g.play, "Start a run as soon as the menu is up");
  auto* practice = app_.add_option("--practice", g.practice, "Practise one mini-game (its name or scene number)");
  app_.add_flag("--offline", g.offline, "The game service refuses sign-in, as with no network");
  app_.add_option("--server", g.server, "Use the shared game server at this address (http(s)://HOST[:PORT])");
  app_.add_option("--join-class", g.joinClass,
                  "Join the class with this code on the game server, with a suggested nickname, once the menu is up");
  app_.add_option("--renderer", g.renderer, "auto: the GPU when there is one, else drawing in software; gpu; software")
      ->check(CLI::IsMember({"auto", "gpu", "software"}));
  app_.add_flag("--stats", g.stats, "On quitting, print frame times and peak memory");
  // With zero or one value allowed, a bare --autoplay leaves an empty text, which
  // ParseAutoplaySkill reads as 1, while leaving the option out leaves nullopt.
  auto* autoplay =
      app_.add_option("--autoplay", g.autoplay,
                      "The game plays itself, at SKILL from 0 (always wrong) to 1 (always right; the default)")
          ->expected(0, 1);
  app_.add_option("--runs", g.runs,
                  "With --autoplay: play this many runs, print a summary and quit; with --fairness: the plays "
                  "of each level (20 if not given)")
      ->check(CLI::PositiveNumber);
  app_.add_flag("--fast", g.fast, "No frame pacing: steps run as fast as they can");
  app_.add_option("--lang", g.lang, "Play in this language (a code such as fr, pt_BR, ar, zh_CN) and keep it");
  app_.add_flag("--switch-scan", g.switchScan, "Switch play for this start: the focus steps by itself, one key presses");
  app_.add_option("--speed", g.speed,
                  "Game speed for this start, in percent: 100, 75, 50 or 25 (the nearest is taken); 0 is no "
                  "clock in practice");
  auto* exportResults = app_.add_option("--export-results", g.exportResults,
                                        "Write the headline checks to this CSV file (for a spreadsheet) and quit");
  auto* fairness = app_.add_flag("--fairness", g.fairness,
                                 "Play every level of every mini-game off screen as a quick player would, print "
                                 "how often each was won, and quit");
  // In CLI11 an exclusion holds both ways, so each pair is declared once. Clashes between
  // --gallery and the options that play are refused in OptionProblem instead.
  autoplay->excludes(practice);
  // excludes returns the option it was called on, so the whole chain belongs to --fairness.
  fairness->excludes(autoplay)->excludes(practice)->excludes(play);
  // get_option throws for a name not yet declared, so this loop has to come after --script and
  // --gallery are added.
  for (CLI::Option* other :
       {autoplay, play, practice, fairness, app_.get_option("--script"), app_.get_option("--gallery")})
    exportResults->excludes(other);
  play->excludes(practice);
}

std::optional<int> CommandLine::Parse(int argc, char** argv) {
  try {
    app_.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so it is caught first; the other way round --help would
    // print to the error output and return kBadInput.
    std::cout << app_.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << e.what() << "\n\n" << app_.help();
    return kBadInput;
  }
  return std::nullopt;
}

eng::Expected<StartOptions, int> CommandLine::Check() const {
  StartOptions checked;
  checked.prefs = given_.prefs;
  checked.seed = given_.seed;
  checked.headless = given_.headless;
  checked.gallery = given_.gallery;
  checked.offline = given_.offline;
  checked.stats = given_.stats;
  checked.fast = given_.fast;
  checked.switchScan = given_.switchScan;
  // IsMember has already held the text to three words during Parse; Auto is the fallback should
  // the preference parser not know one of them.
  checked.renderer = eng::ParseRendererPreference(given_.renderer).value_or(eng::RendererPreference::Auto);
  checked.launch.play = given_.play;
  checked.runs = given_.runs;
  checked.exportResults = given_.exportResults;
  checked.fairness = given_.fairness;
  // Also fills in the fields that need converting. When it finds a problem, the half-filled
  // checked is dropped and only the exit code goes back.
  if (auto problem = OptionProblem(checked)) return eng::Unexpected(BadOption(*problem));
  // Left until the options hold, so a bad option is reported without reading the file. LoadScript
  // has already said what is wrong, so only the code is returned, without the help.
  if (given_.script) {
    checked.script = LoadScript(*given_.script);
    if (!checked.script) return eng::Unexpected(kBadInput);
  }
  return checked;
}

// In the order they are told: the first problem found is the one reported.
std::optional<std::string> CommandLine::OptionProblem(StartOptions& checked) const {
  if (given_.frames) {
    checked.frames = ParseFrames(*given_.frames);
    if (!checked.frames) {
      return "--frames: '" + eng::Printable(*given_.frames) + "' is not a whole number of steps from 1 to " +
             std::to_string(kMaxFrames) + " (a day)";
    }
  }
  if (given_.speed) {
    checked.speed = ParseSpeed(*given_.speed);
    if (!checked.speed) {
      return "--speed: '" + eng::Printable(*given_.speed) + "' is not a whole percent from 0 to 100 (100, 75, 50, 25; "
             "0 for no clock in practice)";
    }
  }
  if (given_.prefs) {
    if (auto problem = PrefsProblem(*given_.prefs)) return "--prefs: " + *problem;
  }
  if (given_.server) {
    if (auto problem = eng::ServerUrlProblem(*given_.server)) return "--server: " + *problem;
    checked.server = given_.server;
  }
  if (given_.joinClass) {
    // The normalised code is what goes on to the game, not the text as typed; nothing comes back
    // for a text that is no code.
    checked.joinClass = eng::NormalClassCode(*given_.joinClass);
    if (!checked.joinClass) {
      return "--join-class: '" + eng::Printable(*given_.joinClass) + "' is not a class code: six of " +
             std::string(eng::kClassCodeLetters);
    }
  }
  if (given_.lang) {
    // An empty result means the text is no language code. It is already stored in checked by then,
    // but returning the problem makes Check discard that.
    checked.lang = eng::i18n::NormaliseCode(*given_.lang);
    if (checked.lang->empty())
      return "--lang: '" + eng::Printable(*given_.lang) + "' is not a language code such as fr or pt_BR";
  }
  if (given_.practice && given_.gallery) return "--practice and --gallery do not go together";
  // The count means runs of the autoplayer or plays of each level, so alone it has nothing to
  // apply to. This cannot be an exclusion: it needs one of two other options.
  if (given_.runs && !given_.autoplay && !given_.fairness) return "--runs goes with --autoplay or --fairness";
  if (given_.fairness && given_.gallery) return "--fairness plays the game: not with --gallery";
  if (given_.autoplay) {
    // The skill is read before the clash with --gallery is looked at, so --autoplay 2 --gallery is
    // told about the skill.
    checked.autoplaySkill = ParseAutoplaySkill(*given_.autoplay);
    if (!checked.autoplaySkill)
      return "--autoplay: '" + eng::Printable(*given_.autoplay) + "' is not a skill from 0 to 1";
    if (given_.gallery) return "--autoplay plays the game: not with --gallery";
  }
  if (given_.practice) {
    // Not with --gallery (refused above): the game's own scenes.
    const std::vector<eng::SceneDef> scenes = GameScenes();
    // Stores the scene's index in this list, looked up from either form the option takes, a name
    // or a number.
    checked.launch.practiceScene = MiniGameSceneIndex(scenes, *given_.practice);
    if (!checked.launch.practiceScene) return PracticeProblem(scenes, *given_.practice);
  }
  if (given_.play && given_.gallery) return "--play and --gallery do not go together";
  return std::nullopt;
}

int CommandLine::BadOption(const std::string& message) const {
  std::cerr << message << "\n\n" << app_.help();
  return kBadInput;
}
