// The address table of Compare URLs as it ships (content/compare_urls/addresses.json) and the reader
// that refuses bad rows. Each row's look-alikes must be made by the kinds of change its outlet's row
// calls for, so the checks are written per row and read only the genuine address from the file.
#include "minigames/compare_urls/AddressTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/app/Content.h"
#include "platform/core/Log.h"

namespace compare_urls {
namespace {

struct Host {
  std::string name;    // before the dot
  std::string domain;  // the top-level domain
};

Host Split(const std::string& address) {
  std::string error;
  const std::string host = HostOf(address, error).value_or("");
  const size_t dot = host.find('.');
  return {host.substr(0, dot), dot == std::string::npos ? "" : host.substr(dot + 1)};
}

bool Vowel(char c) { return std::string_view("aeiou").find(c) != std::string_view::npos; }
// Lowercase letters only: digits and hyphens are neither vowel nor consonant, and y counts as a
// consonant.
bool Consonant(char c) { return c >= 'a' && c <= 'z' && !Vowel(c); }

// The positions where two names of equal length differ.
std::vector<size_t> Differences(const std::string& a, const std::string& b) {
  std::vector<size_t> at;
  // Names of different length give the same empty list as equal names. Callers must therefore ask
  // for an exact number or position of differences and not take an empty list as a match.
  if (a.size() != b.size()) return at;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) at.push_back(i);
  }
  return at;
}

// Whether `longer` is `name` with one character added at a position for which `fits` holds.
bool OneAdded(const std::string& name, const std::string& longer, const std::function<bool(size_t, char)>& fits) {
  if (longer.size() != name.size() + 1) return false;
  for (size_t i = 0; i < longer.size(); ++i) {
    // Tries each character of the longer name as the added one. With doubled letters several
    // positions fit: "boook" gives "book" without index 1, 2 or 3, and it is enough that one of
    // them satisfies fits.
    if (longer.substr(0, i) + longer.substr(i + 1) == name && fits(i, longer[i])) return true;
  }
  return false;
}

// Whether `shorter` is `name` with the character at one of the positions for which `may` holds gone.
bool OneDropped(const std::string& name, const std::string& shorter, const std::function<bool(size_t)>& may) {
  for (size_t i = 0; i < name.size(); ++i) {
    // Equality with the shortened name also settles the length, so no separate size check is
    // needed.
    if (may(i) && name.substr(0, i) + name.substr(i + 1) == shorter) return true;
  }
  return false;
}

// Neither first nor last. Written as i + 1 < size because size - 1 would wrap around for an empty
// name.
bool Inner(const std::string& name, size_t i) { return i > 0 && i + 1 < name.size(); }

// Letters that sound alike, letters and the digits that look like them, and letters' spoken names.
const std::set<std::pair<char, char>> kSoundAlike{{'b', 'p'}, {'d', 't'}, {'c', 'k'}, {'g', 'j'}, {'f', 'v'},
                                                   {'s', 'z'}, {'m', 'n'}, {'c', 's'}, {'q', 'k'}};
// Read from letter to digit only. Two letters may share a digit, as l and i do, but each letter
// has a single digit here.
const std::map<char, char> kLookAlikeDigit{{'o', '0'}, {'l', '1'}, {'i', '1'}, {'z', '2'}, {'e', '3'},
                                           {'a', '4'}, {'s', '5'}, {'g', '9'}, {'b', '8'}, {'t', '7'}};
const std::map<char, std::vector<std::string>> kSpokenName{
    {'a', {"ay"}}, {'b', {"bee"}}, {'c', {"cee", "see"}}, {'d', {"dee"}}, {'e', {"ee"}}, {'f', {"ef"}},
    {'g', {"gee"}}, {'j', {"jay"}}, {'k', {"kay"}}, {'n', {"en"}}, {'p', {"pee"}}, {'t', {"tee"}},
    {'u', {"you"}}, {'v', {"vee"}}};

// Pairs are stored in one order only, so both orders are looked up.
bool SoundAlike(char a, char b) { return kSoundAlike.contains({a, b}) || kSoundAlike.contains({b, a}); }

using Row = std::vector<Host>;
// One check per look-alike column (1..4) of a row, given the row's hosts (column 0 genuine).
using ColumnCheck = std::function<bool(const Row&)>;

// What one row of the file must look like. Columns count from 1 for the look-alikes while the
// arrays start at 0, so column c is checked by entry c - 1.
struct RowRule {
  const char* outlet;  // what kind of outlet column 0 must be
  std::string domain;  // of the genuine address
  std::function<bool(const std::string&)> genuineShape;
  std::array<ColumnCheck, 4> columns;
  std::array<std::string, 4> columnDomains;
};

