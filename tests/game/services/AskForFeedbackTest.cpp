// The one-time feedback prompt, the form address it opens, play-again, and the data reset with its
// confirming press, in the real menu scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/menu/MenuHarness.h"
#include "menu/DataResetPanel.h"
#include "platform/clients/HouseAdClient.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/SceneWalk.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "services/AskForFeedback.h"

namespace {

using menu_test::MenuHarness;
using menu_test::MenuHarnessOptions;

// The address ends at an open "entry.1234=", so whatever the game appends becomes the value of
// that one field. The address cases expect exactly this text followed by the escaped id.
constexpr const char* kForm = "https://forms.example.org/newsproof/viewform?usp=pp_url&entry.1234=";

// Looks the panel up afresh on each call, and the tests read null as "not showing". Call it again
// after a press or a scene load rather than keeping the pointer.
eng::Object* Prompt(MenuHarness& menu) { return menu.world().Find("/MainMenuCanvas/Feedback/FeedbackPanel"); }
eng::Object* DataPanel(MenuHarness& menu) { return menu.world().Find("/MainMenuCanvas/Feedback/DataPanel"); }

// Builds options that seed the store before the menu starts. A negative number or an empty id
// leaves its key absent, which is a different state from a stored 0. Stored(0, 1) gives
// FeedbackGiven 0, GameNumber 1, PlayerId "483920" and PlayedBefore 1.
MenuHarnessOptions Stored(int feedbackGiven, int gameNumber, std::optional<std::string> playerId = "483920") {
  MenuHarnessOptions options;
  // Captures by value: the hook travels inside the returned options and runs after this function's
  // parameters are gone.
  options.before = [=](eng::PrefStore& prefs) {
    if (feedbackGiven >= 0) prefs.SetInt(keys::FeedbackGiven, feedbackGiven);
    if (gameNumber >= 0) prefs.SetInt(keys::GameNumber, gameNumber);
    if (playerId) prefs.SetString(keys::PlayerId, *playerId);
    // Written in every case, even when GameNumber is left absent: -1 and 0 both store 0, and 1 or
    // more stores 1.
    prefs.SetInt(keys::PlayedBefore, gameNumber > 0 ? 1 : 0);
  };
  options.edit = [](MenuContent&, Settings& settings) { settings.feedbackFormUrl = kForm; };
  return options;
}

// ---- when the prompt shows -----------------------------------------------------------------------

struct PromptCase {
  const char* name;
  int feedbackGiven;  // -1: absent
  int gameNumber;     // -1: absent
  bool shown;
};

// The plain TEST cases below share this name but not this class. The parameterised ones are
// registered under the "Stored/" prefix, so the two suites do not clash.
class FeedbackPromptTest : public ::testing::TestWithParam<PromptCase> {};

TEST_P(FeedbackPromptTest, ShowsOnlyAfterAFirstRunAndIsMarkedDoneAsItShows) {
  const PromptCase& c = GetParam();
  MenuHarness menu(Stored(c.feedbackGiven, c.gameNumber));
  menu.Start();
  EXPECT_EQ(Prompt(menu) != nullptr, c.shown);
  // A prompt that shows must store 1 at once, before any button is pressed. Otherwise the flag
  // stays as it was: max turns the "absent" -1 into 0, the default GetInt returns for a missing
  // key, while AlreadyAsked keeps its 1.
  EXPECT_EQ(menu.game.prefs().GetInt(keys::FeedbackGiven, 0), c.shown ? 1 : std::max(0, c.feedbackGiven));
}

// Both conditions are needed: at least one run, and a flag that is not set. AlreadyAsked has three
// runs and still shows nothing; AfterTheFirstRun shows that a missing flag counts as not asked.
INSTANTIATE_TEST_SUITE_P(Stored, FeedbackPromptTest,
                         ::testing::Values(PromptCase{"FreshInstall", -1, -1, false},
                                           PromptCase{"NeverPlayed", 0, 0, false},
                                           PromptCase{"AfterTheFirstRun", -1, 1, true},
                                           PromptCase{"AfterManyRuns", 0, 7, true},
                                           PromptCase{"AlreadyAsked", 1, 3, false}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Starts from an unseeded store, so the run count and the flag come from the game's own steps
// rather than from Stored.
TEST(FeedbackPromptTest, NoPromptOnTheFirstMenuStartThenOnceAfterTheFirstRun) {
  MenuHarness menu;
  menu.Start();
  EXPECT_EQ(Prompt(menu), nullptr);
  menu.Press("Play");  // the practice suggestion
  menu.menu().Back();
  menu.Press("Play");  // the first run
  menu.game.StepFrames(3);
  menu.Load(MenuHarness::kMenuScene);  // the run is over
  menu.game.StepFrames(1);
  EXPECT_NE(Prompt(menu), nullptr);
  EXPECT_EQ(menu.game.prefs().GetInt(keys::FeedbackGiven, 0), 1);

  menu.Press("Close");
  EXPECT_EQ(Prompt(menu), nullptr);
  // The run count still qualifies after this reload, so the stored flag alone has to keep the
  // prompt away.
  menu.Load(MenuHarness::kMenuScene);
  menu.game.StepFrames(1);
  EXPECT_EQ(Prompt(menu), nullptr) << "a dismissed prompt came back";
}

TEST(FeedbackPromptTest, BackClosesThePrompt) {
  MenuHarness menu(Stored(0, 1));
  menu.Start();
  ASSERT_NE(Prompt(menu), nullptr);
  menu.menu().Back();
  EXPECT_EQ(Prompt(menu), nullptr);
}

// ---- the form address ----------------------------------------------------------------------------

struct AddressCase {
  const char* name;
  std::optional<std::string> storedId;
  // The text expected after "entry.1234=", already percent-encoded.
  const char* appended;
};

class FeedbackAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(FeedbackAddressTest, TheFormOpensWithThePlayerIdAppendedSafely) {
  MenuHarness menu(Stored(0, 1, GetParam().storedId));
  menu.Start();
  menu.Press("Give feedback");
  // Asserted, not just expected, because front() on an empty list below would be undefined. It
  // also catches one press opening the form twice.
  ASSERT_EQ(menu.game.host().openedUrls().size(), 1u);
  EXPECT_EQ(menu.game.host().openedUrls().front(), std::string(kForm) + GetParam().appended);
  EXPECT_EQ(Prompt(menu), nullptr);
  EXPECT_EQ(menu.game.prefs().GetInt(keys::FeedbackGiven, 0), 1);
}

// Reserved characters must be escaped so that an id stays one value: in "12&entry.99=spam" the &
// becomes %26 and the = becomes %3D, so no second field begins. Escaping works byte by byte, so
// the two-byte é becomes %C3%A9 while the t beside it stays. A missing id is sent as UNKNOWN.
INSTANTIATE_TEST_SUITE_P(
    Ids, FeedbackAddressTest,
    ::testing::Values(AddressCase{"Digits", "483920", "483920"}, AddressCase{"NoStoredId", std::nullopt, "UNKNOWN"},
                      AddressCase{"Ampersand", "12&entry.99=spam", "12%26entry.99%3Dspam"},
                      AddressCase{"Hash", "12#top", "12%23top"}, AddressCase{"Space", "12 34", "12%2034"},
                      AddressCase{"NonAscii", "\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
                      AddressCase{"SlashAndQuery", "/../x?y=1", "%2F..%2Fx%3Fy%3D1"},
                      AddressCase{"ControlBytes", "1\r\n2", "1%0D%0A2"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(FeedbackAddressTest, WithNoFormAddressSetNothingOpensAndThePromptCloses) {
  MenuHarnessOptions options = Stored(0, 1);
  // Replaces only the edit hook. The seeded store stays, so the prompt still shows and its button
  // can be pressed. It has to happen before the harness is built from these options.
  options.edit = [](MenuContent&, Settings& settings) { settings.feedbackFormUrl.clear(); };
  MenuHarness menu(options);
  menu.Start();
  menu.Press("Give feedback");
  EXPECT_TRUE(menu.game.host().openedUrls().empty());
  EXPECT_EQ(menu.game.log().Count("No feedback form address is set: nothing opened"), 1);
  EXPECT_EQ(Prompt(menu), nullptr);
}

// ---- play again ----------------------------------------------------------------------------------

TEST(FeedbackPromptTest, PlayAgainStartsARunAndReArmsThePrompt) {
  MenuHarness menu(Stored(0, 1));
  menu.Start();
  ASSERT_NE(Prompt(menu), nullptr);
  menu.Press("Play again");
  EXPECT_EQ(Prompt(menu), nullptr);
  // The run is started by the press itself: no frame has been stepped yet, and the run count has
  // already gone from 1 to 2.
  EXPECT_TRUE(menu.menu().globalManager->activeSelf());
  // The default of -1 tells a stored 0 from a key that was removed; the prompt is re-armed by
  // writing 0.
  EXPECT_EQ(menu.game.prefs().GetInt(keys::FeedbackGiven, -1), 0);
  EXPECT_EQ(menu.game.prefs().GetInt(keys::GameNumber, 0), 2);
  menu.game.StepFrames(3);
  EXPECT_NE(menu.world().activeSceneIndex(), MenuHarness::kMenuScene);

  menu.Load(MenuHarness::kMenuScene);
  menu.game.StepFrames(1);
  // With the flag back at 0 and two runs counted, the next menu start asks again and sets the flag
  // to 1 once more.
  EXPECT_NE(Prompt(menu), nullptr);
  EXPECT_EQ(menu.game.prefs().GetInt(keys::FeedbackGiven, 0), 1);
}

// ---- the data reset ------------------------------------------------------------------------------

class DataResetTest : public ::testing::Test {
 protected:
  // Seeds the store, then walks to the data panel through the help panel, so each test begins with
  // the panel open and nothing asked. FeedbackGiven is 1 because four runs with an unset flag
  // would bring up the feedback prompt.
  DataResetTest()
      : menu({.before = [](eng::PrefStore& prefs) {
          prefs.SetInt(keys::Coins, 700);
          prefs.SetInt(keys::MuteAudio, 1);
          prefs.SetInt(keys::GameNumber, 4);
          prefs.SetInt(keys::FeedbackGiven, 1);
          prefs.SetString(keys::PlayerId, "483920");
        }}) {
    menu.Start();
    menu.Press("How to play");
    menu.Press("Your data");
  }

  // Checks a sample of the seeded keys, and that no quit was requested, since a completed reset
  // also ends the game. GameNumber and FeedbackGiven are not looked at here.
  bool NothingErased() {
    eng::PrefStore& prefs = menu.game.prefs();
    return prefs.GetInt(keys::Coins, 0) == 700 && prefs.HasKey(keys::MuteAudio) && prefs.HasKey(keys::PlayerId) &&
           !menu.game.host().quitRequested();
  }

  MenuHarness menu;
};

TEST_F(DataResetTest, TheConfirmedResetRemovesTheMuteSettingAndTheBalanceAndQuits) {
  ASSERT_NE(DataPanel(menu), nullptr);
  EXPECT_EQ(menu.world().Find("/MainMenuCanvas/HelpPanel"), nullptr) << "the help panel should give way";
  menu.Press("Erase my data");
  EXPECT_TRUE(NothingErased()) << "the first press alone erased";
  menu.Press("Yes, erase it all");
  eng::PrefStore& prefs = menu.game.prefs();
  EXPECT_FALSE(prefs.HasKey(keys::MuteAudio));
  EXPECT_FALSE(prefs.HasKey(keys::Coins));
  EXPECT_FALSE(prefs.HasKey(keys::PlayerId));
  EXPECT_FALSE(prefs.HasKey(keys::GameNumber));
  // The player reads that it is done before the window goes; whatever the menu stores meanwhile
  // (its play-time counter, a late tap) goes with the rest.
  ASSERT_NE(DataPanel(menu), nullptr);
  // The panel stays up after the erase because it carries the closing message; its two erase
  // buttons must be gone by then.
  EXPECT_EQ(DataPanel(menu)->GetComponent<DataResetPanel>()->body->text, DataResetPanel::kErased);
  EXPECT_FALSE(menu.game.host().quitRequested());
  EXPECT_EQ(menu.FindButton("Erase my data"), nullptr);
  EXPECT_EQ(menu.FindButton("Yes, erase it all"), nullptr);
  // Plays the part of a late write between the erase and the close. These 12 coins must be gone at
  // the end, so clearing the store once, at the confirming press, is not enough.
  prefs.SetInt(keys::Coins, 12);
  // The extra tenth of a second carries the clock past the delay, so the check does not hang on
  // the exact closing frame.
  menu.game.StepSeconds(AskForFeedback::kCloseAfterSeconds + 0.1);
  EXPECT_TRUE(menu.game.host().quitRequested());
  EXPECT_FALSE(prefs.HasKey(keys::Coins));
}

// Leaves the question in two ways, by the refusing button and by Back, and neither may erase
// anything or leave the question standing for the next visit.
TEST_F(DataResetTest, WithoutTheConfirmingPressNothingIsErased) {
  menu.Press("Erase my data");
  EXPECT_NE(menu.FindButton("Yes, erase it all"), nullptr);
  menu.Press("Keep my data");
  EXPECT_EQ(menu.FindButton("Yes, erase it all"), nullptr);
  menu.Press("Erase my data");
  menu.menu().Back();  // closes the panel mid-question
  menu.game.StepFrames(2);
  EXPECT_EQ(DataPanel(menu), nullptr);
  EXPECT_TRUE(NothingErased());

  // Opened again it asks from the start: its confirming control is not there to press.
  menu.Press("How to play");
  menu.Press("Your data");
  EXPECT_EQ(menu.FindButton("Yes, erase it all"), nullptr);
  // Calls the handler directly, without its button. The panel itself must refuse a confirmation
  // that no question came before; hiding the button is not the only guard.
  DataPanel(menu)->GetComponent<DataResetPanel>()->Confirm();
  EXPECT_TRUE(NothingErased());
}

// ---- what a player sees ---------------------------------------------------------------------------

// Every label and button shown under root reads on a phone at arm's length.
void ExpectReadable(eng::Object& root, const std::string& screen) {
  int labels = 0;
  eng::WalkObjects(root, [&](eng::Object& o) {
    // Faded-out objects are not judged, so call this once a panel has had time to appear.
    if (eng::CanvasGroup::GroupAlpha(o) < 0.01f) return;
    auto* box = o.GetComponent<eng::RectTransform>();
    if (!box) return;
    if (auto* text = o.GetComponent<eng::Text>(); text && text->color.a > 0 && !text->text.empty()) {
      ++labels;
      // Size as it lands on the screen, not as authored: a font size of 24 at a scale of 1.5 gives
      // 36. The limit sits just under 36 to allow for float rounding, as 119.99 does for a button
      // height of 120.
      EXPECT_GE(static_cast<float>(text->fontSize) * box->ScreenScale().y, 35.99f) << screen << ": " << o.Path();
    }
    if (o.GetComponent<eng::Button>()) {
      EXPECT_GE(box->ScreenRect().height, 119.99f) << screen << ": " << o.Path();
    }
  });
  // Without a minimum, a root whose labels were all hidden or empty would pass with nothing
  // checked.
  EXPECT_GE(labels, 3) << screen;
}

TEST(FeedbackLookTest, ThePromptTheDataPanelAndTheAdvertReadAtArmsLength) {
  MenuHarness menu(Stored(0, 1));
  menu.Start();
  menu.game.StepSeconds(0.5);
  ExpectReadable(*Prompt(menu), "feedback prompt");
  menu.Press("Close");
  menu.Press("How to play");
  menu.Press("Your data");
  menu.game.StepSeconds(0.5);
  ExpectReadable(*DataPanel(menu), "data panel");
  menu.Press("Erase my data");
  ExpectReadable(*DataPanel(menu), "data panel, confirming");
  menu.menu().Back();

  // The advert needs this long to become ready, so the wait comes before the press on "Free
  // coins".
  menu.game.StepSeconds(eng::HouseAdClient::kReadySeconds);
  menu.Press("Free coins");
  menu.game.StepSeconds(1);
  eng::Object* advert = menu.world().Find("/OvraAdsService/HouseAdCanvas");
  ASSERT_NE(advert, nullptr);
  ExpectReadable(*advert, "advert");
}

}  // namespace
