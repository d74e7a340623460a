// The class control on the menu: hidden without a server; the code pad by taps, by typed keys and by
// Tab and Enter; the nickname; the answers a join can get; the board; leaving by two presses.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/menu/MenuHarness.h"
#include "game/support/FocusWalk.h"
#include "menu/ClassPanel.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/ClassMembership.h"
#include "profile/PlayerSettings.h"
#include "support/clients/RecordingClassClient.h"

namespace {

using eng::ClassAnswer;

// Plays the class pop-up from code to nickname to board and out again, with a recording client in
// place of the server. A request stays open until Answer releases the reply and steps a frame, so
// a test can look at the panel while it waits. What a join leaves behind is read from the
// preferences through class_membership and player_settings, not only from the screen. The client
// has to be attached before the menu starts, because without one the class control stays hidden.
class ClassPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    menu.client.classClient = &classes;
    menu.Start();
  }

  // Looked up at each call, so it also finds the panel of a menu that was loaded again; a kept
  // reference would not survive that.
  ClassPanel& panel() { return *menu.world().FindComponent<ClassPanel>("/MainMenuCanvas/ClassPanel"); }
  // A finger on the button that reads text, as a player taps it.
  void Tap(const std::string& text) {
    // A failed ASSERT in a helper leaves only the helper, so the calling test runs on and may
    // report further failures that follow from this one.
    eng::Button* b = menu.FindButton(text);
    ASSERT_NE(b, nullptr) << "no shown button reads \"" << text << "\"";
    menu.game.Tap(b->object().GetComponent<eng::RectTransform>()->ScreenCenter());
    menu.game.StepFrames(3);
  }
  // The pad's own controls by path: the shop has a "Next" arrow and the sign-in notice an "OK".
  void TapPad(const std::string& page, const std::string& name) {
    eng::Object* o = menu.world().Find("/MainMenuCanvas/ClassPopUp/Card/" + page + "/" + name);
    ASSERT_NE(o, nullptr) << page << "/" << name << " is not shown";
    menu.game.Tap(o->GetComponent<eng::RectTransform>()->ScreenCenter());
    menu.game.StepFrames(3);
  }
  // Gives null instead of failing, so a test can look at a button without pressing it, for
  // instance to see that it is disabled.
  eng::Button* PadButton(const std::string& page, const std::string& name) {
    eng::Object* o = menu.world().Find("/MainMenuCanvas/ClassPopUp/Card/" + page + "/" + name);
    return o ? o->GetComponent<eng::Button>() : nullptr;
  }
  // The keys are found by their text, so the code has to be given in capitals, as the pad shows
  // them.
  void TypeCode(const std::string& code) {
    for (char c : code) Tap(std::string(1, c));
  }
  // A join followed by its board takes two calls: the first answers the join, which makes the
  // panel ask for the board, and the second answers that.
  void Answer() {
    classes.Answer();
    menu.game.StepFrames(1);
  }
  eng::PrefStore& prefs() { return menu.game.prefs(); }

  // Has to stay declared above menu: members are destroyed in reverse order, so the menu goes
  // first.
  eng::RecordingClassClient classes;  // outlives the game that points at it
  menu_test::MenuHarness menu;
};

TEST(ClassPanelWithoutServerTest, TheControlIsHiddenWithoutAServer) {
  menu_test::MenuHarness menu;
  menu.Start();
  EXPECT_EQ(menu.FindButton("Join a class"), nullptr);
  // Shows that the menu is really up, so the missing class button is not just an empty screen.
  EXPECT_NE(menu.FindButton("Practice"), nullptr);
}