// The position in this list is the row number in the file: moving a row in either one means moving
// it in the other as well.
const std::vector<RowRule>& Rules() {
  static const std::vector<RowRule> rules{
      {"an international news agency",
       "com",
       [](const std::string&) { return true; },
       {[](const Row& r) {
          // One vowel exchanged for another, as "solen" to "salen".
          const auto d = Differences(r[0].name, r[1].name);
          return d.size() == 1 && Vowel(r[0].name[d[0]]) && Vowel(r[1].name[d[0]]);
        },
        [](const Row& r) {
          // One consonant slipped inside the name. Index 0 would put it in front, and index
          // g.size(), the last of the longer name, behind; both are excluded.
          return OneAdded(r[0].name, r[2].name,
                          [&](size_t i, char c) { return i > 0 && i < r[0].name.size() && Consonant(c); });
        },
        [](const Row& r) {
          const std::string& g = r[0].name;
          const std::string& l = r[3].name;
          if (l.size() != g.size() + 1) return false;
          for (size_t i = 0; i < g.size(); ++i) {
            // One letter replaced by two, neither of which is the original: from "solen" to
            // "soiren", i = 2 matches "so" before and "en" after, with "ir" in place of "l". As l
            // is one longer than g, i + 2 stays within its length.
            if (l.substr(0, i) == g.substr(0, i) && l.substr(i + 2) == g.substr(i + 1) && l[i] != g[i] &&
                l[i + 1] != g[i]) {
              return true;
            }
          }
          return false;
        },
        [](const Row& r) {
          const auto d1 = Differences(r[0].name, r[1].name);
          const auto d4 = Differences(r[0].name, r[4].name);
          // The vowel of column 1 is changed again, to a third one: "solen", "salen", "sulen".
          // Comparing d4 with a one-entry d1 comes first, since only then is d4[0] there to be
          // read.
          return d1.size() == 1 && d4 == d1 && Vowel(r[4].name[d4[0]]) && r[4].name[d4[0]] != r[1].name[d1[0]];
        }},
       {"com", "com", "com", "com"}},
      {"a broadcaster named by two parts joined by a hyphen",
       "org",
       [](const std::string& g) { return std::count(g.begin(), g.end(), '-') == 1 && g.front() != '-'; },
       {[](const Row& r) {
          const auto d = Differences(r[0].name, r[1].name);
          // Only the first letter changes, to its neighbour in the alphabet, as b to a or c. This
          // column also moves to "com" while the genuine address is under "org".
          return d == std::vector<size_t>{0} && std::abs(r[0].name[0] - r[1].name[0]) == 1;
        },
        [](const Row& r) {
          // (That the second part becomes an ordinary word is for a reader to judge.)
          const auto d = Differences(r[0].name, r[2].name);
          return d == std::vector<size_t>{r[0].name.size() - 1} && r[2].name.back() >= 'a' && r[2].name.back() <= 'z';
        },
        [](const Row& r) {
          // The same name with its hyphen left out: "ab-cd" becomes "abcd".
          std::string joined = r[0].name;
          std::erase(joined, '-');
          return r[3].name == joined;
        },
        [](const Row& r) {
          const std::string& g = r[0].name;
          const size_t hyphen = g.find('-');
          std::string tail = g.substr(hyphen + 1);
          std::string reversed(tail.rbegin(), tail.rend());
          // The part behind the hyphen is turned round, as "ab-cde" to "ab-edc". A part that reads
          // the same both ways would give the genuine name again, so it is refused.
          return reversed != tail && r[4].name == g.substr(0, hyphen + 1) + reversed;
        }},
       {"com", "org", "org", "org"}},
      {"a news agency named by two letters and the word news",
       "com",
       [](const std::string& g) { return g.size() == 6 && g.ends_with("news"); },
       {[](const Row& r) {
          const auto d = Differences(r[0].name, r[1].name);
          // The change must fall on one of the two leading letters, which leaves the word "news"
          // as it is.
          return d.size() == 1 && d[0] < 2 && SoundAlike(r[0].name[d[0]], r[1].name[d[0]]);
        },
        [](const Row& r) {
          const auto d = Differences(r[0].name, r[2].name);
          if (d.size() != 1) return false;
          const auto digit = kLookAlikeDigit.find(r[0].name[d[0]]);
          // Any letter of the name may be the one replaced, those of "news" included: "abnews" to
          // "abnew5" passes.
          return digit != kLookAlikeDigit.end() && digit->second == r[2].name[d[0]];
        },
        [](const Row& r) {
          const std::string& g = r[0].name;
          for (size_t i = 0; i < 2; ++i) {
            const auto spoken = kSpokenName.find(g[i]);
            if (spoken == kSpokenName.end()) continue;
            for (const std::string& word : spoken->second) {
              // One leading letter is written as it is spoken: for "abnews", i = 1 gives "a" +
              // "bee" + "news" = "abeenews". Letters without an entry are skipped, and those with
              // two spellings pass with either.
              if (r[3].name == g.substr(0, i) + word + g.substr(i + 1)) return true;
            }
          }
          return false;
        },
        [](const Row& r) { return OneDropped(r[0].name, r[4].name, [](size_t i) { return i < 2; }); }},
       {"com", "com", "com", "com"}},
      {"a business magazine",
       "com",
       [](const std::string&) { return true; },
       {[](const Row& r) { return r[1].name == r[0].name + "news"; },
        [](const Row& r) { return r[2].name == r[0].name.substr(0, r[0].name.size() - 1); },
        [](const Row& r) { return r[3].name == r[0].name + "media"; },
        [](const Row& r) {
          // Column 2 already drops the last letter, so this one has to lose a letter from the
          // inside.
          return OneDropped(r[0].name, r[4].name, [&](size_t i) { return Inner(r[0].name, i); });
        }},
       {"com", "com", "com", "com"}},
      {"a weekly magazine named by two words written together",
       "com",
       [](const std::string&) { return true; },
       {[](const Row& r) { return r[1].name == "the" + r[0].name; },
        [](const Row& r) { return r[2].name == "the" + r[3].name; },
        [](const Row& r) {
          // The first word shortened to its initial: the second word is what follows the initial.
          const std::string& g = r[0].name;
          const std::string second = r[3].name.substr(1);
          // For "goldriver" and "griver", second is "river": it ends the genuine name and leaves
          // "gold", 4 letters, as the first word. Each word needs at least two letters, or the
          // initial would not shorten anything. Column 2 is this name with "the" in front.
          return r[3].name[0] == g[0] && second.size() >= 2 && g.ends_with(second) && g.size() - second.size() >= 2;
        },
        [](const Row& r) {
          return OneDropped(r[0].name, r[4].name, [&](size_t i) { return Inner(r[0].name, i); });
        }},
       {"com", "com", "com", "com"}},
  };
  return rules;
}

