// The class client's reading of the server's answers and the bodies of its reports: what the game
// accepts, what it refuses as not understood, and what it sends.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>

#include "platform/clients/ClassClient.h"

namespace {

using eng::ClassAnswer;

TEST(ClassCodeTest, TakesSixLettersOfTheAlphabetInEitherCaseAndNothingElse) {
  struct Case {
    const char* typed;
    const char* code;  // nullptr: refused
  } cases[] = {
      {"ABC234", "ABC234"}, {"abc234", "ABC234"}, {"zzzzzz", "ZZZZZZ"}, {"ABC23", nullptr}, {"ABC2345", nullptr},
      {"ABC0EF", nullptr},  // 0, O, 1, I and L read alike and are not in codes
      {"ABCOEF", nullptr},  {"ABC1EF", nullptr}, {"ABCIEF", nullptr}, {"ABCLEF", nullptr}, {"ABC 23", nullptr},
      {"", nullptr},
  };
  // A good code comes back in capitals, so abc234 and ABC234 are the same class. Nothing is
  // trimmed or repaired: five or seven characters are refused, and so is a space inside six.
  for (const Case& c : cases) {
    const auto code = eng::NormalClassCode(c.typed);
    if (c.code) {
      ASSERT_TRUE(code) << c.typed;
      EXPECT_EQ(*code, c.code);
    } else {
      EXPECT_FALSE(code) << c.typed;
    }
  }
}

TEST(ClassReplyTest, ReadsTheClassItsSettingsAndItsChallenge) {
  // The seed is above 2147483647, the largest signed 32-bit number, so it comes through intact
  // only if it is read as unsigned.
  const auto info = eng::ParseClassReply(R"({"class": {"id": "c9", "name": "Class 7B",
      "settings": {"game_speed": 50, "language": "de", "check_on": false},
      "challenge": {"id": "ch1", "seed": 4000000000, "ends_at": "2027-01-03T10:00:00Z"}}, "nickname": "Quick Otter"})");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->id, "c9");
  EXPECT_EQ(info->name, "Class 7B");
  EXPECT_EQ(info->nickname, "Quick Otter");
  EXPECT_EQ(info->gameSpeed, 50);
  EXPECT_EQ(info->language, "de");
  EXPECT_FALSE(info->checkOn);
  ASSERT_TRUE(info->challenge);
  EXPECT_EQ(info->challenge->id, "ch1");
  EXPECT_EQ(info->challenge->seed, 4000000000u);
  EXPECT_EQ(info->challenge->endsAt, "2027-01-03T10:00:00Z");

  // A null challenge is a valid answer that means there is none. With no settings at all, the
  // speed falls back to 100 and the check is on.
  const auto plain = eng::ParseClassReply(R"({"class": {"id": "c9", "name": "7B", "challenge": null}, "nickname": "Owl"})");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->challenge);
  EXPECT_EQ(plain->gameSpeed, 100);
  EXPECT_TRUE(plain->checkOn);
}

TEST(ClassReplyTest, RefusesAnAnswerWithAFieldMissingOrOfTheWrongType) {
  // A setting may be absent, but one of the wrong type refuses the whole answer instead of falling
  // back to its default. Seeds are held to 32 bits: -1 is below the range and 4294967296 is one
  // past its end, where a plain cast would turn it into 0. A challenge of 5 is refused, though
  // null is accepted.
  for (const char* body : {
           "", "[]", "not json", R"({"class": {"id": "c", "name": "n"}})",
           R"({"class": {"name": "n"}, "nickname": "x"})", R"({"class": {"id": "c", "name": ""}, "nickname": "x"})",
           R"({"class": {"id": "c", "name": "n", "settings": {"game_speed": "fast"}}, "nickname": "x"})",
           R"({"class": {"id": "c", "name": "n", "settings": {"check_on": 1}}, "nickname": "x"})",
           R"({"class": {"id": "c", "name": "n", "challenge": {"id": "h", "seed": -1, "ends_at": "t"}}, "nickname": "x"})",
           R"({"class": {"id": "c", "name": "n", "challenge": {"id": "h", "seed": 4294967296, "ends_at": "t"}}, "nickname": "x"})",
           R"({"class": {"id": "c", "name": "n", "challenge": {"id": "h", "ends_at": "t"}}, "nickname": "x"})",
           R"({"class": {"id": "c", "name": "n", "challenge": 5}, "nickname": "x"})",
       }) {
    EXPECT_FALSE(eng::ParseClassReply(body)) << body;
  }
}

TEST(ClassBoardTest, KeepsTheReadableRowsInOrderWithThePlayersOwnMarked) {
  // The second row's rank is text and the fourth has no nickname, so both are left out while the
  // others keep their order and their own ranks: the row at index 1 has rank 3.
  const auto rows = eng::ParseClassBoard(R"({"entries": [
      {"rank": 1, "nickname": "Brave Heron", "score": 900, "me": false},
      {"rank": "2", "nickname": "Odd", "score": 1},
      {"rank": 3, "nickname": "Quick Otter", "score": 600, "me": true},
      {"rank": 4, "score": 5}]})");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].nickname, "Brave Heron");
  EXPECT_FALSE((*rows)[0].me);
  EXPECT_EQ((*rows)[1].rank, 3);
  EXPECT_EQ((*rows)[1].score, 600);
  EXPECT_TRUE((*rows)[1].me);
  // Bad rows are skipped, but an answer without its entries list is refused, so it cannot pass for
  // an empty board.
  EXPECT_FALSE(eng::ParseClassBoard(R"({"rows": []})"));
}