TEST_F(ClassPanelTest, TappedCodeAndNicknameJoinAndOpenTheBoard) {
  Tap("Join a class");
  ASSERT_EQ(panel().page(), ClassPanel::Page::kCode);
  TypeCode("ABC23");
  ASSERT_NE(PadButton("CodePage", "NextButton"), nullptr);
  EXPECT_FALSE(PadButton("CodePage", "NextButton")->interactable) << "Next waits for six letters";
  // A wrong sixth letter is taken back and replaced: ABC239, then ABC23, then ABC234.
  Tap("9");
  Tap("Delete");
  TypeCode("4");
  EXPECT_EQ(panel().code(), "ABC234");
  Tap("Z");  // a seventh letter is not taken
  EXPECT_EQ(panel().code(), "ABC234");
  TapPad("CodePage", "NextButton");
  ASSERT_EQ(panel().page(), ClassPanel::Page::kNickname);
  // A nickname of two words is already offered when the page opens, before the player asks for
  // one.
  const std::string first = panel().nickname();
  ASSERT_NE(first.find(' '), std::string::npos) << first;
  Tap("Another");
  EXPECT_NE(panel().nickname(), first);

  // Set only now, because the second row has to carry the nickname finally chosen. The last field
  // marks the player's own row.
  classes.board = {{1, "Brave Heron", 900, false}, {2, panel().nickname(), 600, true}};
  TapPad("NicknamePage", "OkButton");
  ASSERT_EQ(classes.Count("Join"), 1);
  EXPECT_EQ(classes.calls().back().code, "ABC234");
  EXPECT_EQ(classes.calls().back().nickname, panel().nickname());
  EXPECT_TRUE(panel().busy());
  Answer();  // the join
  const auto joined = class_membership::Joined(prefs());
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->name, "Class 7B");
  EXPECT_EQ(panel().page(), ClassPanel::Page::kBoard);
  Answer();  // the board
  EXPECT_EQ(menu.game.log().Count("Class board shown: 2 rows"), 1);
  // Rows count from 0, so the player's second place is Row1. Only that row carries the mark and
  // "(you)", and with two entries Row2 must not be there.
  EXPECT_EQ(menu.Label("/MainMenuCanvas/ClassPopUp/Card/BoardPage/Row1/Nickname").text, joined->nickname + " (you)");
  EXPECT_TRUE(menu.world().Find("/MainMenuCanvas/ClassPopUp/Card/BoardPage/Row1/Mark"));
  EXPECT_FALSE(menu.world().Find("/MainMenuCanvas/ClassPopUp/Card/BoardPage/Row0/Mark"));
  EXPECT_FALSE(menu.world().Find("/MainMenuCanvas/ClassPopUp/Card/BoardPage/Row2"));

  // The control now reads "My class" and opens the board in one tap.
  Tap("Close");
  Tap("My class");
  EXPECT_EQ(panel().page(), ClassPanel::Page::kBoard);
  // One request came from the join and one from this tap; it counts as soon as it is sent, without
  // an answer.
  EXPECT_EQ(classes.Count("Board"), 2);
}

TEST_F(ClassPanelTest, TypedLettersAndBackspaceFillThePadOnlyWhileItIsOpen) {
  menu.game.PressKey("a");
  Tap("Join a class");
  // The letters build up to QWER, the backspace leaves QWE, and T, Y and U fill the six places.
  // The "a" pressed before the pad opened must not appear.
  for (const char* key : {"q", "w", "e", "r", "backspace", "t", "y", "u", "o", "1"}) menu.game.PressKey(key);
  // O and 1 are not in codes; the others are, in capitals.
  EXPECT_EQ(panel().code(), "QWETYU");
}

TEST_F(ClassPanelTest, BackClosesThePadAndLettersTypedAfterGoNowhere) {
  Tap("Join a class");
  menu.game.PressKey("a");
  menu.game.PressKey("escape");
  menu.game.StepFrames(2);
  EXPECT_EQ(panel().page(), ClassPanel::Page::kClosed);
  menu.game.PressKey("b");
  // Closing leaves the typed code in place, so a pad still listening would show up here as "AB".
  EXPECT_EQ(panel().code(), "A");
}

TEST(ClassPanelAtStartTest, JoinClassFromTheCommandLineJoinsAndLeavesTheMenuAsItIs) {
  eng::RecordingClassClient classes;
  menu_test::MenuHarness menu;
  menu.client.classClient = &classes;
  // Called before Start, when there is no panel yet; the code is held until the menu comes up and
  // joins with it.
  ClassPanel::JoinAtStart("ABC234");
  menu.Start();
  ASSERT_EQ(classes.Count("Join"), 1);
  EXPECT_EQ(classes.calls()[0].code, "ABC234");
  EXPECT_NE(classes.calls()[0].nickname.find(' '), std::string::npos);
  // A single answer is enough, since a join from the command line does not go on to open the
  // board.
  classes.Answer();
  menu.game.StepFrames(1);
  EXPECT_TRUE(class_membership::Joined(menu.game.prefs()));
  EXPECT_EQ(menu.world().FindComponent<ClassPanel>("/MainMenuCanvas/ClassPanel")->page(), ClassPanel::Page::kClosed);
  EXPECT_NE(menu.FindButton("My class"), nullptr);
  // Only once: the next visit of the menu joins nothing.
  menu.Load(menu_test::MenuHarness::kMenuScene);
  menu.game.StepFrames(1);
  EXPECT_EQ(classes.Count("Join"), 1);
}

