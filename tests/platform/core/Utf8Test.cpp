// Text from outside (a stored value edited by hand, a date in a legacy encoding, a script line) made
// safe to write out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/AppInfo.h"
#include "platform/core/Json.h"
#include "platform/core/Utf8.h"

namespace eng {
namespace {

struct Utf8Case {
  const char* name;
  std::string text;
  std::string valid;  // as ToValidUtf8 gives it
};
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class ToValidUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(ToValidUtf8Test, ReplacesEachBadByteAndKeepsEverythingElse) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(ToValidUtf8(c.text), c.valid);
  EXPECT_TRUE(IsValidUtf8(ToValidUtf8(c.text)));
  EXPECT_EQ(IsValidUtf8(c.text), c.text == c.valid);
}

INSTANTIATE_TEST_SUITE_P(
    Utf8, ToValidUtf8Test,
    ::testing::Values(Utf8Case{"Plain", "123456", "123456"}, Utf8Case{"Accents", "ünïcödé ✓", "ünïcödé ✓"},
                      Utf8Case{"FlippedByte", "12\xB4" "456", "12\xEF\xBF\xBD" "456"},
                      // December in EUC-JP: the month sign is two bytes that are no UTF-8.
                      Utf8Case{"EucJp", "12\xB7\xEE", "12\xEF\xBF\xBD\xEF\xBF\xBD"},
                      Utf8Case{"CutSequence", "ok\xE2\x9C", "ok\xEF\xBF\xBD\xEF\xBF\xBD"},
                      Utf8Case{"Overlong", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const testing::TestParamInfo<Utf8Case>& test) { return std::string(test.param.name); });

struct Stamp {
  std::string playerID;
  std::string timeStamp;
};
void to_json(OrderedJson& j, const Stamp& s) { j = OrderedJson{{"playerID", s.playerID}, {"timeStamp", s.timeStamp}}; }

TEST(Utf8Test, ARecordWithBadBytesIsStillWrittenWithReplacementCharacters) {
  std::string text;
  ASSERT_NO_THROW(text = JsonText(Stamp{"12\xB4" "456", "12\xB7\xEE"}));
  EXPECT_EQ(text, "{\"playerID\":\"12\xEF\xBF\xBD" "456\",\"timeStamp\":\"12\xEF\xBF\xBD\xEF\xBF\xBD\"}");
  EXPECT_EQ(OrderedJson::parse(text)["playerID"], "12\xEF\xBF\xBD" "456");
}

TEST(Utf8Test, PrintableEscapesControlsAndBadBytesAndCutsLongText) {
  EXPECT_EQ(Printable("wait"), "wait");
  EXPECT_EQ(Printable("\x1B[2Jboom\a"), "\\x1B[2Jboom\\x07");
  EXPECT_EQ(Printable("caf\xE9"), "caf\\xE9");
  EXPECT_EQ(Printable("ünï"), "ünï");
  EXPECT_EQ(Printable("\xEF\xBB\xBFwait \xE2\x80\xAE" "evil"), "\\uFEFFwait \\u202Eevil");
  EXPECT_EQ(Printable(std::string(100000, 'x'), 10), std::string(10, 'x') + "...");
}

// The date stamp in a locale with a legacy encoding: EUC-JP writes the month sign as bytes that are
// not UTF-8. The locale is built for the test, so it does not depend on what the machine has.
TEST(Utf8Test, TheTimeStampIsUtf8InALocaleWithALegacyEncoding) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("newsproof-locale-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string build = "localedef -f EUC-JP -i ja_JP " + (dir / "ja_JP.eucJP").string() + " >/dev/null 2>&1";
  if (std::system(build.c_str()) != 0) {
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "localedef cannot build ja_JP.eucJP here (Debian package \"locales\")";
  }
  const char* oldAll = std::getenv("LC_ALL");
  const std::string keptAll = oldAll ? oldAll : "";
  ::setenv("LOCPATH", dir.c_str(), 1);
  ::setenv("LC_ALL", "ja_JP.eucJP", 1);
  const std::string stamp = LocalDateTimeText();
  if (oldAll) {
    ::setenv("LC_ALL", keptAll.c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
  ::unsetenv("LOCPATH");
  std::filesystem::remove_all(dir);

  EXPECT_TRUE(IsValidUtf8(stamp)) << stamp;
  EXPECT_NE(stamp.find("\xE6\x9C\x88"), std::string::npos) << "the month sign, in UTF-8: " << stamp;
}

}  // namespace
}  // namespace eng