TEST(ClassReportBodyTest, ARunNamesItsGamesAndItsChallengeOrNull) {
  eng::ClassRunReport run{.score = 600, .playedAt = "2027-01-03T09:00:00Z", .challengeId = "ch1",
                          .games = {{"Shredder", 0, true}, {"Satire", 2, false}}};
  // The body is parsed back and compared by value, so the order of keys and the spacing do not
  // matter.
  nlohmann::json body = nlohmann::json::parse(eng::ClassRunBody(run));
  EXPECT_EQ(body["score"], 600);
  EXPECT_EQ(body["played_at"], "2027-01-03T09:00:00Z");
  EXPECT_EQ(body["challenge_id"], "ch1");
  ASSERT_EQ(body["games"].size(), 2u);
  EXPECT_EQ(body["games"][1], (nlohmann::json{{"game", "Satire"}, {"level", 2}, {"won", false}}));
  EXPECT_FALSE(body.contains("report_id"));  // the outbox gives it

  // A run outside a challenge has an empty id, which must be sent as null and not as empty text.
  run.challengeId.clear();
  EXPECT_TRUE(nlohmann::json::parse(eng::ClassRunBody(run))["challenge_id"].is_null());
}

TEST(ClassReportBodyTest, GameNamesAndTheirNumberFitWhatTheServerTakes) {
  eng::ClassRunReport run{.score = 9000, .playedAt = "2027-01-03T09:00:00Z"};
  // Forty games are more than a report carries. The first name has an apostrophe and the second
  // game a level of 120, so each limit is met by an entry near the front, which survives the cut.
  for (int i = 0; i < 40; ++i) run.games.push_back({i == 0 ? "Don't share" : "Satire and sarcasm", i == 1 ? 120 : 1, true});
  const nlohmann::json body = nlohmann::json::parse(eng::ClassRunBody(run));
  ASSERT_EQ(body["games"].size(), eng::kMaxReportedGames);
  // The apostrophe is taken out and the rest of the name kept.
  EXPECT_EQ(body["games"][0]["game"], "Dont share");
  EXPECT_EQ(body["games"][1]["game"], "Satire and sarcasm");
  // A level above 99 is sent as 99; the game itself is not dropped.
  EXPECT_EQ(body["games"][1]["level"], 99);
  // Two apostrophes leave nothing once they are removed, so a general name stands in for the empty
  // one.
  EXPECT_EQ(eng::ClassGameName("''"), "Mini-game");
  EXPECT_EQ(eng::ClassGameName(std::string(60, 'a')).size(), eng::kMaxGameNameBytes);
}

TEST(ClassReportBodyTest, ACheckCarriesEveryMeasure) {
  const eng::ClassCheckReport check{.number = 2, .form = "B", .correct = 12, .realDetected = 6, .fakeDetected = 6,
                                    .distrust = 1, .naivety = 2, .dPrime = 1.25, .c = -0.5,
                                    .takenAt = "2027-01-03T09:30:00Z"};
  const nlohmann::json body = nlohmann::json::parse(eng::ClassCheckBody(check));
  // Comparing the whole object makes a missing, extra or renamed key fail. The values 1.25 and
  // -0.5 are exact in binary, so they can be compared without a tolerance.
  EXPECT_EQ(body, (nlohmann::json{{"number", 2}, {"form", "B"}, {"correct", 12}, {"real_detected", 6},
                                  {"fake_detected", 6}, {"distrust", 1}, {"naivety", 2}, {"d_prime", 1.25},
                                  {"c", -0.5}, {"taken_at", "2027-01-03T09:30:00Z"}}));
  // A perfect score's d' can run off; the server takes -20 to 20.
  eng::ClassCheckReport perfect = check;
  // JSON has no way to write infinity, and the library would put null in its place, so the value
  // must be limited before the body is written.
  perfect.dPrime = std::numeric_limits<double>::infinity();
  perfect.c = -35;
  const nlohmann::json edge = nlohmann::json::parse(eng::ClassCheckBody(perfect));
  EXPECT_EQ(edge["d_prime"], 20.0);
  EXPECT_EQ(edge["c"], -20.0);
}

TEST(ClassJoinAnswerTest, TellsAnUnknownCodeTooManyTriesAndNoConnectionApart) {
  // Status 0 stands for no answer at all, and 503 is treated the same way. 401 and 403 share one
  // answer, while 400 is put down to the nickname.
  const std::pair<int, ClassAnswer> cases[] = {
      {200, ClassAnswer::Ok},          {404, ClassAnswer::UnknownCode},  {429, ClassAnswer::TooManyTries},
      {400, ClassAnswer::BadNickname}, {0, ClassAnswer::NoConnection},   {503, ClassAnswer::NoConnection},
      {401, ClassAnswer::Refused},     {403, ClassAnswer::Refused},
  };
  for (const auto& [status, answer] : cases) EXPECT_EQ(eng::ClassJoinAnswer(status), answer) << status;
}

}  // namespace
