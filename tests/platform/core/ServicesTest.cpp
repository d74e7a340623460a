/*
 * Checks small services one by one: random draws, the log, JSON text, version and time stamp, and
 * the opening of web addresses. The tests pass no data to each other, but the log is used through
 * static calls, so its file and stderr setting are shared state, while a capture records lines for
 * the test that holds it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/app/AppHost.h"
#include "platform/app/AppInfo.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace eng {
namespace {

TEST(RandomTest, IntegerRangeNeverDrawsTheUpperBoundAndCoversTheRest) {
  Random random(7);
  std::set<int> seen;
  // 2000 draws over 8 values make a missed value all but impossible, and the fixed seed makes the
  // outcome repeatable.
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(1, 9);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 9);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 8u);
  EXPECT_EQ(random.Range(4, 4), 4);
}

TEST(RandomTest, FloatRangeReachesBothEnds) {
  // Random draws would hardly ever hit an end, so the first and last steps are mapped directly.
  // The comparison is exact: rounding must not move either end.
  EXPECT_EQ(Random::FromStep(0, -2.5f, 7.0f), -2.5f);
  EXPECT_EQ(Random::FromStep(Random::kFloatSteps, -2.5f, 7.0f), 7.0f);
  Random random(3);
  for (int i = 0; i < 1000; ++i) {
    const float v = random.Range(0.5f, 1.5f);
    ASSERT_GE(v, 0.5f);
    ASSERT_LE(v, 1.5f);
  }
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(LogTest, WritesLevelThenTheExactTextToTheFileAndCaptures) {
  const auto file = std::filesystem::temp_directory_path() / "newsproof-log-test.log";
  // A file left by an earlier run could put old lines ahead of the three read back below.
  std::filesystem::remove(file);
  Log::SetStderrEnabled(false);
  ASSERT_TRUE(Log::OpenFile(file));
  Log::Capture capture;
  Log::Info("Generated playerID: 012345");
  // Braces and a percent sign would be altered if the text were treated as a format string.
  Log::Warning("{\"braces\":\"stay\"} 100%");
  Log::Error("bad");
  // Closed before reading, so that no line is still held in a buffer.
  Log::CloseFile();
  std::ifstream in(file);
  std::string l1, l2, l3;
  std::getline(in, l1);
  std::getline(in, l2);
  std::getline(in, l3);
  EXPECT_EQ(l1, "[info] Generated playerID: 012345");
  EXPECT_EQ(l2, "[warning] {\"braces\":\"stay\"} 100%");
  EXPECT_EQ(l3, "[error] bad");
  ASSERT_EQ(capture.lines().size(), 3u);
  EXPECT_EQ(capture.lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(capture.Count("bad"), 1);
  EXPECT_TRUE(capture.Contains("playerID"));
}

TEST(LogTest, UnwritableFileIsReportedNotFatal) {
  // A regular file cannot contain another, so opening a path below it fails whatever the user's
  // permissions.
  const auto blocker = std::filesystem::temp_directory_path() / "newsproof-log-blocker";
  { std::ofstream(blocker) << "a file where a folder should be"; }
  EXPECT_FALSE(Log::OpenFile(blocker / "game.log"));
  Log::Info("still fine");
  std::filesystem::remove(blocker);
}

struct Entry {
  std::string name;
  float limit;
};
// JsonFloat keeps the short form: 0.1f widened to double would print as 0.10000000149011612. It
// also writes 6 as 6.0.
void to_json(OrderedJson& j, const Entry& e) { j = OrderedJson{{"name", e.name}, {"limit", JsonFloat(e.limit)}}; }
struct Record {
  std::string zulu;
  int alpha;
  bool flag;
  std::vector<Entry> items;
};
void to_json(OrderedJson& j, const Record& r) {
  j = OrderedJson{{"zulu", r.zulu}, {"alpha", r.alpha}, {"flag", r.flag}, {"items", r.items}};
}

TEST(JsonTest, RecordIsCompactInDeclarationOrderWithStandardEscaping) {
  // zulu comes before alpha in the expected text, which tells declaration order from alphabetical
  // order.
  Record r{"quote \" and \\ and\nline", 3, true, {{"Shredder", 0.1f}, {"Biases", 6}}};
  EXPECT_EQ(JsonText(r),
            R"({"zulu":"quote \" and \\ and\nline","alpha":3,"flag":true,"items":[{"name":"Shredder","limit":0.1},{"name":"Biases","limit":6.0}]})");
  EXPECT_EQ(JsonText(Record{"", 0, false, {}}), R"({"zulu":"","alpha":0,"flag":false,"items":[]})");
}

TEST(AppInfoTest, VersionAndTimeStampAreFilled) {
  EXPECT_EQ(AppVersion(), NEWSPROOF_VERSION);
  // The value depends on the clock and locale, so only its separators are checked.
  const std::string stamp = LocalDateTimeText();
  EXPECT_NE(stamp.find(' '), std::string::npos);
  EXPECT_NE(stamp.find(':'), std::string::npos);
}

TEST(AppHostTest, OpensOnlyWebAddresses) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {{"https://example.org/terms", true}, {"http://example.org", true},
                        {"HTTPS://EXAMPLE.ORG", true},       {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},      {"https://", false},
                        {"https:///path", false},            {"https://exa mple.org", false},
                        {"", false}};
  for (const Case& c : cases) {
    // A new host for each case, so openedUrls counts that case alone. The scheme is matched in
    // either letter case, and an address with no host or with a space in it is refused.
    AppHost host;
    Log::Capture log;
    EXPECT_EQ(host.OpenURL(c.url), c.opened) << c.url;
    EXPECT_EQ(host.openedUrls().size(), c.opened ? 1u : 0u) << c.url;
    EXPECT_EQ(log.Contains("Refused to open"), !c.opened) << c.url;
  }
}

}  // namespace
}  // namespace eng
