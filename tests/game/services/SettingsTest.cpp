// The deployment settings: every field checked, every problem named, safe defaults otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/app/Content.h"
#include "platform/core/Log.h"
#include "services/GPGSIds.h"
#include "services/Settings.h"

namespace {

// Error lines go to the captures only.
const bool kQuiet = [] {
  // Runs while this file's globals are initialised, before the test bodies; the lambda returns a
  // value only so that a namespace constant can carry the call.
  eng::Log::SetStderrEnabled(false);
  return true;
}();

// A complete, valid file; each case below breaks one part of it.
const char* kValid = R"({
  "termsOfServiceUrl": "https://example.org/terms",
  "feedbackFormUrl": "https://example.org/form?entry.7=",
  "ads": {"gameId": "1234567", "testMode": false},
  "gameService": {
    "ids": {
      "achievement_the_avenger": "ID01", "achievement_fashion_collector": "ID02", "achievement_champion": "ID03",
      "achievement_time_traveler": "ID04", "achievement_goldfinger": "ID05", "achievement_never_give_up": "ID06",
      "achievement_thanks_for_your_support": "ID07", "achievement_the_rich": "ID08",
      "achievement_the_locksmith": "ID09", "leaderboard_world_ranking": "ID10"
    },
    "achievementSteps": {
      "achievement_the_avenger": 100, "achievement_time_traveler": 25, "achievement_never_give_up": 50,
      "achievement_thanks_for_your_support": 10, "achievement_the_locksmith": 25
    }
  }
})";

// Changes the first match only, so `from` must be specific: achievement_the_avenger stands in
// kValid under both ids and achievementSteps, and adding ": 100" picks the step total. When `from`
// is not found the expectation fails and the text comes back unchanged, so a case that no longer
// breaks anything is noticed. The text is taken by value, which leaves kValid whole for the next
// case.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(SettingsTest, AValidFileGivesEveryValueAndNoError) {
  // Has to exist before Parse runs, or the lines logged there would be missed.
  eng::Log::Capture log;
  const Settings s = Settings::Parse(kValid, "settings.json");
  EXPECT_TRUE(s.errors.empty());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(s.termsOfServiceUrl, "https://example.org/terms");
  EXPECT_EQ(s.feedbackFormUrl, "https://example.org/form?entry.7=");
  EXPECT_EQ(s.adGameId, "1234567");
  EXPECT_FALSE(s.adTestMode);
  EXPECT_EQ(s.GameServiceId(GPGSNames::achievement_the_rich), "ID08");
  EXPECT_EQ(s.GameServiceId(GPGSNames::leaderboard_world_ranking), "ID10");
  EXPECT_EQ(s.AchievementSteps(GPGSNames::achievement_never_give_up), 50);
  // The champion has an identifier but no entry under achievementSteps. That is allowed: it reads
  // as 0 and adds no error.
  EXPECT_EQ(s.AchievementSteps(GPGSNames::achievement_champion), 0);
}

// One broken settings file with what must be reported and what must be left in its place. The text
// may hold one problem only, because the test demands exactly one error.
struct BadCase {
  // Also becomes the end of the test's name, so GoogleTest needs it unique and made of letters,
  // digits and underscores.
  const char* name;
  std::string text;
  // A part of the message is enough: the two cases whose text is not a usable object look for
  // wording such as "not valid JSON", as there is no field to name.
  std::string field;  // the error line names it
  // Looks at the value left after the error; a std::function, so cases can share kTermsOff or
  // bring a lambda of their own.
  std::function<void(const Settings&)> check;
};

// GoogleTest finds this through the namespace of BadCase and prints the short name for a parameter
// instead of the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class SettingsErrorTest : public testing::TestWithParam<BadCase> {};

// The same message must reach both the returned errors and the log, once each. A single bad field
// may therefore not set off further errors for the valid fields around it.
TEST_P(SettingsErrorTest, NamesTheFileAndTheFieldAndFallsBackToTheSafeDefault) {
  const BadCase& c = GetParam();
  eng::Log::Capture log;
  const Settings s = Settings::Parse(c.text, "content/settings.json");
  // Stops the test here unless there is exactly one error, since errors[0] is read below; the
  // message itself checks for an empty list first.
  ASSERT_EQ(s.errors.size(), 1u) << (s.errors.empty() ? "" : s.errors[0]);
  EXPECT_TRUE(s.errors[0].starts_with("content/settings.json: ")) << s.errors[0];
  EXPECT_NE(s.errors[0].find(c.field), std::string::npos) << s.errors[0];
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
  EXPECT_EQ(log.lines()[0].text, s.errors[0]);
  c.check(s);
}

