// The headline check in the menu: offered where the tip stands, put off by one tap, taken post by
// post with every answer kept, and answered with what was missed and, later, what changed.
#include <gtest/gtest.h>

#include "game/menu/MenuHarness.h"
#include "menu/HeadlineCheck.h"
#include "platform/ui/Text.h"
#include "profile/CheckBook.h"
#include "profile/ClassMembership.h"
#include "support/clients/RecordingClassClient.h"
#include "profile/PrefKeys.h"

namespace {

using menu_test::MenuHarness;

// The helpers are static and take the harness as an argument because the tests build their own:
// some need special options, and some build more than one in a single test.
class HeadlineCheckTest : public testing::Test {
 protected:
  // The put-off state is static and outlives a harness, so without this a "Not now" in one test
  // would hide the offer in the next one run by the same process.
  void SetUp() override { HeadlineCheck::ForgetPutOff(); }
  void TearDown() override { HeadlineCheck::ForgetPutOff(); }

  // Looks the controller up again on each call rather than keeping it, because loading the menu
  // builds the scene anew and a reference from an earlier visit would point into the old one.
  static HeadlineCheck& Check(MenuHarness& menu) {
    HeadlineCheck* check =
        menu.world().FindComponent<HeadlineCheck>("/MainMenuCanvas/HeadlineCheckController");
    EXPECT_NE(check, nullptr);
    return *check;
  }
  static bool Shown(MenuHarness& menu, const std::string& path) { return menu.world().Find(path) != nullptr; }
  // Answers every post left the way `right` says: true answers right, false wrong.
  static void AnswerAll(MenuHarness& menu, const std::function<bool(const CheckItem&)>& right) {
    // Keeps answering until the page is no longer kPost, so it also finishes a check that was
    // begun earlier. The ASSERT lines leave this helper only; the calling test goes on after them.
    HeadlineCheck& check = Check(menu);
    const std::optional<CheckForms> forms = LoadCheckForms();
    ASSERT_TRUE(forms);
    while (check.page() == HeadlineCheck::Page::kPost) {
      // The number of answers given is the index of the post now shown: after 5 answers, order[5]
      // is the sixth post.
      const std::string id = check.current()->order[check.current()->answers.size()];
      const CheckItem* item = nullptr;
      for (const CheckItem& i : forms->forms.at(check.current()->form)) {
        if (i.id == id) item = &i;
      }
      ASSERT_NE(item, nullptr);
      // Comparing the two flags turns "answer rightly" into a button. A false post to be answered
      // wrongly gives false == false, so "Real" is pressed; a real post to be answered wrongly
      // gives false == true, so "Fake".
      menu.Press(right(*item) == item->real ? "Real" : "Fake");
      menu.game.StepFrames(2);
    }
  }
};

constexpr const char* kOffer = "/MainMenuCanvas/HomeView/CheckOffer";
constexpr const char* kTip = "/MainMenuCanvas/HomeView/TipCard";

TEST_F(HeadlineCheckTest, ANewPlayerIsOfferedItInsteadOfTheTipAndNotNowPutsItOffUntilTheNextStart) {
  MenuHarness menu;
  menu.Start();
  EXPECT_TRUE(Shown(menu, kOffer));
  EXPECT_FALSE(Shown(menu, kTip));
  EXPECT_NE(menu.FindButton("Play"), nullptr) << "the offer never stands in the way of a run";

  menu.Press("Not now");
  menu.game.StepFrames(1);
  EXPECT_FALSE(Shown(menu, kOffer));
  EXPECT_TRUE(Shown(menu, kTip));
  // The second visit is a newly built scene, so the choice has to survive outside the menu's
  // objects.
  menu.Load(MenuHarness::kMenuScene);
  menu.game.StepFrames(1);
  EXPECT_FALSE(Shown(menu, kOffer)) << "put off for every menu visit of this start";

  HeadlineCheck::ForgetPutOff();  // the game starts again
  menu.Load(MenuHarness::kMenuScene);
  menu.game.StepFrames(1);
  EXPECT_TRUE(Shown(menu, kOffer));
}

TEST_F(HeadlineCheckTest, AFirstCheckTakenPostByPostIsStoredWithEveryAnswerAndListsWhatWasMissed) {
  MenuHarness menu;
  menu.Start();
  menu.Press("Start");
  menu.game.StepFrames(30);
  ASSERT_EQ(Check(menu).page(), HeadlineCheck::Page::kPost);
  // Believing everything: every false post is missed.
  AnswerAll(menu, [](const CheckItem& item) { return item.real; });
  EXPECT_EQ(Check(menu).page(), HeadlineCheck::Page::kMissed);
  EXPECT_EQ(menu.Label("/MainMenuCanvas/HeadlineCheck/Card/Title").text, "8 of 16 right");
  const std::string firstMissed = menu.Label("/MainMenuCanvas/HeadlineCheck/Card/MissedPage/Missed0").text;
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // text begins with "Fake: ".
  EXPECT_EQ(firstMissed.rfind("Fake: ", 0), 0u) << firstMissed;
  EXPECT_FALSE(menu.Label("/MainMenuCanvas/HeadlineCheck/Card/MissedPage/Why0").text.empty());
  EXPECT_NE(menu.FindButton("More"), nullptr) << "eight misses take two pages of four";

  CheckBook book(menu.world().prefs());
  EXPECT_EQ(book.ChecksTaken(), 1);
  ASSERT_EQ(book.Finished().size(), 1u);
  EXPECT_EQ(ScoreCheck(book.Finished()[0].answers).realDetected, 8);
  EXPECT_EQ(ScoreCheck(book.Finished()[0].answers).fakeDetected, 0);
  // The page is already kMissed here, so the extra answer must be dropped and not stored as a
  // seventeenth. The next line reads through a new CheckBook, so it does not depend on what the
  // earlier one may hold.
  Check(menu).Answer(true);  // a late second press of the last answer
  EXPECT_EQ(CheckBook(menu.world().prefs()).Finished()[0].answers.size(), 16u);

  menu.Press("Done");
  menu.game.StepFrames(30);
  EXPECT_FALSE(Shown(menu, kOffer)) << "the next check waits for five runs";
}

TEST_F(HeadlineCheckTest, ACheckClosedHalfWayGoesOnAtTheSamePost) {
  MenuHarness menu;
  menu.Start();
  menu.Press("Start");
  menu.game.StepFrames(30);
  // Which button is pressed does not matter here, only that five answers are stored before the
  // check is closed.
  for (int i = 0; i < 5; ++i) {
    menu.Press("Fake");
    menu.game.StepFrames(2);
  }
  Check(menu).Close();
  menu.Load(MenuHarness::kMenuScene);
  menu.game.StepFrames(1);
  EXPECT_TRUE(Shown(menu, kOffer));
  EXPECT_NE(menu.Label(std::string(kOffer) + "/Body").text.find("5 of 16"), std::string::npos);
  menu.Press("Start");
  menu.game.StepFrames(30);
  // Five answers are kept, so the check resumes at the sixth post and neither repeats the fifth
  // nor starts over.
  EXPECT_EQ(menu.Label("/MainMenuCanvas/HeadlineCheck/Card/Progress").text, "Post 6 of 16");
}

TEST_F(HeadlineCheckTest, TheSecondCheckAfterFiveRunsSaysWhatChanged) {
  // Both cases start by pressing "Real" throughout, 8 of 16 right. The first then gets all 16
  // right. The second presses "Fake" throughout: again 8 right, but now the false posts instead of
  // the real ones, so an equal total must still be told apart as more suspicion.
  const struct {
    const char* name;
    std::function<bool(const CheckItem&)> first, second;
    CheckChange change;
  } cases[] = {
      {"from believing everything to telling them apart", [](const CheckItem& i) { return i.real; },
       [](const CheckItem&) { return true; }, CheckChange::kBetter},
      {"from believing everything to doubting everything", [](const CheckItem& i) { return i.real; },
       [](const CheckItem& i) { return !i.real; }, CheckChange::kMoreSuspicious},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // SetUp runs once for the whole test, so each case clears the put-off state itself and begins
    // like a new start of the game.
    HeadlineCheck::ForgetPutOff();
    MenuHarness menu;
    menu.Start();
    menu.Press("Start");
    menu.game.StepFrames(30);
    AnswerAll(menu, k.first);
    menu.Press("Done");
    // The run counter is written directly instead of playing five runs; the menu loaded next then
    // offers the second check.
    menu.world().prefs().SetInt(keys::PlayedGamesTotal, 5);
    menu.Load(MenuHarness::kMenuScene);
    menu.game.StepFrames(1);
    ASSERT_TRUE(Shown(menu, kOffer));
    menu.Press("Start");
    menu.game.StepFrames(30);
    AnswerAll(menu, k.second);
    EXPECT_EQ(Check(menu).page(), HeadlineCheck::Page::kLearned);
    EXPECT_EQ(menu.Label("/MainMenuCanvas/HeadlineCheck/Card/LearnedPage/Words").text, LearnedWords(k.change));
    const std::vector<StoredCheck> checks = CheckBook(menu.world().prefs()).Finished();
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_NE(checks[0].form, checks[1].form);
  }
}

}  // namespace

