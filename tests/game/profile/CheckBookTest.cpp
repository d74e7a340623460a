// The headline checks in the store, across restarts: answers kept as they are given, a check counted
// only once finished, the order of forms drawn once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "game/support/StoreFixture.h"
#include "platform/core/Log.h"
#include "profile/CheckBook.h"
#include "profile/PrefKeys.h"

namespace {

// Writes checks through CheckBook into the fixture's preference store, then asks newly built books
// what they read back. Next, SaveAnswers and Finish are each called on a temporary book, so
// progress has to travel through the store and not through an object. The first two tests put a
// Restart between writing and reading. Times are passed in as numbers counted from kNow, so no
// result hangs on the real clock.
constexpr int64_t kNow = 1'800'000'000;

class CheckBookTest : public store_test::StoreFixture {
 protected:
  // Seeds a new generator on each call, so a repeated result under another seed must come from the
  // store and not from the draw.
  CheckProgress Next(uint32_t seed, int64_t now) {
    eng::Random random(seed);
    return CheckBook(prefs()).Next(forms_, random, now);
  }

  // Forms that fail to load make value() throw, which fails the test before its body runs.
  const CheckForms forms_ = LoadCheckForms().value();
};

TEST_F(CheckBookTest, AnswersGivenSurviveARestartAndTheCheckGoesOnWhereItStopped) {
  CheckProgress check = Next(1, kNow);
  EXPECT_EQ(check.number, 1);
  ASSERT_EQ(check.order.size(), 16u);
  check.answers.push_back({"A01", "old_news", true, true, 2.5});
  // The two flags are whether the post is real and whether the player called it real. A02 is false
  // but was called real, so Right() is false for it further down.
  check.answers.push_back({"A02", "old_news", false, true, 4.0});
  CheckBook(prefs()).SaveAnswers(check);
  Restart();

  CheckBook book(prefs());
  EXPECT_EQ(book.ChecksTaken(), 0) << "an unfinished check is not counted";
  EXPECT_TRUE(book.Finished().empty());
  // Another seed and a start 60 seconds later: a check begun anew would show a different start
  // time and very likely another order.
  const CheckProgress resumed = Next(2, kNow + 60);
  EXPECT_EQ(resumed.number, 1);
  EXPECT_EQ(resumed.form, check.form);
  EXPECT_EQ(resumed.order, check.order) << "the posts come in the order drawn at the start";
  EXPECT_EQ(resumed.startedAt, IsoTime(kNow));
  ASSERT_EQ(resumed.answers.size(), 2u);
  EXPECT_EQ(resumed.answers[1].item, "A02");
  EXPECT_FALSE(resumed.answers[1].Right());
  EXPECT_DOUBLE_EQ(resumed.answers[1].seconds, 4.0);
}

TEST_F(CheckBookTest, AFinishedCheckIsCountedWithItsTimeAndTheNextTakesTheOtherForm) {
  CheckProgress first = Next(7, kNow);
  first.answers.push_back({"B01", "old_news", true, true, 1});
  CheckBook(prefs()).Finish(first, kNow + 90);
  Restart();

  CheckBook book(prefs());
  EXPECT_EQ(book.ChecksTaken(), 1);
  // The time kept is that of finishing, 90 seconds after the start.
  EXPECT_EQ(book.LastCheckAt(), kNow + 90);
  ASSERT_EQ(book.Finished().size(), 1u);
  EXPECT_EQ(book.Finished()[0].answers.size(), 1u);
  EXPECT_FALSE(book.Unfinished());
  // Whatever is drawn now, the order of forms was drawn once: the second check takes the other form.
  const std::string order = prefs().GetString(keys::CheckFormOrder);
  for (uint32_t seed = 0; seed < 8; ++seed) {
    const CheckProgress second = Next(seed, kNow + 100);
    EXPECT_EQ(second.number, 2);
    EXPECT_NE(second.form, first.form);
  }
  EXPECT_EQ(prefs().GetString(keys::CheckFormOrder), order);
}

TEST_F(CheckBookTest, EachCheckShowsEveryPostOfItsFormOnceInADrawnOrder) {
  std::set<std::vector<std::string>> orders;
  for (uint32_t seed = 0; seed < 6; ++seed) {
    // No answers are saved between these calls, so each seed draws its own order.
    const CheckProgress check = Next(seed, kNow);
    std::vector<std::string> ids;
    for (const CheckItem& item : forms_.forms.at(check.form)) ids.push_back(item.id);
    // Both lists are sorted before comparing, which leaves the order out but still catches a
    // missing or doubled post.
    std::vector<std::string> sorted = check.order;
    std::sort(sorted.begin(), sorted.end());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(sorted, ids);
    orders.insert(check.order);
  }
  EXPECT_GT(orders.size(), 3u) << "the order is drawn, not fixed";
}

TEST_F(CheckBookTest, AStoredCheckChangedFromOutsideIsLeftAsItIsAndNotCounted) {
  // The count says one check was taken, but its record holds a number where the form's name
  // belongs.
  prefs().SetInt(keys::ChecksTaken, 1);
  prefs().SetString(keys::Check(1), "{\"form\": 7}");
  // Capturing starts before the read, since the complaint is logged while the record is being
  // read.
  eng::Log::Capture capture;
  EXPECT_TRUE(CheckBook(prefs()).Finished().empty());
  ASSERT_FALSE(capture.lines().empty());
  EXPECT_NE(capture.lines().back().text.find("cannot be read"), std::string::npos);
  EXPECT_EQ(prefs().GetString(keys::Check(1)), "{\"form\": 7}");
  // A stored count above the number of checks on offer is cut down to that number.
  prefs().SetInt(keys::ChecksTaken, 99);
  EXPECT_EQ(CheckBook(prefs()).ChecksTaken(), kChecksOffered);
}

}  // namespace