// Parses the file directly, past the table's own reader, so that the reader can be compared with
// what is really in it.
std::vector<std::vector<std::string>> ShippedFile() {
  std::ifstream in(eng::ContentDir() / kAddressFile);
  return nlohmann::json::parse(in).get<std::vector<std::vector<std::string>>>();
}

TEST(CompareURLsAddressTest, TheShippedTableIsReadWholeWithoutAnError) {
  // Has to exist before the table is loaded, since it collects the lines logged during its
  // lifetime.
  eng::Log::Capture log;
  const std::vector<AddressRow> table = LoadAddressTable();
  // The message after << is evaluated only on failure, when there is a first line to show.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  const auto file = ShippedFile();
  ASSERT_EQ(table.size(), file.size());
  for (size_t r = 0; r < table.size(); ++r) {
    EXPECT_EQ(std::vector<std::string>(table[r].begin(), table[r].end()), file[r]) << "row " << r;
  }
}

TEST(CompareURLsAddressTest, FiveRowsOfTwentyFiveDistinctBareAddressesThatFitThePlates) {
  const auto file = ShippedFile();
  ASSERT_EQ(file.size(), 5u);
  std::set<std::string> all;
  size_t longest = 0;
  for (const auto& row : file) {
    ASSERT_EQ(row.size(), kColumns);
    for (const std::string& address : row) {
      all.insert(address);
      longest = std::max(longest, address.size());
      EXPECT_TRUE(address.starts_with("https://www.")) << address;
      // Nothing behind the host: no path, port, query or fragment.
      EXPECT_EQ(address.find_first_of("/?#:", std::string("https://").size()), std::string::npos) << address;
      const Host host = Split(address);
      EXPECT_FALSE(host.name.empty()) << address;
      EXPECT_FALSE(host.domain.empty()) << address;
    }
  }
  // Five rows of five: the set drops repeats, so an address used twice, even in different rows,
  // lowers the count.
  EXPECT_EQ(all.size(), 25u);
  EXPECT_LE(longest, 28u);
}

class CompareURLsRowTest : public ::testing::TestWithParam<size_t> {};

