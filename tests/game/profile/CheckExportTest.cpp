// The results file a teacher opens: one row per check with its scores, one per answer, quoted where a
// field needs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "profile/CheckExport.h"

namespace {

// Turns stored checks into CSV text with ResultsCsv and compares the rows. Lines cuts the text at
// each line feed, expects a carriage return before it and strips that, so the tests see bare rows.
// It would also cut inside a quoted field, which is why the quoting test searches the raw text
// instead.
std::vector<std::string> Lines(const std::string& csv) {
  std::vector<std::string> lines;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    EXPECT_TRUE(!line.empty() && line.back() == '\r') << "each line ends with CRLF";
    // An empty line has already been reported above, and pop_back on an empty string is undefined.
    if (line.empty()) continue;
    line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(CheckExportTest, ARowPerCheckWithItsScoresThenARowPerAnswer) {
  StoredCheck first{1, "B", "2027-01-03T10:00:00Z", {}};
  // B0 to B6 are real posts called real; B7 is real but called fake, the one wrong answer of this
  // check.
  for (int i = 0; i < 8; ++i) first.answers.push_back({"B" + std::to_string(i), "satire", true, i < 7, 1.5});
  for (int i = 0; i < 8; ++i) first.answers.push_back({"C" + std::to_string(i), "old_news", false, false, 2.5});
  const StoredCheck second{2, "A", "2027-01-04T10:00:00Z", {{"A1", "lookalike_address", false, true, 0.25}}};
  const std::vector<std::string> lines = Lines(ResultsCsv({first, second}));
  // One header, two checks, then 8 + 8 + 1 answers: 20 lines.
  ASSERT_EQ(lines.size(), 1u + 2u + 17u);
  EXPECT_EQ(lines[0].substr(0, 38), "row,check,form,taken_at,correct,real_d");
  // Seven real posts judged real, every false post judged fake: d' 2.561, c 0.313 (see the scores).
  EXPECT_EQ(lines[1], "check,1,B,2027-01-03T10:00:00Z,15,7,8,1,0,2.561,0.313,2.000,old_news 8/8; satire 7/8,,,,,,");
  EXPECT_EQ(lines[2].substr(0, 38), "check,2,A,2027-01-04T10:00:00Z,0,0,0,0");
  // Answers begin at index 3, after the header and two checks, so index 10 is the eighth answer,
  // B7.
  EXPECT_EQ(lines[10], "answer,1,B,2027-01-03T10:00:00Z,,,,,,,,,,B7,satire,real,fake,wrong,1.500");
  EXPECT_EQ(lines.back(), "answer,2,A,2027-01-04T10:00:00Z,,,,,,,,,,A1,lookalike_address,fake,real,wrong,0.250");
  // Both kinds of row fill the same 19 columns and leave the others blank, hence 18 commas in each
  // line.
  for (const std::string& line : lines) EXPECT_EQ(std::count(line.begin(), line.end(), ','), 18) << line;
}

TEST(CheckExportTest, FieldsWithCommasQuotesOrLineBreaksAreQuoted) {
  const StoredCheck check{1, "A", "a,b", {{"x\"y", "line\nbreak", true, true, 1}}};
  const std::string csv = ResultsCsv({check});
  EXPECT_NE(csv.find("\"a,b\""), std::string::npos);
  EXPECT_NE(csv.find("\"x\"\"y\""), std::string::npos);
  EXPECT_NE(csv.find("\"line\nbreak\""), std::string::npos);
}

}  // namespace