namespace {

TEST_F(HeadlineCheckTest, ThePracticePanelStarsTheGamesThatTeachWhatTheLastCheckMissed) {
  MenuHarness menu;  // its scenes: 1 "Shredder" (old news), 2 "DontShare" (shocking headlines)
  menu.Start();
  // Takes a scene index, which is also the number in the practice control's name, and asks whether
  // that control has a star.
  const auto starred = [&](int scene) {
    return Shown(menu, "/MainMenuCanvas/PracticePopUp/Card/Practice" + std::to_string(scene) + "/Suggested");
  };
  menu.Press("Practice");
  menu.game.StepFrames(30);
  EXPECT_FALSE(starred(1) || starred(2)) << "no check taken yet";
  EXPECT_FALSE(Shown(menu, "/MainMenuCanvas/PracticePopUp/Card/SuggestedLegend"));

  menu.Load(MenuHarness::kMenuScene);
  menu.game.StepFrames(1);
  menu.Press("Start");
  menu.game.StepFrames(30);
  // Only the old-news posts are answered wrongly, so only scene 1, which teaches them, may get a
  // star.
  AnswerAll(menu, [](const CheckItem& item) { return item.technique != "old_news"; });
  menu.Press("Done");
  menu.Load(MenuHarness::kMenuScene);
  menu.game.StepFrames(1);
  menu.Press("Practice");
  menu.game.StepFrames(30);
  EXPECT_TRUE(starred(1));
  EXPECT_FALSE(starred(2));
  EXPECT_TRUE(Shown(menu, "/MainMenuCanvas/PracticePopUp/Card/SuggestedLegend"));
}

}  // namespace