TEST_P(CompareURLsRowTest, EachLookAlikeMakesTheChangeItsColumnCallsFor) {
  const size_t r = GetParam();
  const auto file = ShippedFile();
  // Stops the test before a short file is indexed out of range.
  ASSERT_GT(file.size(), r);
  const RowRule& rule = Rules()[r];
  Row hosts;
  for (const std::string& address : file[r]) hosts.push_back(Split(address));
  ASSERT_EQ(hosts.size(), kColumns);
  EXPECT_EQ(hosts[0].domain, rule.domain) << rule.outlet << ": " << file[r][0];
  EXPECT_TRUE(rule.genuineShape(hosts[0].name)) << rule.outlet << ": " << file[r][0];
  for (size_t c = 1; c < kColumns; ++c) {
    EXPECT_TRUE(rule.columns[c - 1](hosts)) << "row " << r << " column " << c << ": " << file[r][c];
    EXPECT_EQ(hosts[c].domain, rule.columnDomains[c - 1]) << "row " << r << " column " << c << ": " << file[r][c];
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, CompareURLsRowTest, ::testing::Range<size_t>(0, 5),
                         [](const auto& test) { return "Row" + std::to_string(test.param); });

// ---- the reader --------------------------------------------------------------------------------

class CompareURLsReaderTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the reader opens the path.
    std::ofstream(file_) << text;
    return file_;
  }
  // Runs after each test, so the next one does not find the file of the last.
  ~CompareURLsReaderTest() override { std::filesystem::remove(file_); }

  // The process id keeps test processes running side by side from overwriting each other's file.
  const std::filesystem::path file_ =
      std::filesystem::temp_directory_path() / ("addresses-" + std::to_string(::getpid()) + ".json");
};

TEST_F(CompareURLsReaderTest, BadRowsAreNamedAndSkippedAndTheGoodOnesKept) {
  const std::string good =
      R"(["https://www.example.com", "https://www.exanple.com", "https://www.exampel.com",
          "https://www.example.org", "https://www.examp1e.com"])";
  // One kind of mistake per row, in this order: an address short, a path behind the host, http, a
  // name too long, a repeat within the row, a capital letter, a number among the strings, and a
  // string where a row should be.
  const std::vector<std::string> bad{
      R"(["https://www.a.com", "https://www.b.com", "https://www.c.com", "https://www.d.com"])",
      R"(["https://www.a.com", "https://www.b.com/news", "https://www.c.com", "https://www.d.com", "https://www.e.com"])",
      R"(["https://www.a.com", "http://www.b.com", "https://www.c.com", "https://www.d.com", "https://www.e.com"])",
      R"(["https://www.a.com", "https://www.averyveryverylongname.com", "https://www.c.com", "https://www.d.com", "https://www.e.com"])",
      R"(["https://www.a.com", "https://www.a.com", "https://www.c.com", "https://www.d.com", "https://www.e.com"])",
      R"(["https://www.a.com", "https://www.B.com", "https://www.c.com", "https://www.d.com", "https://www.e.com"])",
      R"(["https://www.a.com", 7, "https://www.c.com", "https://www.d.com", "https://www.e.com"])",
      R"("https://www.a.com")"};
  // The good row comes first and is entry 0, so bad[i] is entry i + 1 of the file, the number its
  // error line must carry.
  std::string text = "[" + good;
  for (const std::string& row : bad) text += ",\n" + row;
  text += "]";

  eng::Log::Capture log;
  const std::vector<AddressRow> table = LoadAddressTable(Write(text));
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0][0], "https://www.example.com");
  // One line for each bad row, in file order, which lets the loop below match them by index.
  ASSERT_EQ(log.lines().size(), bad.size());
  for (size_t i = 0; i < bad.size(); ++i) {
    EXPECT_EQ(log.lines()[i].level, eng::LogLevel::Error);
    EXPECT_NE(log.lines()[i].text.find("entry " + std::to_string(i + 1)), std::string::npos) << log.lines()[i].text;
  }
}

TEST_F(CompareURLsReaderTest, WithoutAUsableRowTheBuiltInRowStillGivesARound) {
  // Three ways to end up without a row: text that does not parse, an empty list, and a list whose
  // only row is too short.
  for (const std::string& text : {std::string("not json"), std::string("[]"), std::string(R"([["https://www.a.com"]])")}) {
    eng::Log::Capture log;
    const std::vector<AddressRow> table = LoadAddressTable(Write(text));
    ASSERT_EQ(table.size(), 1u) << text;
    EXPECT_EQ(table[0], BuiltInRow()) << text;
    EXPECT_FALSE(log.lines().empty()) << text;
  }
  std::string error;
  // The fallback must itself pass the address check that rows from a file are held to.
  for (const std::string& address : BuiltInRow()) EXPECT_TRUE(HostOf(address, error)) << address << ": " << error;
}

}  // namespace
}  // namespace compare_urls
