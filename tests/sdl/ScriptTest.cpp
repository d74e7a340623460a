#include <gtest/gtest.h>

#include "platform/sdl/Script.h"

namespace eng {
namespace {

using Kind = ScriptCommand::Kind;
using Target = ScriptTarget::Kind;

struct GoodLine {
  const char* line;
  Kind kind;
  Target target = Target::Point;
  Vec2 point;
  std::string name;
  Vec2 end;
  int finger = 0;
  int frames = 0;
  std::string text;
};

class ParsesGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ParsesGoodLine, IntoItsCommand) {
  const GoodLine& c = GetParam();
  auto script = ParseScript(c.line);
  ASSERT_TRUE(script.has_value()) << c.line << ": " << script.error().message;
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
        GoodLine{.line = "quit", .kind = Kind::Quit}));

TEST(ScriptTest, SkipsCommentsAndBlankLinesButCountsThem) {
  auto script = ParseScript("# set-up\n\n   \nwait 1\r\n  # more\nquit");
  ASSERT_TRUE(script.has_value()) << script.error().message;
  ASSERT_EQ(script->size(), 2u);
  EXPECT_EQ((*script)[0].line, 4);
  EXPECT_EQ((*script)[1].line, 6);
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
  ASSERT_FALSE(script.has_value()) << c.text;
  EXPECT_EQ(script.error().line, c.line) << c.text;
  EXPECT_NE(script.error().message.find(c.message), std::string::npos) << c.text << " -> " << script.error().message;
}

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
                      BadScript{"quit now", 1, "usage: quit"}));

TEST(ScriptTest, StopsAtTheFirstBadLine) {
  auto script = ParseScript("wait 1\nfly\nhover");
  ASSERT_FALSE(script.has_value());
  EXPECT_EQ(script.error().line, 2);
}

}  // namespace
}  // namespace eng