// A refused address becomes empty and never keeps the refused text. The cases where the whole file
// is unusable check this too.
const auto kTermsOff = [](const Settings& s) { EXPECT_EQ(s.termsOfServiceUrl, ""); };

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsErrorTest,
    testing::Values(
        BadCase{"TermsNotAWebAddress", Replace(kValid, "https://example.org/terms", "ftp://example.org/terms"),
                "termsOfServiceUrl", kTermsOff},
        BadCase{"TermsAScript", Replace(kValid, "https://example.org/terms", "javascript:alert(1)"),
                "termsOfServiceUrl", kTermsOff},
        BadCase{"TermsAFile", Replace(kValid, "https://example.org/terms", "file:///etc/passwd"), "termsOfServiceUrl",
                kTermsOff},
        BadCase{"TermsWithASpace", Replace(kValid, "https://example.org/terms", "https://example.org/a b"),
                "termsOfServiceUrl", kTermsOff},
        BadCase{"TermsANumber", Replace(kValid, "\"https://example.org/terms\"", "42"), "termsOfServiceUrl", kTermsOff},
        BadCase{"TermsMissing", Replace(kValid, "\"termsOfServiceUrl\": \"https://example.org/terms\",", ""),
                "termsOfServiceUrl", kTermsOff},
        BadCase{"FeedbackNotAWebAddress", Replace(kValid, "https://example.org/form?entry.7=", "mailto:x@example.org"),
                "feedbackFormUrl", [](const Settings& s) { EXPECT_EQ(s.feedbackFormUrl, ""); }},
        BadCase{"AdGameIdNotDigits", Replace(kValid, "1234567", "12ab"), "ads.gameId",
                [](const Settings& s) { EXPECT_EQ(s.adGameId, ""); }},
        BadCase{"TestModeNotABool", Replace(kValid, "\"testMode\": false", "\"testMode\": \"no\""), "ads.testMode",
                [](const Settings& s) { EXPECT_FALSE(s.adTestMode); }},
        BadCase{"AnIdMissing", Replace(kValid, "\"achievement_the_rich\": \"ID08\",", ""),
                "gameService.ids.achievement_the_rich",
                [](const Settings& s) {
                  // Without an identifier the lookup gives back the achievement's own name, while
                  // its neighbours keep theirs: the champion is still ID03.
                  EXPECT_EQ(s.GameServiceId(GPGSNames::achievement_the_rich), "achievement_the_rich");
                  EXPECT_EQ(s.GameServiceId(GPGSNames::achievement_champion), "ID03");
                }},
        BadCase{"AnIdEmpty", Replace(kValid, "\"ID03\"", "\"\""), "gameService.ids.achievement_champion",
                [](const Settings& s) {
                  // An empty identifier is an error and gets the same fallback as a missing one,
                  // so the lookup does not return an empty string.
                  EXPECT_EQ(s.GameServiceId(GPGSNames::achievement_champion), "achievement_champion");
                }},
        BadCase{"AStepTotalNotPositive",
                Replace(kValid, "\"achievement_the_avenger\": 100", "\"achievement_the_avenger\": 0"),
                "gameService.achievementSteps.achievement_the_avenger",
                [](const Settings& s) { EXPECT_EQ(s.AchievementSteps(GPGSNames::achievement_the_avenger), 0); }},
        BadCase{"AccountNameNotAText",
                Replace(kValid, "\"achievementSteps\": {", "\"accountName\": 7, \"achievementSteps\": {"),
                "gameService.accountName", [](const Settings& s) { EXPECT_EQ(s.gameServiceAccountName, ""); }},
        BadCase{"OfflineNotABool",
                Replace(kValid, "\"achievementSteps\": {", "\"offline\": \"yes\", \"achievementSteps\": {"),
                "gameService.offline", [](const Settings& s) { EXPECT_FALSE(s.gameServiceOffline); }},
        BadCase{"NotJson", "{\"termsOfServiceUrl\": ", "not valid JSON",
                [](const Settings& s) {
                  // With no object to read, every field checked here has its default.
                  kTermsOff(s);
                  EXPECT_FALSE(s.adTestMode);
                }},
        BadCase{"NotAnObject", "[1, 2]", "one JSON object", kTermsOff}),
    [](const testing::TestParamInfo<BadCase>& test) { return std::string(test.param.name); });

// Both parses run under one capture, so the last check covers them together: giving the two fields
// raises no unknown-setting warning, and leaving them out is not reported either.
TEST(SettingsTest, TheOptionalAccountNameAndOfflineSwitchAreReadWhenGiven) {
  eng::Log::Capture log;
  const Settings given = Settings::Parse(
      Replace(kValid, "\"achievementSteps\": {", "\"accountName\": \"Ada\", \"offline\": true, \"achievementSteps\": {"),
      "settings.json");
  EXPECT_TRUE(given.errors.empty());
  EXPECT_EQ(given.gameServiceAccountName, "Ada");
  EXPECT_TRUE(given.gameServiceOffline);
  const Settings absent = Settings::Parse(kValid, "settings.json");
  EXPECT_EQ(absent.gameServiceAccountName, "");
  EXPECT_FALSE(absent.gameServiceOffline);
  EXPECT_TRUE(log.lines().empty());
}

