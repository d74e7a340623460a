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
// Coordinates are design pixels (1920x1080), origin bottom left. @/Path is a shown object's
// on-screen centre and "Label" the centre of the topmost shown button reading Label; both are
// resolved when the command runs, since the scene changes as the script plays.
#include "platform/core/Expected.h"
#include <string>
#include <string_view>
#include <vector>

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
  enum class Kind { Wait, Frames, Tap, Down, Move, Up, Drag, Click, Key, Screenshot, ExpectLog, Quit };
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

eng::Expected<Script, ScriptError> ParseScript(std::string_view text);

// Whole steps for a duration in seconds, at 60 steps per second.
int SecondsToFrames(double seconds);

}  // namespace eng
