// The student's side of a class, on each storage: joining by code, runs and checks counted once,
// the class board, bad input refused, join codes that cannot be found by trying.
#include <set>

#include "ClassFixture.h"
#include "OpenApiDocument.h"
#include "api/ClassJson.h"
#include "api/Rfc3339.h"

namespace server_test {
namespace {

using nlohmann::json;

// Two games to a run, so the rows of games can be told from the rows of runs when they are
// counted.
const json kGames = json::array({{{"game", "Shredder"}, {"level", 0}, {"won", true}},
                                 {{"game", "Fact Check"}, {"level", 2}, {"won", false}}});

class ClassStudentTest : public ClassTest {};

// Follows one student from joining to the board. The settings are changed before the join, so the
// join's answer has to carry the stored values and not the defaults.
TEST_P(ClassStudentTest, AStudentJoinsReportsAndSeesTheClassBoard) {
  const TeacherSession teacher = SignUpTeacher("ms_ada");
  const auto [classId, code] = NewClass(teacher);
  ASSERT_EQ(Teacher("PUT", "/teacher/api/classes/" + classId + "/settings",
                    json{{"game_speed", 75}, {"language", "de"}, {"check_on", false}}, teacher)
                .status,
            200);
  Session me = SignIn();
  // Typed in lower case with a space, as a child might.
  std::string typed = code.substr(0, 3) + " " + code.substr(3);
  // A code like "ABC234" is sent as "abc 234"; joining must ignore both the case and the space.
  for (char& c : typed) c = static_cast<char>(::tolower(c));
  Reply joined = CallJson("POST", "/v1/classes/join", json{{"code", typed}, {"nickname", " Quick <b>Otter</b> "}}, me.access);
  ASSERT_EQ(joined.status, 200) << joined.raw.body;
  EXPECT_EQ(SchemaProblem(ResponseSchema("POST", "/v1/classes/join", 200), joined.body), "");
  // Only the angle brackets are taken out, not whole tags, which is why "b" and "/b" remain; the
  // spaces at both ends are trimmed.
  EXPECT_EQ(joined.body["nickname"], "Quick bOtter/b");
  EXPECT_EQ(joined.body["class"]["id"], classId);
  EXPECT_EQ(joined.body["class"]["settings"], (json{{"game_speed", 75}, {"language", "de"}, {"check_on", false}}));
  EXPECT_TRUE(joined.body["class"]["challenge"].is_null());

  Reply started = Teacher("POST", "/teacher/api/classes/" + classId + "/challenge", json{{"minutes", 15}}, teacher);
  ASSERT_EQ(started.status, 201) << started.raw.body;
  Reply mine = Call("GET", "/v1/classes/mine", "", me.access);
  ASSERT_EQ(mine.status, 200);
  EXPECT_EQ(SchemaProblem(ResponseSchema("GET", "/v1/classes/mine", 200), mine.body), "");
  const json challenge = mine.body["class"]["challenge"];
  // The student must see the same challenge the teacher started. The id goes into the run reports
  // below.
  EXPECT_EQ(challenge["id"], started.body["challenge"]["id"]);
  EXPECT_EQ(challenge["seed"], started.body["challenge"]["seed"]);
  // 15 minutes are 900,000 ms. Exact equality is possible because the clock moves only when a test
  // moves it.
  EXPECT_EQ(challenge["ends_at"], server::FormatTime(nowMs_ + 15 * 60'000));

  Reply run = PostRun(me, "0f8e2d4c-run-1", 400, kGames, challenge["id"]);
  EXPECT_EQ(run.status, 201) << run.raw.body;
  EXPECT_EQ(PostRun(me, "0f8e2d4c-run-1", 400, kGames, challenge["id"]).status, 200);  // sent again: counted once
  EXPECT_EQ(PostRun(me, "0f8e2d4c-run-2", 90, kGames).status, 201);                   // not a challenge run
  EXPECT_EQ(PostCheck(me, "check-one-0001", 1, 5, 4, 0.8, 0.1).status, 201);
  // The report_id marks a repeat: the same check again answers 200 where the first answered 201,
  // so a client may resend when an answer was lost.
  EXPECT_EQ(PostCheck(me, "check-one-0001", 1, 5, 4, 0.8, 0.1).status, 200);
  EXPECT_EQ(RowsWhere("account_id", me.accountId)["class_runs"], 2);
  // Two stored runs of two games each make 4; the repeated run must not add its games either.
  EXPECT_EQ(RowsWhere("account_id", me.accountId)["class_run_games"], 4);
  EXPECT_EQ(RowsWhere("account_id", me.accountId)["class_checks"], 1);

  // Eleven more students: the board shows the top ten and the caller's own place, nicknames only.
  for (int i = 0; i < 11; ++i) {
    Student s = JoinedStudent(code, "Student " + std::to_string(i));
    // Scores rise from 500 for Student 0 to 600 for Student 10, all above the caller's 400, so the
    // caller comes twelfth.
    ASSERT_EQ(PostRun(s.session, "run-of-student-" + std::to_string(i), 500 + 10 * i, kGames, challenge["id"]).status, 201);
  }
  Reply board = Call("GET", "/v1/classes/mine/board?challenge=current", "", me.access);
  ASSERT_EQ(board.status, 200);
  EXPECT_EQ(SchemaProblem(ResponseSchema("GET", "/v1/classes/mine/board", 200), board.body), "");
  const json& entries = board.body["entries"];
  // Ten leaders plus the caller. Student 0, eleventh with 500, is the one left out, so the last
  // entry jumps from rank 10 to rank 12.
  ASSERT_EQ(entries.size(), 11u);
  EXPECT_EQ(entries[0], (json{{"rank", 1}, {"nickname", "Student 10"}, {"score", 600}, {"me", false}}));
  EXPECT_EQ(entries[10], (json{{"rank", 12}, {"nickname", "Quick bOtter/b"}, {"score", 400}, {"me", true}}));
  for (const json& e : entries) EXPECT_FALSE(e.contains("accountId"));
  // "all" counts every run; the 90 outside the challenge does not raise anyone's best.
  Reply all = Call("GET", "/v1/classes/mine/board?challenge=all", "", me.access);
  // The board holds each student's best and not a sum: 400 and 90 stay 400.
  EXPECT_EQ(all.body["entries"][10]["score"], 400);
}

// Goes through three states of a student: not yet in a class, a member sending bad input, and a
// member whose class has ended.
TEST_P(ClassStudentTest, BadInputAndStudentsOutsideAClassAreRefused) {
  const TeacherSession teacher = SignUpTeacher("mr_bob");
  const auto [classId, code] = NewClass(teacher);
  const auto [otherId, otherCode] = NewClass(teacher, "8C");
  // A real challenge, but of the class the student does not join, so its id is valid and still
  // must be refused.
  Reply otherChallenge = Teacher("POST", "/teacher/api/classes/" + otherId + "/challenge", json{{"minutes", 5}}, teacher);
  Session outsider = SignIn();
  // Not in a class yet: every class call but join and leave says so.
  for (const auto& [method, path] : std::vector<std::pair<std::string, std::string>>{
           {"GET", "/v1/classes/mine"}, {"GET", "/v1/classes/mine/board"}}) {
    Reply r = Call(method, path, "", outsider.access);
    EXPECT_EQ(r.status, 404) << path;
    EXPECT_EQ(r.body["error"], "not_in_class") << path;
  }
  EXPECT_EQ(PostRun(outsider, "run-outsider-1", 100, kGames).body["error"], "not_in_class");
  EXPECT_EQ(PostCheck(outsider, "check-outsider", 1, 4, 4, 0.0, 0.0).body["error"], "not_in_class");
  // Without a token the answer is 401 and not 404: who is asking is settled before membership.
  EXPECT_EQ(Call("GET", "/v1/classes/mine", "").status, 401);  // no token at all

  Student s = JoinedStudent(code, "Ada");
  const std::string run = "/v1/classes/mine/runs";
  // Starts from a body that would be accepted and replaces or adds only the given keys, so each
  // case is refused for the one thing it names.
  auto runBody = [&](json changes) {
    json body = {{"report_id", "report-0001"}, {"score", 100}, {"played_at", NowText()}, {"challenge_id", nullptr},
                 {"games", kGames}};
    body.update(changes);
    return body.dump();
  };
  struct Case {
    const char* what;
    std::string path;
    std::string body;
  };
  // The check cases keep the rest in order as well: number 4 and form C have 4 + 4 = 8 correct,
  // while the sum case claims 9. The time far ahead is one day, 86,400,000 ms, past the clock. An
  // account_id is refused even when it is the student's own.
  const std::vector<Case> cases = {
      {"a nickname of only markup", "/v1/classes/join", json{{"code", code}, {"nickname", "<>"}}.dump()},
      {"a nickname as a number", "/v1/classes/join", json{{"code", code}, {"nickname", 7}}.dump()},
      {"a time that is no time", run, runBody({{"played_at", "yesterday"}})},
      {"a time far ahead", run, runBody({{"played_at", server::FormatTime(nowMs_ + 86'400'000)}})},
      {"a level out of range", run, runBody({{"games", {{{"game", "Shredder"}, {"level", 500}, {"won", true}}}}})},
      {"won as a number", run, runBody({{"games", {{{"game", "Shredder"}, {"level", 0}, {"won", 1}}}}})},
      {"markup in a game's name", run, runBody({{"games", {{{"game", "<script>"}, {"level", 0}, {"won", true}}}}})},
      {"a game not an object", run, runBody({{"games", {"Shredder"}}})},
      {"an account named", run, runBody({{"account_id", s.session.accountId}})},
      {"another class's challenge", run, runBody({{"challenge_id", otherChallenge.body["challenge"]["id"]}})},
      {"a check number 4", "/v1/classes/mine/checks",
       json{{"report_id", "check-0000001"}, {"number", 4}, {"form", "A"}, {"correct", 8}, {"real_detected", 4},
            {"fake_detected", 4}, {"distrust", 0}, {"naivety", 0}, {"d_prime", 0.5}, {"c", 0}, {"taken_at", NowText()}}
           .dump()},
      {"counts that do not add up", "/v1/classes/mine/checks",
       json{{"report_id", "check-0000001"}, {"number", 1}, {"form", "A"}, {"correct", 9}, {"real_detected", 4},
            {"fake_detected", 4}, {"distrust", 0}, {"naivety", 0}, {"d_prime", 0.5}, {"c", 0}, {"taken_at", NowText()}}
           .dump()},
      {"form C", "/v1/classes/mine/checks",
       json{{"report_id", "check-0000001"}, {"number", 1}, {"form", "C"}, {"correct", 8}, {"real_detected", 4},
            {"fake_detected", 4}, {"distrust", 0}, {"naivety", 0}, {"d_prime", 0.5}, {"c", 0}, {"taken_at", NowText()}}
           .dump()},
  };
  for (const Case& c : cases) {
    Reply r = Call("POST", c.path, c.body, s.session.access);
    EXPECT_EQ(r.status, 400) << c.what << ": " << r.raw.body;
    // The API document must also describe a 400 for the path, not just the server give one.
    EXPECT_FALSE(ResponseSchema("POST", c.path, 400).is_null()) << c.what;
  }
  EXPECT_EQ(Call("GET", "/v1/classes/mine/board?challenge=some", "", s.session.access).status, 400);
  // A status of 400 alone would not show that nothing was stored before the refusal, so the rows
  // are counted.
  EXPECT_EQ(RowsWhere("account_id", s.session.accountId)["class_runs"], 0);
  EXPECT_EQ(RowsWhere("account_id", s.session.accountId)["class_checks"], 0);

  // An ended class takes nothing more and its code no longer joins, answered as a wrong code is.
  ASSERT_EQ(Teacher("POST", "/teacher/api/classes/" + classId + "/end", nullptr, teacher).status, 200);
  // The student never left, yet gets the same error as someone who was never in a class.
  EXPECT_EQ(PostRun(s.session, "report-0002", 100, kGames).body["error"], "not_in_class");
  Reply closed = CallJson("POST", "/v1/classes/join", json{{"code", code}, {"nickname", "Late"}}, SignIn().access);
  Reply wrong = CallJson("POST", "/v1/classes/join", json{{"code", "ZZZZZZ"}, {"nickname", "Late"}}, SignIn().access);
  EXPECT_EQ(closed.status, 404);
  // The whole bodies are compared, so nobody can learn from the answer that a code once belonged
  // to a class.
  EXPECT_EQ(closed.raw.body, wrong.raw.body);
  EXPECT_EQ(closed.body["error"], "unknown_code");
}

// Two limits are tested apart: one for each account and a wider one for each address. The clock
// stands still during the tries, so they all count into one minute.
TEST_P(ClassStudentTest, JoinCodesCannotBeFoundByTrying) {
  server::ApiConfig config = DefaultConfig();
  config.joinTriesPerMinute = 10;
  config.joinAddressTriesPerMinute = 30;
  Configure(config);
  const TeacherSession teacher = SignUpTeacher("ms_cy");
  const std::string code = NewClass(teacher).second;

  // One student trying codes: ten answers a minute, then only "wait", even for the right code.
  Session guesser = SignIn();
  int answered = 0, refused = 0;
  for (int i = 0; i < 100; ++i) {
    const std::string guess = server::NewJoinCode();
    if (guess == code) continue;
    Reply r = CallJson("POST", "/v1/classes/join", json{{"code", guess}, {"nickname", "Guess"}}, guesser.access);
    // 404 means the guess was really looked up, 429 that it was turned away first; only the former
    // tells a guesser anything.
    if (r.status == 404) ++answered;
    if (r.status == 429) {
      ++refused;
      EXPECT_NE(r.Header("Retry-After"), "");
    }
  }
  EXPECT_EQ(answered, 10);
  // Of 100 tries, 10 are answered and 90 refused.
  EXPECT_EQ(refused, 100 - answered);
  EXPECT_EQ(CallJson("POST", "/v1/classes/join", json{{"code", code}, {"nickname", "Guess"}}, guesser.access).status, 429);

  // Many accounts from one address: thirty answers a minute for the address as a whole.
  address_ = "198.51.100.9";
  // The new address starts with a fresh count. Eight accounts with ten tries each make 80, and
  // none goes beyond its own ten, so only the address limit can stop them: the first three
  // accounts use up its thirty.
  answered = 0;
  for (int account = 0; account < 8; ++account) {
    Session fresh = SignIn();
    for (int i = 0; i < 10; ++i) {
      // The last character runs through eight digits and then repeats; a code tried before still
      // counts as a try.
      Reply r = CallJson("POST", "/v1/classes/join", json{{"code", "ZZZZZ" + std::string(1, "23456789"[i % 8])},
                                                          {"nickname", "Guess"}},
                         fresh.access);
      answered += r.status == 404;
    }
  }
  EXPECT_EQ(answered, 30);
  // A minute later the right code works for someone who waited.
  nowMs_ += 60'000;
  address_ = "127.0.0.1";
  EXPECT_EQ(CallJson("POST", "/v1/classes/join", json{{"code", code}, {"nickname", "Patient"}}, guesser.access).status, 200);

  // Codes are six characters of the alphabet without look-alikes.
  std::set<std::string> codes;
  for (int i = 0; i < 500; ++i) {
    const std::string c = server::NewJoinCode();
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c.find_first_of("0O1IL"), std::string::npos) << c;
    // The line above looks for the forbidden characters by name, this one for anything outside the
    // server's alphabet, so a look-alike added to that alphabet would still be caught.
    EXPECT_EQ(c.find_first_not_of(server::kJoinAlphabet), std::string::npos) << c;
    codes.insert(c);
  }
  // 500 draws form 124,750 pairs, which among 887 million codes makes about 0.00014 repeats to be
  // expected. The margin of four keeps chance from failing the test.
  EXPECT_GT(codes.size(), 495u);  // 500 draws of 887 million: a repeat is rare, many are a broken source
}

// An account belongs to one class at a time. Moving on and leaving both have to remove that
// student's class rows and nobody else's.
TEST_P(ClassStudentTest, JoiningAnotherClassLeavesTheOldOneAndLeavingRemovesEveryClassRow) {
  const TeacherSession teacher = SignUpTeacher("ms_dee");
  const auto [firstId, firstCode] = NewClass(teacher, "First");
  const auto [secondId, secondCode] = NewClass(teacher, "Second");
  Student s = JoinedStudent(firstCode, "Otter");
  // Badger stays in the first class throughout, so a removal that went by class instead of by
  // account would show.
  Student stays = JoinedStudent(firstCode, "Badger");
  ASSERT_EQ(PostRun(s.session, "run-first-0001", 300, kGames).status, 201);
  ASSERT_EQ(PostCheck(s.session, "check-first-01", 1, 5, 5, 1.0, 0.0).status, 201);
  ASSERT_EQ(PostRun(stays.session, "run-badger-001", 200, kGames).status, 201);
  // The same class again: a new nickname, the runs kept.
  ASSERT_EQ(CallJson("POST", "/v1/classes/join", json{{"code", firstCode}, {"nickname", "Sea Otter"}}, s.session.access).status, 200);
  EXPECT_EQ(RowsWhere("account_id", s.session.accountId)["class_runs"], 1);

  // Joining with another class's code is enough to leave the first; no separate call is made.
  ASSERT_EQ(CallJson("POST", "/v1/classes/join", json{{"code", secondCode}, {"nickname", "Otter"}}, s.session.access).status, 200);
  EXPECT_EQ(RowsWhere("class_id", firstId)["class_runs"], 1);  // Badger's only
  EXPECT_EQ(RowsWhere("class_id", firstId)["class_checks"], 0);
  EXPECT_EQ(RowsWhere("class_id", firstId)["class_members"], 1);
  // Gives the second class a run, so that leaving has more than the membership to remove.
  ASSERT_EQ(PostRun(s.session, "run-second-001", 100, kGames).status, 201);

  Reply left = Call("DELETE", "/v1/classes/mine", "", s.session.access);
  EXPECT_EQ(left.status, 204);
  for (const auto& [table, rows] : RowsWhere("account_id", s.session.accountId)) {
    // The account_id column is found in other tables too, such as accounts, whose rows must stay;
    // the prefix picks out those of the classes.
    if (table.rfind("class", 0) == 0) {
      EXPECT_EQ(rows, 0) << table;
    }
  }
  EXPECT_EQ(Call("GET", "/v1/classes/mine", "", s.session.access).status, 404);
  EXPECT_EQ(RowsWhere("account_id", stays.session.accountId)["class_runs"], 1);
  EXPECT_EQ(RowsWhere("account_id", s.session.accountId)["accounts"], 1);  // the game's own account stays
}

INSTANTIATE_TEST_SUITE_P(Storages, ClassStudentTest, ::testing::Values("sqlite", "postgresql"), StorageName);

// Needs no server or database, so it runs once and not for each storage.
TEST(ClassTimesTest, RfcTimesReadAndWrite) {
  struct Case {
    const char* text;
    // Empty means the text must be refused.
    std::optional<int64_t> ms;
  };
  // The offset is subtracted: 12:30 at +02:30 is 10:00 UTC, the same instant as the first row.
  // Lower-case t and z are allowed. Refused are a day that does not exist, a space for the T, a
  // missing zone, hour 24, a point without digits and times before 1970.
  const std::vector<Case> cases = {
      {"2027-01-03T10:00:00Z", 1'798'970'400'000},
      {"2027-01-03T10:00:00.250Z", 1'798'970'400'250},
      {"2027-01-03T12:30:00+02:30", 1'798'970'400'000},
      {"2027-01-03t10:00:00z", 1'798'970'400'000},
      {"1970-01-01T00:00:00Z", 0},
      {"2027-02-30T10:00:00Z", std::nullopt},
      {"2027-01-03 10:00:00Z", std::nullopt},
      {"2027-01-03T10:00:00", std::nullopt},
      {"2027-01-03T24:00:00Z", std::nullopt},
      {"2027-01-03T10:00:00.Z", std::nullopt},
      {"1969-12-31T23:59:59Z", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(server::ParseTime(c.text), c.ms) << c.text;
  // Milliseconds are cut off, not rounded: 999 of them still give the same second.
  EXPECT_EQ(server::FormatTime(1'798'970'400'999), "2027-01-03T10:00:00Z");
  // 2000 is a leap year although it is a century, as it divides by 400.
  EXPECT_EQ(server::FormatTime(951'782'400'000), "2000-02-29T00:00:00Z");
}

}  // namespace
}  // namespace server_test
