/*
 * Turns script text into a list of commands, or stops at the first bad line with its number.
 * ReadScriptFile supplies the text, ParseScript cuts it into lines, Tokenize splits a line into
 * words, and LineParser checks those words and fills one ScriptCommand. The helpers pass failures
 * up as plain messages, and ParseScript alone adds the line number. Targets such as @/Path are
 * checked only for their shape here, while key names are looked up at once.
 */
#include "platform/sdl/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/core/Utf8.h"
#include "platform/sdl/KeyNames.h"

namespace eng {
namespace {

// The quotes themselves are gone from text, so this flag is what keeps "5" a label and 5 a number.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words and "quoted labels"; a # outside quotes starts a comment.
eng::Expected<std::vector<Token>, std::string> Tokenize(std::string_view line) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return eng::Unexpected("a quote is not closed");
      tokens.push_back({std::string(line.substr(i + 1, close - i - 1)), true});
      i = close + 1;
    } else {
      // A quote or # inside a word does not end it: a#b stays one token, and only blanks split
      // words.
      size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
      tokens.push_back({std::string(line.substr(i, end - i)), false});
      i = end;
    }
  }
  return tokens;
}

// The whole token must be a number: 12px stops from_chars early and fails on ptr, 1e999 fails on
// ec, and inf or nan parse but fail isfinite. 1e3 passes as 1000, while a leading + is refused.
std::optional<double> ParseNumber(const Token& token) {
  if (token.quoted) return std::nullopt;
  double value = 0;
  const char* first = token.text.data();
  const char* last = first + token.text.size();
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A carriage return is cut at the end only, which makes lines ended by \r\n read like those ended
// by \n.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Parses one command from its words; the error is the message without the line number.
class LineParser {
 public:
  // raw_ is a view, so the script's text must outlive the parser. There must be at least one
  // token, since Parse reads tokens_[0] unchecked; ParseScript skips a line that has none.
  LineParser(std::string_view raw, std::vector<Token> tokens) : raw_(raw), tokens_(std::move(tokens)) {}

  eng::Expected<ScriptCommand, std::string> Parse() {
    const std::string& name = tokens_[0].text;
    if (name == "wait") return Duration(ScriptCommand::Kind::Wait);
    if (name == "frames") return FrameCount();
    if (name == "tap") return Tap();
    if (name == "down") return FingerAt(ScriptCommand::Kind::Down);
    if (name == "move") return FingerAt(ScriptCommand::Kind::Move);
    if (name == "up") return FingerAt(ScriptCommand::Kind::Up);
    if (name == "drag") return Drag();
    if (name == "click") return Click();
    if (name == "key") return Key();
    if (name == "screenshot") return Screenshot();
    if (name == "expect-log") return ExpectLog(ScriptCommand::Kind::ExpectLog);
    if (name == "wait-log") return ExpectLog(ScriptCommand::Kind::WaitLog);
    if (name == "quit") return Quit();
    return eng::Unexpected("unknown command '" + Printable(name) + "'");
  }

 private:
  using Result = eng::Expected<ScriptCommand, std::string>;

  size_t argCount() const { return tokens_.size() - 1; }
  const std::string& name() const { return tokens_[0].text; }
  Result Usage(std::string_view usage) const { return eng::Unexpected("usage: " + std::string(usage)); }

  std::optional<double> Number(size_t index) const { return ParseNumber(tokens_[index]); }

  // Each coordinate within kMaxScriptCoordinate; one past it is an error of its own.
  eng::Expected<Vec2, std::string> Coordinates(size_t index) const {
    // The range test runs over both words first, so tap 200000 x reports the range and not the
    // usage.
    for (size_t i = index; i < index + 2; ++i) {
      auto n = Number(i);
      if (n && std::fabs(*n) > kMaxScriptCoordinate) {
        return eng::Unexpected("'" + Shown(i) + "' is out of range: a coordinate lies within " +
                               std::to_string(static_cast<int>(-kMaxScriptCoordinate)) + " .. " +
                               std::to_string(static_cast<int>(kMaxScriptCoordinate)));
      }
    }
    auto x = Number(index), y = Number(index + 1);
    // An empty message means the words are not numbers; Point swaps it for the usage of the
    // command at hand.
    if (!x || !y) return eng::Unexpected(std::string());
    return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
  }

  // A point, or the usage when its words are not numbers.
  eng::Expected<Vec2, std::string> Point(size_t index, std::string_view usage) const {
    auto p = Coordinates(index);
    if (!p && p.error().empty()) return eng::Unexpected("usage: " + std::string(usage));
    return p;
  }

  std::string Shown(size_t index) const { return Printable(tokens_[index].text); }

  // @/Path or "Label"; nullopt with an error for anything else.
  eng::Expected<ScriptTarget, std::string> Named(size_t index) const {
    const Token& t = tokens_[index];
    if (t.quoted) {
      if (t.text.empty()) return eng::Unexpected("a button label cannot be empty");
      return ScriptTarget{ScriptTarget::Kind::Label, {}, t.text};
    }
    // substr(1) drops the @ but keeps the slash, so @/Menu/Play is stored as /Menu/Play; a bare @/
    // is refused.
    if (t.text.starts_with("@/") && t.text.size() > 2) return ScriptTarget{ScriptTarget::Kind::Path, {}, t.text.substr(1)};
    return eng::Unexpected("'" + Printable(t.text) + "' is neither @/Path nor \"Label\"");
  }

  // Checks the range before converting, so a duration that is too long is an error here instead of
  // being quietly cut by SecondsToFrames.
  eng::Expected<int, std::string> Seconds(size_t index) const {
    auto s = Number(index);
    if (!s || *s < 0) return eng::Unexpected("'" + Shown(index) + "' is not a number of seconds");
    if (*s > kMaxScriptSeconds) {
      return eng::Unexpected("'" + Shown(index) + "' is out of range: a command lasts at most " +
                             std::to_string(static_cast<int>(kMaxScriptSeconds)) + " seconds (a day)");
    }
    return SecondsToFrames(*s);
  }

  Result Duration(ScriptCommand::Kind kind) {
    if (argCount() != 1) return Usage("wait SECONDS");
    auto frames = Seconds(1);
    if (!frames) return eng::Unexpected(frames.error());
    command_.kind = kind;
    command_.frames = *frames;
    return command_;
  }

  // N stays a double until it is known to be whole and at most 5184000, which keeps the cast to
  // int within range.
  Result FrameCount() {
    if (argCount() != 1) return Usage("frames N");
    auto n = Number(1);
    if (!n || *n < 0 || *n != std::floor(*n)) {
      return eng::Unexpected("'" + Shown(1) + "' is not a whole number of frames");
    }
    if (*n > kMaxScriptFrames) {
      return eng::Unexpected("'" + Shown(1) + "' is out of range: at most " + std::to_string(kMaxScriptFrames) +
                             " frames (a day)");
    }
    command_.kind = ScriptCommand::Kind::Frames;
    command_.frames = static_cast<int>(*n);
    return command_;
  }

  // The number of words picks the form: two are a point, one is a path or a label. A point leaves
  // target.kind at its default, Point.
  Result Tap() {
    command_.kind = ScriptCommand::Kind::Tap;
    if (argCount() == 2) {
      auto p = Point(1, "tap X Y");
      if (!p) return eng::Unexpected(p.error());
      command_.target.point = *p;
      return command_;
    }
    if (argCount() != 1) return Usage("tap X Y | tap @/Path | tap \"Label\"");
    auto target = Named(1);
    if (!target) return eng::Unexpected(target.error());
    command_.target = *target;
    return command_;
  }

  Result FingerAt(ScriptCommand::Kind kind) {
    const std::string usage = name() + " X Y [FINGER]";
    if (argCount() != 2 && argCount() != 3) return Usage(usage);
    auto p = Point(1, usage);
    if (!p) return eng::Unexpected(p.error());
    command_.kind = kind;
    command_.target.point = *p;
    if (argCount() == 3) {
      auto f = Number(3);
      if (!f || *f < 0 || *f != std::floor(*f) || *f > 1000) {
        return eng::Unexpected("'" + Shown(3) + "' is not a finger number (0 to 1000)");
      }
      command_.finger = static_cast<int>(*f);
    }
    return command_;
  }

  // Five words give two absolute points; four give a named start and an offset, which ScriptRunner
  // adds once the start is found. Both forms fill end, so target.kind tells which of the two it
  // holds.
  Result Drag() {
    command_.kind = ScriptCommand::Kind::Drag;
    if (argCount() == 5) {
      auto from = Point(1, "drag X1 Y1 X2 Y2 SECONDS");
      if (!from) return eng::Unexpected(from.error());
      auto to = Point(3, "drag X1 Y1 X2 Y2 SECONDS");
      if (!to) return eng::Unexpected(to.error());
      auto frames = Seconds(5);
      if (!frames) return eng::Unexpected(frames.error());
      command_.target.point = *from;
      command_.end = *to;
      command_.frames = *frames;
      return command_;
    }
    const char* usage = "drag X1 Y1 X2 Y2 SECONDS | drag @/Path DX DY SECONDS";
    if (argCount() != 4) return Usage(usage);
    auto target = Named(1);
    // Four words that begin with a number are taken as the five-word form with one left out, so
    // drag 1 2 3 4 gets the usage instead of a complaint about '1'.
    if (!target) return Number(1) ? Usage(usage) : eng::Unexpected(target.error());
    auto offset = Point(2, "drag @/Path DX DY SECONDS");
    if (!offset) return eng::Unexpected(offset.error());
    auto frames = Seconds(4);
    if (!frames) return eng::Unexpected(frames.error());
    command_.target = *target;
    command_.end = *offset;
    command_.frames = *frames;
    return command_;
  }

  Result Click() {
    if (argCount() != 2) return Usage("click X Y");
    auto p = Point(1, "click X Y");
    if (!p) return eng::Unexpected(p.error());
    command_.kind = ScriptCommand::Kind::Click;
    command_.target.point = *p;
    return command_;
  }

  Result Key() {
    if (argCount() != 1) return Usage("key NAME");
    // Looked up only to reject an unknown name before the game runs; the command keeps the name,
    // not the scancode.
    if (!ScancodeForKeyName(tokens_[1].text)) return eng::Unexpected("unknown key '" + Shown(1) + "'");
    command_.kind = ScriptCommand::Kind::Key;
    command_.text = tokens_[1].text;
    return command_;
  }

  Result Screenshot() {
    if (argCount() != 1) return Usage("screenshot FILE.png");
    const std::string& file = tokens_[1].text;
    if (file.size() < 5 || !file.ends_with(".png")) {
      return eng::Unexpected("a screenshot is a .png file: '" + Printable(file) + "'");
    }
    command_.kind = ScriptCommand::Kind::Screenshot;
    command_.text = file;
    return command_;
  }

  // The rest of the line, as written; surrounding quotes are dropped so spaces at the ends can be given.
  Result ExpectLog(ScriptCommand::Kind kind) {
    // raw_ starts with the command word, so cutting its length leaves the text: expect-log "#
    // done" gives # done. The quotes go after the trimming, so blanks just inside them survive.
    std::string_view rest = Trim(Trim(raw_).substr(name().size()));
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    if (rest.empty()) return Usage(std::string(name()) + " TEXT");
    command_.kind = kind;
    command_.text = std::string(rest);
    return command_;
  }

  Result Quit() {
    if (argCount() != 0) return Usage("quit");
    command_.kind = ScriptCommand::Kind::Quit;
    return command_;
  }

  std::string_view raw_;
  std::vector<Token> tokens_;
  ScriptCommand command_;
};

}  // namespace