// GPGSIds is written from the settings when the build is configured; a build made before the file
// changed would report under identifiers the service does not know.
TEST(SettingsTest, TheBuildsGPGSIdsAreTheShippedFilesIdentifiers) {
  const Settings s = Settings::LoadFile(eng::ContentDir() / "settings.json");
  // Each entry pairs a name with the identifier compiled in for it, so one stale entry fails with
  // its name in the message.
  for (const GPGSNames::Entry& a : GPGSNames::kAchievements) EXPECT_EQ(s.GameServiceId(a.name), a.id) << a.name;
  EXPECT_EQ(s.GameServiceId(GPGSNames::leaderboard_world_ranking), GPGSIds::leaderboard_world_ranking);
  // As a missing identifier falls back to the name, names on both sides would also compare equal
  // above. This makes sure that the champion was given an identifier of its own.
  EXPECT_NE(GPGSIds::achievement_champion, GPGSNames::achievement_champion);
}

// One unknown field is put at the top level and one inside ads; the nested one must be reported by
// its dotted path, ads.extra.
TEST(SettingsTest, UnknownFieldsAreWarnedAboutAndIgnored) {
  eng::Log::Capture log;
  const Settings s =
      Settings::Parse(Replace(kValid, "\"ads\": {", "\"colour\": \"red\", \"ads\": {\"extra\": 1, "), "settings.json");
  // Unknown fields are logged but stay out of errors, so a file that has them still counts as
  // valid.
  EXPECT_TRUE(s.errors.empty());
  EXPECT_EQ(log.Count("settings.json: colour is not a known setting; ignored"), 1);
  EXPECT_EQ(log.Count("settings.json: ads.extra is not a known setting; ignored"), 1);
  EXPECT_EQ(s.adGameId, "1234567");
}

TEST(SettingsTest, AMissingFileIsNamedAndEverythingKeepsItsDefault) {
  eng::Log::Capture log;
  // The folder is never created here, so the file cannot be opened, and the error must give the
  // full path rather than the file name alone.
  const auto missing = std::filesystem::temp_directory_path() / "newsproof-no-such-folder" / "settings.json";
  const Settings s = Settings::LoadFile(missing);
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_TRUE(s.errors[0].starts_with(missing.string() + ": cannot be read")) << s.errors[0];
  EXPECT_EQ(s.termsOfServiceUrl, "");
  EXPECT_EQ(s.adGameId, "");
  EXPECT_FALSE(s.adTestMode);
}

TEST(SettingsTest, TheShippedFileIsValidAndHoldsNoRealIdentifiers) {
  eng::Log::Capture log;
  const Settings s = Settings::LoadFile(eng::ContentDir() / "settings.json");
  EXPECT_TRUE(s.errors.empty()) << (s.errors.empty() ? "" : s.errors[0]);
  // The slash after the host is part of the prefix, so a longer host name that merely begins the
  // same way does not pass.
  EXPECT_TRUE(s.termsOfServiceUrl.starts_with("https://example.org/"));
  EXPECT_TRUE(s.feedbackFormUrl.starts_with("https://example.org/"));
  EXPECT_FALSE(s.adTestMode);
  // Nine achievements and one leaderboard; a field added to or dropped from the shipped ids
  // changes this count.
  EXPECT_EQ(s.gameServiceIds.size(), 10u);
}

// Off by the file itself, not by a default standing in for a missing or broken switch; a test build
// that wants the "Test advert" tag turns the switch on.
TEST(SettingsTest, TheShippedFileTurnsTheAdvertsTestModeOff) {
  const std::filesystem::path file = eng::ContentDir() / Settings::kFileName;
  std::ifstream in(file);
  ASSERT_TRUE(in) << file;
  // The false turns exceptions off: broken JSON gives a discarded value, which the next line
  // reports as a failure with the file's path.
  const nlohmann::json shipped = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(shipped.is_discarded()) << file;
  // Must come before the lookup below, because operator[] on a const JSON object requires the key
  // to exist.
  ASSERT_TRUE(shipped.contains("ads") && shipped["ads"].contains("testMode")) << "the switch is kept in " << file;
  // Compared as JSON, so only a real boolean false passes; the text "false" or the number 0 would
  // not.
  EXPECT_EQ(shipped["ads"]["testMode"], false);
  EXPECT_FALSE(Settings::LoadFile(file).adTestMode);
}

}  // namespace