// A finger covers about 100 design pixels: each control of each page is at least that big and 20
// pixels from the next.
TEST_F(ClassPanelTest, EveryControlOfEveryPageFitsAFingerAndStandsApart) {
  classes.board = {{1, "Brave Heron", 900, false}};
  const auto check = [&](const char* page) {
    SCOPED_TRACE(page);
    std::vector<eng::Rect> boxes;
    for (const std::string& path : test::PressableButtons(menu.world())) {
      boxes.push_back(menu.world().Find(path)->GetComponent<eng::RectTransform>()->ScreenRect());
      EXPECT_GE(boxes.back().width, 100) << path;
      EXPECT_GE(boxes.back().height, 100) << path;
    }
    // With fewer than two boxes the loops below would compare nothing and pass.
    ASSERT_GT(boxes.size(), 1u);
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const eng::Rect& a = boxes[i];
        const eng::Rect& b = boxes[j];
        // The largest of the four signed distances between the edges, negative when the boxes
        // overlap. For boxes 100 wide at x 0 and 120 in the same row it is 120 - 100 = 20. Being
        // 20 apart along one axis is enough.
        const float gap = std::max(std::max(b.x - (a.x + a.width), a.x - (b.x + b.width)),
                                   std::max(b.y - (a.y + a.height), a.y - (b.y + b.height)));
        EXPECT_GE(gap, 20) << i << " and " << j;
      }
    }
  };
  Tap("Join a class");
  // A full code enables Next, so the page is measured with that button in use.
  TypeCode("ABC234");
  check("code");
  TapPad("CodePage", "NextButton");
  check("nickname");
  TapPad("NicknamePage", "OkButton");
  Answer();
  Answer();
  check("board");
}

TEST_F(ClassPanelTest, TabAndEnterReachEveryLetterOfThePad) {
  Tap("Join a class");
  const std::string keyA = "/MainMenuCanvas/ClassPopUp/Card/CodePage/KeyA";
  ASSERT_TRUE(test::TabTo(menu.game, keyA, 80));
  menu.game.PressKey("return");
  // The second press works without another Tab, so the focus must stay on the key after it has
  // typed.
  menu.game.PressKey("return");
  EXPECT_EQ(panel().code(), "AA");
  // Focus stays inside the open pop-up.
  const std::vector<std::string> walked = test::TabWalk(menu.game, 40);
  // rfind from position 0 can match only at the very start, so this tests that the path begins
  // with the pop-up.
  for (const std::string& path : walked) EXPECT_EQ(path.rfind("/MainMenuCanvas/ClassPopUp/", 0), 0u) << path;
}