// Puts back the @ or the quotes that parsing took off, so messages show a named target as the
// script wrote it.
std::string ScriptTarget::Describe() const {
  switch (kind) {
    case Kind::Point: return std::to_string(point.x) + " " + std::to_string(point.y);
    case Kind::Path: return "@" + name;
    case Kind::Label: return "\"" + name + "\"";
  }
  return {};
}

int SecondsToFrames(double seconds) {
  // Written as a negation so that NaN gives 0 too, not only zero and negative values.
  if (!(seconds > 0)) return 0;
  // Rounds to the nearest step: 0.5 s gives 30, 0.01 s gives 1 and 0.005 s gives 0.
  return static_cast<int>(std::lround(std::min(seconds, kMaxScriptSeconds) * 60.0));
}

// Checks the kind and size before opening, so a folder, a pipe or an oversized file is turned away
// without being read. The error_code overloads keep status and file_size from throwing.
eng::Expected<std::string, std::string> ReadScriptFile(const std::filesystem::path& file) {
  const std::string where = "Cannot read the script " + file.string() + ": ";
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (error || !std::filesystem::exists(status)) return eng::Unexpected(where + "there is no such file");
  if (std::filesystem::is_directory(status)) return eng::Unexpected(where + "it is a folder, not a file");
  if (!std::filesystem::is_regular_file(status)) return eng::Unexpected(where + "it is not a plain file");
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return eng::Unexpected(where + error.message());
  if (size > kMaxScriptBytes) {
    return eng::Unexpected(where + "it is larger than " + std::to_string(kMaxScriptBytes >> 10) + " KB");
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  // An empty file makes this insertion set failbit on text, not on in, so it reads as an empty
  // script. A file that cannot be opened has already put in into its failed state.
  text << in.rdbuf();
  if (!in && !in.eof()) return eng::Unexpected(where + "reading it failed");
  std::string script = text.str();
  // Left in place, these three bytes would become part of the first word and make its command
  // unknown.
  if (script.starts_with("\xEF\xBB\xBF")) script.erase(0, 3);
  return script;
}

eng::Expected<Script, ScriptError> ParseScript(std::string_view text) {
  Script script;
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    // On a last line without a newline, start moves to size + 1 and the loop stops. A text that
    // ends in a newline gives one more line, empty and skipped.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    // Blank and comment lines count as well, so the number matches what an editor shows.
    ++lineNumber;
    start = end + 1;

    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    // expect-log and wait-log keep their text whole, # and quotes included.
    std::string wholeText;
    for (const char* logCommand : {"expect-log", "wait-log"}) {
      const std::string_view n = logCommand;
      // The blank after the word keeps expect-logs from matching. A bare expect-log goes through
      // Tokenize instead and gets its usage from ExpectLog.
      if (trimmed.starts_with(n) && trimmed.size() > n.size() && (trimmed[n.size()] == ' ' || trimmed[n.size()] == '\t')) {
        wholeText = logCommand;
      }
    }
    auto tokens = !wholeText.empty()
                      ? eng::Expected<std::vector<Token>, std::string>(std::vector<Token>{{wholeText}})
                      : Tokenize(trimmed);
    if (!tokens) return eng::Unexpected(ScriptError{lineNumber, tokens.error()});
    if (tokens->empty()) continue;
    auto command = LineParser(trimmed, std::move(*tokens)).Parse();
    if (!command) return eng::Unexpected(ScriptError{lineNumber, command.error()});
    command->line = lineNumber;
    script.push_back(std::move(*command));
  }
  return script;
}

}  // namespace eng