// In a class: a check taken is reported to the class with its measures; a class whose teacher has
// switched the check off offers none.
TEST_F(HeadlineCheckTest, InAClassTheCheckIsReportedAndTheClassCanSwitchItOff) {
  // Declared before both harnesses, so it is destroyed after them and the pointer they hold stays
  // valid.
  eng::RecordingClassClient classes;
  {
    // This harness lives in its own block, so the first game is gone before the second is built.
    MenuHarness menu({.before = [](eng::PrefStore& prefs) {
      class_membership::Keep(prefs, {.id = "c1", .name = "7B", .nickname = "Calm Owl", .checkOn = false});
    }});
    menu.client.classClient = &classes;
    menu.Start();
    EXPECT_FALSE(Shown(menu, kOffer));
    EXPECT_TRUE(Shown(menu, kTip));
  }
  MenuHarness menu({.before = [](eng::PrefStore& prefs) {
    class_membership::Keep(prefs, {.id = "c1", .name = "7B", .nickname = "Calm Owl"});
  }});
  // Set before Start, because Start is what builds the menu.
  menu.client.classClient = &classes;
  menu.Start();
  menu.Press("Start");
  menu.game.StepFrames(30);
  AnswerAll(menu, [](const CheckItem& item) { return item.real; });
  ASSERT_EQ(classes.checks.size(), 1u);
  // "Real" was pressed throughout, so the report must carry 8 real posts recognised, no false
  // ones, and 8 right in total.
  const eng::ClassCheckReport& r = classes.checks[0];
  EXPECT_EQ(r.number, 1);
  EXPECT_EQ(r.correct, 8);
  EXPECT_EQ(r.realDetected, 8);
  EXPECT_EQ(r.fakeDetected, 0);
  EXPECT_EQ(r.form, CheckBook(menu.world().prefs()).Finished()[0].form);
  EXPECT_TRUE(class_membership::ParseUtcTime(r.takenAt));
}