TEST_F(ClassPanelTest, EachRefusedJoinSaysWhyAndNothingIsKept) {
  // Each refusal leads back to the page where it can be put right. An unknown code is emptied,
  // while the other answers keep what was typed.
  struct Case {
    ClassAnswer answer;
    const char* says;
    ClassPanel::Page back;
    const char* codeAfter;
  } cases[] = {
      {ClassAnswer::UnknownCode, "No class has this code", ClassPanel::Page::kCode, ""},
      {ClassAnswer::TooManyTries, "Too many tries", ClassPanel::Page::kCode, "ABC234"},
      {ClassAnswer::NoConnection, "Joining needs it", ClassPanel::Page::kCode, "ABC234"},
      {ClassAnswer::BadNickname, "Press Another", ClassPanel::Page::kNickname, "ABC234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    classes.joinAnswer = c.answer;
    // A refused join leaves the pop-up open, so each case after the first has to close it before
    // starting over.
    if (panel().page() != ClassPanel::Page::kClosed) Tap("Close");
    Tap("Join a class");
    TypeCode("ABC234");
    TapPad("CodePage", "NextButton");
    TapPad("NicknamePage", "OkButton");
    Answer();
    EXPECT_FALSE(class_membership::Joined(prefs()));
    EXPECT_EQ(panel().page(), c.back);
    EXPECT_EQ(panel().code(), c.codeAfter);
    const char* message = c.back == ClassPanel::Page::kCode ? "CodePage" : "NicknamePage";
    EXPECT_NE(menu.Label(std::string("/MainMenuCanvas/ClassPopUp/Card/") + message + "/Message").text.find(c.says),
              std::string::npos);
    // The panel must be free again after a refusal, or the player could not try once more.
    EXPECT_FALSE(panel().busy());
  }
}

TEST_F(ClassPanelTest, LeavingTakesTwoPressesAndGivesTheOwnSettingsBack) {
  // The player's own speed is set before joining, the language not at all. The class then puts 50
  // and "de" over them, and leaving has to bring back 75 and the empty language.
  player_settings::SetGameSpeed(prefs(), 75);
  classes.joined.gameSpeed = 50;
  classes.joined.language = "de";
  Tap("Join a class");
  TypeCode("ABC234");
  TapPad("CodePage", "NextButton");
  TapPad("NicknamePage", "OkButton");
  Answer();
  Answer();
  EXPECT_EQ(player_settings::GameSpeed(prefs(), true), 50);
  EXPECT_EQ(player_settings::Language(prefs()), "de");

  Tap("Leave the class");
  // The first press only changes the button's text; nothing is sent to the server yet.
  EXPECT_EQ(classes.Count("Leave"), 0);
  EXPECT_NE(menu.FindButton("Sure? Tap again"), nullptr);
  // Unanswered, the question goes away again.
  menu.game.StepSeconds(ClassPanel::kConfirmSeconds + 0.5);
  EXPECT_NE(menu.FindButton("Leave the class"), nullptr);

  classes.leaveAnswer = ClassAnswer::NoConnection;
  Tap("Leave the class");
  Tap("Sure? Tap again");
  ASSERT_EQ(classes.Count("Leave"), 1);
  Answer();
  EXPECT_TRUE(class_membership::Joined(prefs())) << "not left while the server did not answer";

  classes.leaveAnswer = ClassAnswer::Ok;
  // The failed attempt has used up the confirmation, so leaving starts again with the question.
  Tap("Leave the class");
  Tap("Sure? Tap again");
  Answer();
  EXPECT_FALSE(class_membership::Joined(prefs()));
  EXPECT_EQ(panel().page(), ClassPanel::Page::kClosed);
  EXPECT_EQ(player_settings::GameSpeed(prefs(), true), 75);
  EXPECT_EQ(player_settings::Language(prefs()), "");
  EXPECT_NE(menu.FindButton("Join a class"), nullptr);
}

TEST_F(ClassPanelTest, AClassEndedByTheTeacherIsForgottenAtTheNextMenu) {
  // Stores a membership directly, without a join, as if it came from an earlier visit; loading the
  // menu then makes the panel ask the server about it.
  class_membership::Keep(prefs(), {.id = "c1", .name = "Class 7B", .nickname = "Calm Owl"});
  classes.mineAnswer = ClassAnswer::NotInClass;
  menu.Load(menu_test::MenuHarness::kMenuScene);
  menu.game.StepFrames(1);
  // Exactly one request: the start in SetUp had no membership and therefore asked nothing.
  ASSERT_EQ(classes.Count("Mine"), 1);
  Answer();
  EXPECT_FALSE(class_membership::Joined(prefs()));

  // Unreachable, the class is kept as it was.
  class_membership::Keep(prefs(), {.id = "c1", .name = "Class 7B", .nickname = "Calm Owl"});
  // No connection says nothing about the class itself, so the membership must outlast it, unlike
  // the clear NotInClass above.
  classes.mineAnswer = ClassAnswer::NoConnection;
  menu.Load(menu_test::MenuHarness::kMenuScene);
  menu.game.StepFrames(1);
  Answer();
  EXPECT_TRUE(class_membership::Joined(prefs()));
}

}  // namespace
