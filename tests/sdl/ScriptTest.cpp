/*
 * Pins down the script language: which command a line becomes, which lines are refused with what
 * line number and message, and how a script file is read before it is parsed. Accepted and refused
 * lines are two tables, each feeding one parameterised test, so a new case is usually just a new
 * row. Scripts give durations in seconds, while parsed commands hold frames at 60 a second. The
 * file tests go through ReadScriptFile first and hand its text to ParseScript, using a temporary
 * folder that the fixture removes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/Script.h"

namespace eng {
namespace {

using Kind = ScriptCommand::Kind;
using Target = ScriptTarget::Kind;

// A script line and the fields its command should have. Every field is compared, so one that a row
// leaves out states that the parser must leave it at this default. Rows name their fields in the
// order declared here, as designated initialisers require.
struct GoodLine {
  const char* line;
  Kind kind;
  Target target = Target::Point;
  // A row may omit it for 0 0, as the first drag row does.
  Vec2 point;
  // A path keeps its leading slash but loses the @, and a label loses its quotes.
  std::string name;
  // The drag's last two coordinates as written, whether it starts at a point or at a named target.
  Vec2 end;
  int finger = 0;
  int frames = 0;
  // The key name, the screenshot file or the log text, depending on the command.
  std::string text;
};

class ParsesGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ParsesGoodLine, IntoItsCommand) {
  const GoodLine& c = GetParam();
  auto script = ParseScript(c.line);
  ASSERT_TRUE(script.has_value()) << c.line << ": " << script.error().message;
  // Stops the test here on an empty script, since front() below needs at least one command.
  ASSERT_EQ(script->size(), 1u) << c.line;
  const ScriptCommand& command = script->front();
  EXPECT_EQ(command.kind, c.kind) << c.line;
  EXPECT_EQ(command.line, 1);
  EXPECT_EQ(command.target.kind, c.target) << c.line;
  EXPECT_EQ(command.target.point, c.point) << c.line;
  EXPECT_EQ(command.target.name, c.name) << c.line;
  EXPECT_EQ(command.end, c.end) << c.line;
  EXPECT_EQ(command.finger, c.finger) << c.line;
  EXPECT_EQ(command.frames, c.frames) << c.line;
  EXPECT_EQ(command.text, c.text) << c.line;
}

// Seconds become frames at 60 a second: 0.25 gives 15, and 1.01 gives 60.6, which rounds to 61. A
// # after a tap's coordinates starts a comment, but inside quotes it belongs to the text, as does
// a trailing space: "Score #1 " keeps both. Unquoted log text may contain spaces and runs on to
// the end of the line.
INSTANTIATE_TEST_SUITE_P(
    Script, ParsesGoodLine,
    ::testing::Values(
        GoodLine{.line = "wait 0.5", .kind = Kind::Wait, .frames = 30},
        GoodLine{.line = "wait 1.01", .kind = Kind::Wait, .frames = 61},  // rounded to the nearest step
        GoodLine{.line = "wait 0", .kind = Kind::Wait},
        GoodLine{.line = "frames 7", .kind = Kind::Frames, .frames = 7},
        GoodLine{.line = "tap 960 540", .kind = Kind::Tap, .point = {960, 540}},
        GoodLine{.line = "  tap -5 12.5   ", .kind = Kind::Tap, .point = {-5, 12.5f}},
        GoodLine{.line = "tap @/Menu/Play", .kind = Kind::Tap, .target = Target::Path, .name = "/Menu/Play"},
        GoodLine{.line = "tap \"Play again\"", .kind = Kind::Tap, .target = Target::Label, .name = "Play again"},
        GoodLine{.line = "tap 10 20 # the corner", .kind = Kind::Tap, .point = {10, 20}},
        GoodLine{.line = "down 1 2", .kind = Kind::Down, .point = {1, 2}},
        GoodLine{.line = "move 3 4 2", .kind = Kind::Move, .point = {3, 4}, .finger = 2},
        GoodLine{.line = "up 5 6 1", .kind = Kind::Up, .point = {5, 6}, .finger = 1},
        GoodLine{.line = "drag 0 0 100 50 0.25", .kind = Kind::Drag, .end = {100, 50}, .frames = 15},
        GoodLine{.line = "drag @/Canvas/Slider 200 -10 1", .kind = Kind::Drag, .target = Target::Path,
                 .name = "/Canvas/Slider", .end = {200, -10}, .frames = 60},
        GoodLine{.line = "drag \"Card\" -300 0 0.5", .kind = Kind::Drag, .target = Target::Label, .name = "Card",
                 .end = {-300, 0}, .frames = 30},
        GoodLine{.line = "click 100 200", .kind = Kind::Click, .point = {100, 200}},
        GoodLine{.line = "key escape", .kind = Kind::Key, .text = "escape"},
        GoodLine{.line = "key 7", .kind = Kind::Key, .text = "7"},
        GoodLine{.line = "screenshot shots/menu.png", .kind = Kind::Screenshot, .text = "shots/menu.png"},
        GoodLine{.line = "expect-log You won the minigame!", .kind = Kind::ExpectLog, .text = "You won the minigame!"},
        GoodLine{.line = "expect-log  \"Score #1 \" ", .kind = Kind::ExpectLog, .text = "Score #1 "},
        GoodLine{.line = "wait-log Play login: True", .kind = Kind::WaitLog, .text = "Play login: True"},
        GoodLine{.line = "quit", .kind = Kind::Quit}));

TEST(ScriptTest, SkipsCommentsAndBlankLinesButCountsThem) {
  auto script = ParseScript("# set-up\n\n   \nwait 1\r\n  # more\nquit");
  ASSERT_TRUE(script.has_value()) << script.error().message;
  ASSERT_EQ(script->size(), 2u);
  EXPECT_EQ((*script)[0].line, 4);
  EXPECT_EQ((*script)[1].line, 6);
  // An empty text is a valid script without commands, not an error.
  EXPECT_TRUE(ParseScript("").value().empty());
}

struct BadScript {
  const char* text;
  int line;
  const char* message;  // a part of the error
};

class RejectsBadScript : public ::testing::TestWithParam<BadScript> {};

TEST_P(RejectsBadScript, WithTheLineAndTheReason) {
  const BadScript& c = GetParam();
  auto script = ParseScript(c.text);
  // The checks below read error(), which is there only when parsing failed, so a script that
  // parses must end the test here.
  ASSERT_FALSE(script.has_value()) << c.text;
  EXPECT_EQ(script.error().line, c.line) << c.text;
  // Looks for a part of the message, so a row can quote just the words that matter to it.
  EXPECT_NE(script.error().message.find(c.message), std::string::npos) << c.text << " -> " << script.error().message;
}

// A lone argument to tap is taken for a target, so "tap 10" complains about a path or label, not
// about a missing Y. 1e300 still fits a double and is out of range, while 1e400 does not fit and
// counts as no number. An unknown command is quoted only up to its first space. The byte-order
// mark is refused here because dropping it is ReadScriptFile's work, not ParseScript's.
INSTANTIATE_TEST_SUITE_P(
    Script, RejectsBadScript,
    ::testing::Values(BadScript{"jump 1 2", 1, "unknown command 'jump'"},
                      BadScript{"wait 1\n\nwait soon", 3, "'soon' is not a number of seconds"},
                      BadScript{"wait -1", 1, "not a number of seconds"},
                      BadScript{"wait", 1, "usage: wait SECONDS"},
                      BadScript{"wait 1 2", 1, "usage: wait SECONDS"},
                      BadScript{"wait nan", 1, "not a number of seconds"},
                      BadScript{"frames 2.5", 1, "not a whole number of frames"},
                      BadScript{"tap 10", 1, "'10' is neither @/Path nor \"Label\""},
                      BadScript{"tap 10 y", 1, "usage: tap X Y"},
                      BadScript{"tap Play", 1, "neither @/Path"},
                      BadScript{"tap @/", 1, "neither @/Path"},
                      BadScript{"tap \"Play", 1, "a quote is not closed"},
                      BadScript{"tap \"\"", 1, "a button label cannot be empty"},
                      BadScript{"tap", 1, "usage: tap"},
                      BadScript{"down 1 2 -1", 1, "not a finger number"},
                      BadScript{"up 1 2 0.5", 1, "not a finger number"},
                      BadScript{"move 1", 1, "usage: move X Y [FINGER]"},
                      BadScript{"drag 0 0 1 1", 1, "usage: drag X1 Y1 X2 Y2 SECONDS"},
                      BadScript{"drag 0 0 1 1 later", 1, "'later' is not a number of seconds"},
                      BadScript{"drag @/A 1 1", 1, "usage: drag"},
                      BadScript{"click 1 2 3", 1, "usage: click X Y"},
                      BadScript{"key", 1, "usage: key NAME"},
                      BadScript{"key f13", 1, "unknown key 'f13'"},
                      BadScript{"key Up", 1, "unknown key 'Up'"},
                      BadScript{"screenshot shot.jpg", 1, "a screenshot is a .png file"},
                      BadScript{"screenshot", 1, "usage: screenshot FILE.png"},
                      BadScript{"expect-log", 1, "usage: expect-log TEXT"},
                      BadScript{"expect-log \"\"", 1, "usage: expect-log TEXT"},
                      BadScript{"wait-log", 1, "usage: wait-log TEXT"},
                      BadScript{"quit now", 1, "usage: quit"},
                      // Numbers out of range: a day at most, never wrapped, rounded to 0 or allocated.
                      BadScript{"wait 40000000", 1, "'40000000' is out of range: a command lasts at most 86400 seconds"},
                      BadScript{"wait 1e300", 1, "'1e300' is out of range"},
                      BadScript{"wait 1e400", 1, "'1e400' is not a number of seconds"},
                      BadScript{"frames 1000000000", 1, "'1000000000' is out of range: at most 5184000 frames"},
                      BadScript{"drag 0 0 100 100 1e7", 1, "'1e7' is out of range"},
                      BadScript{"drag @/A 1 1 86401", 1, "'86401' is out of range"},
                      BadScript{"tap 1e300 5", 1, "'1e300' is out of range: a coordinate lies within -100000 .. 100000"},
                      BadScript{"drag 0 0 5 -1e9 1", 1, "'-1e9' is out of range"},
                      BadScript{"up 1 2 1e9", 1, "not a finger number"},
                      // Whatever an unknown command holds is echoed with its odd bytes escaped.
                      BadScript{"\x1B[2Jrm\x07 -rf", 1, "unknown command '\\x1B[2Jrm\\x07'"},
                      BadScript{"\xEF\xBB\xBFwait 1", 1, "unknown command '\\uFEFFwait'"},
                      BadScript{"key \xFF", 1, "unknown key '\\xFF'"}));

TEST(ScriptTest, TheLongestWaitsStillParse) {
  // The limits themselves are allowed: 86400 s at 60 frames a second is 5184000 frames, the value
  // of kMaxScriptFrames, and the drag also ends on both coordinate limits. One second more, 86401,
  // is refused in the table above.
  auto script = ParseScript("wait 86400\nframes 5184000\ndrag 0 0 100000 -100000 86400");
  ASSERT_TRUE(script.has_value()) << script.error().message;
  EXPECT_EQ((*script)[0].frames, kMaxScriptFrames);
  EXPECT_EQ((*script)[1].frames, kMaxScriptFrames);
  EXPECT_EQ((*script)[2].frames, kMaxScriptFrames);
}

// The file itself: a folder, a missing file or one too large is an error naming it; a byte-order
// mark that an editor put at the start is dropped.
class ScriptFileTest : public ::testing::Test {
 protected:
  ScriptFileTest() { std::filesystem::create_directories(folder); }
  ~ScriptFileTest() override { std::filesystem::remove_all(folder); }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    // Binary mode keeps line breaks and odd bytes exactly as given. The unnamed stream closes at
    // the end of this statement, so the file is complete before its path is returned.
    std::ofstream(folder / name, std::ios::binary) << text;
    return folder / name;
  }
  // The process id keeps test processes that run at the same time out of each other's folder. As a
  // member with an initialiser, the path is set before the constructor's body creates the folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("newsproof-script-" + std::to_string(::getpid()));
};

TEST_F(ScriptFileTest, AByteOrderMarkIsDroppedAndTheScriptReadsAsWritten) {
  auto text = ReadScriptFile(Write("bom.txt", "\xEF\xBB\xBFwait 1\nquit\n"));
  ASSERT_TRUE(text.has_value()) << text.error();
  // Only the three bytes of the mark go; the rest, final line break included, stays as written.
  EXPECT_EQ(*text, "wait 1\nquit\n");
  // Parsed as well because a mark left in the text would turn the first command into an unknown
  // one.
  auto script = ParseScript(*text);
  ASSERT_TRUE(script.has_value()) << script.error().message;
  EXPECT_EQ(script->size(), 2u);
}

TEST_F(ScriptFileTest, AFolderAMissingFileAndAHugeFileAreErrorsNamingThem) {
  struct Case {
    std::filesystem::path file;
    const char* reason;
  };
  // The huge file is one byte over kMaxScriptBytes and consists only of #, which would parse as a
  // comment, so its size is the sole reason to refuse it. The message states the limit in KB and
  // has to change along with the constant.
  const Case cases[] = {
      {folder, "it is a folder, not a file"},
      {folder / "absent.txt", "there is no such file"},
      {Write("huge.txt", std::string(kMaxScriptBytes + 1, '#')), "it is larger than 1024 KB"},
  };
  for (const Case& c : cases) {
    auto text = ReadScriptFile(c.file);
    ASSERT_FALSE(text.has_value()) << c.file;
    EXPECT_NE(text.error().find(c.file.string()), std::string::npos) << text.error();
    EXPECT_NE(text.error().find(c.reason), std::string::npos) << text.error();
  }
}

TEST(ScriptTest, StopsAtTheFirstBadLine) {
  auto script = ParseScript("wait 1\nfly\nhover");
  ASSERT_FALSE(script.has_value());
  EXPECT_EQ(script.error().line, 2);
}

}  // namespace
}  // namespace eng
