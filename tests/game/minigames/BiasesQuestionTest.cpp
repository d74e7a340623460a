/*
 * Checks the questions of the biases minigame, from the content file to the list the game loads.
 * The file is read twice, once as plain JSON and once through Load, and the two are compared to
 * show that no row was refused. Single bad rows go straight to Parse, which must give no question
 * and a reason. Load is then tried on a missing file, where it falls back to the built-in
 * questions, and on a file with one bad row, which it skips. The log is captured around these
 * loads because that is where Load reports its problems.
 */
#include "minigames/biases/BiasesQuestion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/app/Content.h"
#include "platform/core/Log.h"
#include "run/Teaching.h"

namespace {

// Reads the file without BiasesQuestion, so the tests have an independent count of its rows. A
// missing or malformed file makes parse throw, which fails the test.
nlohmann::json RawTable() {
  std::ifstream in(eng::ContentDir() / BiasesQuestion::kFile);
  return nlohmann::json::parse(in);
}

// ---- the content table ---------------------------------------------------------------------------

TEST(BiasesQuestionTest, EveryRowOfTheTableIsReadWithFourDistinctAnswers) {
  // Must exist before Load runs, or the messages of the load would not be caught.
  eng::Log::Capture log;
  const nlohmann::json raw = RawTable();
  const std::vector<BiasesQuestion> table = BiasesQuestion::Load();
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  ASSERT_EQ(table.size(), raw.size()) << "a row was refused";
  ASSERT_GE(table.size(), 12u);
  for (const nlohmann::json& row : raw) {
    // A set drops repeats, so one right and three wrong answers give 4 only if all of them differ.
    // A wrong answer copied from the right one would give 3.
    std::set<std::string> answers{row.at("right").get<std::string>()};
    for (const auto& wrong : row.at("wrong")) answers.insert(wrong.get<std::string>());
    EXPECT_EQ(answers.size(), 4u) << row.dump();
  }
}

TEST(BiasesQuestionTest, TheTableStartsWithTheThreeQuestionsOfEveryBuild) {
  const std::vector<BiasesQuestion> table = BiasesQuestion::Load();
  const std::vector<BiasesQuestion> builtIn = BiasesQuestion::BuiltIn();
  ASSERT_EQ(builtIn.size(), 3u);
  // Keeps the loop below inside the table, which may hold more rows than the built-in list but
  // must begin with the same ones in the same order.
  ASSERT_GE(table.size(), builtIn.size());
  for (size_t i = 0; i < builtIn.size(); ++i) {
    EXPECT_EQ(table[i].sentence, builtIn[i].sentence);
    EXPECT_EQ(table[i].answers, builtIn[i].answers);
    EXPECT_EQ(table[i].topic, builtIn[i].topic);
  }
  // The player-visible slips are corrected.
  for (const BiasesQuestion& q : builtIn) {
    // The spaces on both sides limit the search to the separate word, so "him " is not a match.
    EXPECT_EQ(q.sentence.find(" im "), std::string::npos) << q.sentence;
    EXPECT_EQ(q.sentence.find(" Im "), std::string::npos) << q.sentence;
    for (const std::string& a : q.answers) EXPECT_EQ(a.find("THREATHEN"), std::string::npos);
  }
}

TEST(BiasesQuestionTest, EveryTopicHasItsLossReasonAndTheTableTeachesEachSkill) {
  const Teaching teaching = Teaching::Load("Biases");
  std::set<std::string> topics;
  for (const BiasesQuestion& q : BiasesQuestion::Load()) {
    topics.insert(q.topic);
    // The words for a lost question are looked up by its topic, so a topic added to the table
    // needs an entry in the teaching content under the same spelling.
    EXPECT_TRUE(teaching.reasons.count(q.topic)) << "no words for the topic \"" << q.topic << "\"";
  }
  // Each of these six must have at least one question. Further topics are allowed, provided that
  // they have their loss reason.
  for (const char* skill : {"sources", "satire", "dates", "pictures", "numbers", "headlines"}) {
    EXPECT_TRUE(topics.count(skill)) << "no question about " << skill;
  }
}

// ---- bad entries ---------------------------------------------------------------------------------

struct BadEntry {
  const char* name;
  const char* json;
  // A piece of the expected reason, not all of it: the test searches for it inside the message.
  const char* error;
};

class BiasesBadEntryTest : public ::testing::TestWithParam<BadEntry> {};

TEST_P(BiasesBadEntryTest, IsRefusedWithItsReason) {
  std::string error;
  // The entry is valid JSON in every case, so the outer parse succeeds and the refusal comes from
  // BiasesQuestion::Parse.
  EXPECT_FALSE(BiasesQuestion::Parse(nlohmann::json::parse(GetParam().json), error).has_value());
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Each entry breaks one rule and is otherwise complete, so the reason can't come from another
// fault. Answers are counted from 0: "wrong answer 1" is the second in the list.
INSTANTIATE_TEST_SUITE_P(
    Entries, BiasesBadEntryTest,
    ::testing::Values(
        BadEntry{"NoTopic", R"({"sentence": "S", "right": "R", "wrong": ["A", "B", "C"]})", "\"topic\""},
        BadEntry{"TwoWrongAnswers", R"({"topic": "t", "sentence": "S", "right": "R", "wrong": ["A", "B"]})",
                 "three answers"},
        BadEntry{"WrongIsNotAList", R"({"topic": "t", "sentence": "S", "right": "R", "wrong": "A"})", "three answers"},
        BadEntry{"EmptyWrongAnswer", R"({"topic": "t", "sentence": "S", "right": "R", "wrong": ["A", "", "C"]})",
                 "wrong answer 1 is empty"},
        // Judged by text, a copy of the right answer would make a wrong button right.
        BadEntry{"WrongEqualsRight", R"({"topic": "t", "sentence": "S", "right": "R", "wrong": ["A", "R", "C"]})",
                 "alike"},
        BadEntry{"AnswerTooLongForItsButton",
                 R"({"topic": "t", "sentence": "S", "right": "CHECK THE SOURCE AND THEN CHECK IT AGAIN AND AGAIN AND AGAIN",
                     "wrong": ["A", "B", "C"]})",
                 "longer than"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(BiasesQuestionTest, AMissingFileGivesTheBuiltInQuestions) {
  eng::Log::Capture log;
  const std::vector<BiasesQuestion> table = BiasesQuestion::Load("biases/no-such-file.json");
  EXPECT_EQ(table.size(), BiasesQuestion::BuiltIn().size());
  // The fallback must not be silent: the player still gets questions, and the log tells that the
  // file was not used.
  EXPECT_FALSE(log.lines().empty());
}

TEST(BiasesQuestionTest, ABadRowIsSkippedAndTheRestKept) {
  const auto file = std::filesystem::temp_directory_path() / "biases_questions_test.json";
  {
    // The inner block closes the stream, so both rows are on disk before Load opens the file. The
    // first row has two wrong answers and must be refused; the second is complete.
    std::ofstream out(file);
    out << R"([{"topic": "t", "sentence": "S", "right": "R", "wrong": ["A", "B"]},
               {"topic": "t", "sentence": "S2", "right": "R2", "wrong": ["A", "B", "C"]}])";
  }
  eng::Log::Capture log;
  const std::vector<BiasesQuestion> table = BiasesQuestion::Load(file);
  // Removed before the checks, because a failing ASSERT leaves the test at once and would leave
  // the file behind.
  std::filesystem::remove(file);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].sentence, "S2");
  EXPECT_TRUE(log.Contains("entry 0")) << "the skipped row is named";
}

}  // namespace
