// The headline check's two forms: the shipped ones balanced alike, and a form that is not refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/core/Log.h"
#include "profile/CheckForms.h"

namespace {

// Tries the form loader on good and bad input: the shipped forms must load and match each other in
// balance and headline length, and small files written to a temporary folder must be refused.
// LoadCheckForms reads the shipped forms when given no path. A refusal comes back as an empty
// optional, with the reason in the log, so the second test captures the log around each load.
TEST(CheckFormsTest, TheShippedFormsAreParallel) {
  const std::optional<CheckForms> forms = LoadCheckForms();
  ASSERT_TRUE(forms);
  ASSERT_EQ(forms->forms.size(), 2u);
  std::set<std::string> headlines;
  std::vector<double> meanLength;
  for (const auto& [name, items] : forms->forms) {
    SCOPED_TRACE("form " + name);
    ASSERT_EQ(items.size(), 16u);
    // An empty string means balanced.
    EXPECT_EQ(FormImbalance(items, forms->techniques), "");
    size_t length = 0;
    for (const CheckItem& item : items) {
      // The set spans both forms, and insert reports false for a headline already in it, so a
      // repeat within one form fails too.
      EXPECT_TRUE(headlines.insert(item.headline).second) << "used in both forms: " << item.headline;
      length += item.headline.size();
    }
    // Dividing by 16.0 keeps the fraction; the size of 16 was asserted above.
    meanLength.push_back(length / 16.0);
  }
  // The allowed gap is a tenth of the first form's mean: a mean of 60 accepts 54 to 66 for the
  // second.
  EXPECT_NEAR(meanLength[0], meanLength[1], meanLength[0] / 10) << "headlines of similar length on both forms";
  const std::set<std::string> scenes = {"Shredder", "DontShare", "CompareURLs", "SatireAndSarcasm",
                                        "Biases", "PreventSpread", "ReadBeyond", "NewsCast"};
  std::set<std::string> taught;
  for (const auto& [name, technique] : forms->techniques) taught.insert(technique.practice);
  EXPECT_EQ(taught, scenes) << "each technique is practised in its own mini-game";
}

TEST(CheckFormsTest, AFormThatIsNotBalancedIsRefusedWithItsReason) {
  const auto dir = std::filesystem::temp_directory_path() / "check_forms_test";
  std::filesystem::create_directories(dir);
  // Builds one post as JSON. The id, technique and answer vary by case, and the headline follows
  // the id.
  const auto post = [](const char* id, const char* technique, const char* answer) {
    return std::string("{\"id\":\"") + id + "\",\"technique\":\"" + technique + "\",\"answer\":\"" + answer +
           "\",\"source\":\"s\",\"date\":\"today\",\"headline\":\"h" + id + "\",\"explain\":\"e\"}";
  };
  const struct {
    const char* name;
    std::string forms;
    const char* reason;
  } cases[] = {
      {"two false posts for one technique", "[" + post("A1", "t", "fake") + "," + post("A2", "t", "fake") + "]",
       "has 0 real and 2 false posts"},
      {"an unknown technique", "[" + post("A1", "other", "real") + "]", "unknown technique"},
      {"an answer that is neither", "[" + post("A1", "t", "maybe") + "]", "must be \"real\" or \"fake\""},
      {"an id used twice", "[" + post("A1", "t", "fake") + "," + post("A1", "t", "real") + "]", "used twice"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const auto file = dir / "forms.json";
    // The stream is a temporary that closes at the end of this statement, so the whole text is in
    // the file before it is loaded. "t" is the one technique defined, which makes "other" unknown.
    std::ofstream(file) << "{\"techniques\":{\"t\":{\"name\":\"T\",\"practice\":\"Shredder\"}},\"forms\":{\"A\":"
                        << k.forms << ",\"B\":" << k.forms << "}}";
    // A new capture for each case, so the last line belongs to this load and not to the case
    // before.
    eng::Log::Capture capture;
    EXPECT_FALSE(LoadCheckForms(file.string()));
    ASSERT_FALSE(capture.lines().empty());
    EXPECT_NE(capture.lines().back().text.find(k.reason), std::string::npos) << capture.lines().back().text;
    EXPECT_NE(capture.lines().back().text.find("not offered"), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
