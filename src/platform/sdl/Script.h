#pragma once
// The script language of --script: one command per line, read whole before the game runs so a bad
// line stops the start with its line number instead of half-way through a run.
//
//   # a comment                     blank lines and lines starting with # are skipped
//   wait SECONDS | frames N         let the game run
//   tap X Y | tap @/Path | tap "Label"          finger down, up two frames later
//   down X Y [FINGER] | move X Y [FINGER] | up X Y [FINGER]
//   drag X1 Y1 X2 Y2 SECONDS | drag @/Path DX DY SECONDS | drag "Label" DX DY SECONDS
//   click X Y                       the mouse button only
//   key NAME                        pressed, released the next frame
//   screenshot FILE.png | expect-log TEXT | quit
//
// Durations are at most a day and coordinates at most 100000 pixels from the origin; a number out of
// range is an error with its line, as is an unknown command (echoed with its odd bytes escaped).
//
// Coordinates are design pixels (1920x1080), origin bottom left. @/Path is a shown object's
// on-screen centre and "Label" the centre of the topmost shown button reading Label; both are
// resolved when the command runs, since the scene changes as the script plays.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Expected.h"
#include "platform/core/Math.h"

namespace eng {

struct ScriptTarget {
  enum class Kind { Point, Path, Label };
  Kind kind = Kind::Point;
  Vec2 point;
  std::string name;  // the path or the label

  std::string Describe() const;
};

struct ScriptCommand {
  enum class Kind { Wait, Frames, Tap, Down, Move, Up, Drag, Click, Key, Screenshot, ExpectLog, WaitLog, Quit };
  Kind kind = Kind::Wait;
  int line = 0;
  ScriptTarget target;  // where a pointer command acts; the start of a drag
  Vec2 end;             // drag: the end point, or the offset from a named target
  int finger = 0;
  int frames = 0;       // wait, frames and drag, already converted from seconds
  std::string text;     // key name, screenshot file, expected log text
};

struct ScriptError {
  int line = 0;
  std::string message;
};

using Script = std::vector<ScriptCommand>;

// How long wait-log waits, in real time, for its line: an answer from a server may take that long on
// a busy machine, while a headless game's clock runs far ahead of real time.
inline constexpr double kWaitLogSeconds = 30;

// The longest a command may last: a day of game time. A longer one is a typo (and would keep the
// game busy for days), so it is an error with its line, like any other bad number.
inline constexpr double kMaxScriptSeconds = 24 * 60 * 60;
inline constexpr int kMaxScriptFrames = static_cast<int>(kMaxScriptSeconds) * 60;
// Coordinates far off any screen are typos too; within this a float still holds every pixel.
inline constexpr double kMaxScriptCoordinate = 100000;
// No script of ours comes near this; anything larger is not a script.
inline constexpr std::uintmax_t kMaxScriptBytes = 1u << 20;

eng::Expected<Script, ScriptError> ParseScript(std::string_view text);

// The text of a script file, without a UTF-8 byte-order mark at its start (editors add one). A
// folder, a missing file or one larger than kMaxScriptBytes is an error that names the file.
eng::Expected<std::string, std::string> ReadScriptFile(const std::filesystem::path& file);

// Whole steps for a duration in seconds, at 60 steps per second (at most kMaxScriptFrames).
int SecondsToFrames(double seconds);

}  // namespace eng
