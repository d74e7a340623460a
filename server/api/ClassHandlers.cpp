// The student's side of a class: join by code, the class's settings and challenge, runs and
// checks reported, the class board (nicknames only), and leaving, which removes every class row.
#include <cmath>

#include <nlohmann/json.hpp>

#include "api/Api.h"
#include "api/ClassJson.h"
#include "api/DisplayName.h"
#include "api/RequestBody.h"
#include "api/Rfc3339.h"
#include "storage/ClassStore.h"

namespace server {

namespace {

using nlohmann::json;

ApiResponse Json(int status, const json& body) { return {status, body.dump(), {}, {}}; }
ApiResponse Error(int status, const std::string& reason) { return ErrorResponse(status, reason); }

constexpr size_t kMaxGamesPerRun = 32;
constexpr int64_t kMaxLevel = 99;
constexpr int64_t kMaxCheckCount = 100;
constexpr double kMaxSignalScore = 20.0;  // |d'| and |c| of any real check stay far below
// A report may come from a clock a little ahead; far ahead is a broken one.
constexpr int64_t kFutureSlackMs = 10 * 60 * 1000;

bool ReportIdCharacter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool GameNameCharacter(unsigned char c) { return ReportIdCharacter(c) || c == ' '; }

ApiResponse NotInClass() { return Error(404, "not_in_class"); }

// A time field; the reason kept in error when it is missing, not a time or too far ahead.
std::optional<int64_t> TimeField(RequestBody& body, const char* field, int64_t nowMs, std::string& error) {
  auto text = body.Text(field, 20, 40);
  // A missing or wrongly typed field is kept in body.error(), a bad time in error, so callers must
  // look at both. Without this return, text would be read while empty.
  if (!body.ok()) return std::nullopt;
  auto ms = ParseTime(*text);
  // A time of exactly nowMs + 600000 still passes, one millisecond more does not. A time too far
  // ahead is still returned, so error, not an empty result, tells the refusal.
  if (!ms || *ms > nowMs + kFutureSlackMs) error = std::string(field) + " must be an RFC 3339 time, not in the future";
  return ms;
}

// The games of a run, each checked as a body of its own.
std::optional<std::vector<GamePlayed>> Games(const json& list, std::string& error) {
  std::vector<GamePlayed> games;
  for (const json& item : list) {
    // Writing the item out and parsing it again gives it the same unknown-field, type and range
    // checks as a whole body. An item that is no object becomes "[]", which RequestBody refuses,
    // so the reason reads "games: the body must be a JSON object".
    RequestBody game(item.is_object() ? item.dump() : "[]", {"game", "level", "won"});
    auto name = game.Text("game", 1, 40, GameNameCharacter);
    auto level = game.Integer("level", 0, kMaxLevel);
    auto won = game.Boolean("won");
    // One check covers the three reads, since the first failure sticks. The first bad game refuses
    // the whole list; an empty list passes and gives an empty vector.
    if (!game.ok()) {
      error = "games: " + game.error();
      return std::nullopt;
    }
    games.push_back({*name, *level, *won});
  }
  return games;
}

}  // namespace

ApiResponse Api::JoinClass(Call& call) {
  // Every try counts, right or wrong, before the code is looked at.
  const int64_t wait = std::max(joinsByAccount_.Take(call.accountId, call.nowMs),
                                joinsByAddress_.Take(call.request.address, call.nowMs));
  // Both limiters are charged even when one of them refuses, and the longer wait wins: 4 seconds
  // for the account and 0 for the address answer 4.
  if (wait > 0) return TooManyResponse(wait, "too many join codes tried; wait");
  RequestBody body(call.request.body, {"code", "nickname"});
  auto code = body.Text("code", 1, 32);
  auto nickname = body.Text("nickname", 1, kMaxNameBytes);
  if (!body.ok()) return Error(400, body.error());
  // Cleaning can empty a nickname that passed the length check: "<>" is two bytes long and leaves
  // nothing. The cleaned form is the one handed to Join and answered.
  const std::string clean = CleanDisplayName(*nickname);
  if (clean.empty()) return Error(400, "nickname has nothing left to show once cleaned");
  ClassStore& classes = storage_.Classes();
  // A code of the wrong shape is looked up all the same, so every wrong code is answered alike.
  std::optional<ClassInfo> info = classes.OpenClassByCode(NormalJoinCode(*code), call.nowMs);
  if (!info) return Error(404, "unknown_code");
  classes.Join(call.accountId, info->id, clean, call.nowMs);
  return Json(200, {{"class", StudentClassJson(*info)}, {"nickname", clean}});
}

ApiResponse Api::MyClass(Call& call) {
  auto member = storage_.Classes().MemberOf(call.accountId, call.nowMs);
  // A membership whose class has ended is answered like no membership at all.
  if (!member || member->info.endedMs != 0) return NotInClass();
  return Json(200, {{"class", StudentClassJson(member->info)}, {"nickname", member->nickname}});
}

ApiResponse Api::LeaveClass(Call& call) {
  // The answer is 204 whether or not the account was in a class, as nothing checks membership
  // first.
  storage_.Classes().Leave(call.accountId);
  return {204, "", {}, {}};
}

ApiResponse Api::ClassRunReport(Call& call) {
  RequestBody body(call.request.body, {"report_id", "score", "played_at", "challenge_id", "games"});
  auto reportId = body.Text("report_id", kMinReportIdLength, kMaxReportIdLength, ReportIdCharacter);
  auto score = body.Integer("score", 0, kMaxScore);
  std::string problem;
  auto playedMs = TimeField(body, "played_at", call.nowMs, problem);
  // An empty string stands for no challenge, whether the field is absent or null. A malformed id
  // makes this nullopt, but then body.ok() is false and the handler returns before the value is
  // read.
  std::optional<std::string> challengeId = std::string();
  if (body.ok() && body.Has("challenge_id") && !body.IsNull("challenge_id")) challengeId = body.Text("challenge_id", 1, kMaxReportIdLength, ReportIdCharacter);
  const json* list = body.Array("games", kMaxGamesPerRun);
  // Must come before list is followed, as Array answers nullptr on failure.
  if (!body.ok()) return Error(400, body.error());
  // Games writes to the same problem text as the time check, so an empty problem afterwards means
  // that both playedMs and games hold a value.
  auto games = problem.empty() ? Games(*list, problem) : std::nullopt;
  if (!problem.empty()) return Error(400, problem);

  auto member = storage_.Classes().MemberOf(call.accountId, call.nowMs);
  if (!member || member->info.endedMs != 0) return NotInClass();
  // The class comes from the stored membership, not from the body, so a run cannot name the
  // challenge of another class.
  if (!challengeId->empty() && !storage_.Classes().ChallengeOf(member->info.id, *challengeId)) {
    return Error(400, "challenge_id is not a challenge of this class");
  }
  const bool counted = storage_.Classes().AddRun(
      {call.accountId, *reportId, member->info.id, *challengeId, *score, *playedMs, std::move(*games), {}}, call.nowMs);
  // AddRun's answer picks the status: 201 when the run counted, 200 when it did not, and neither
  // is an error to the caller.
  return Json(counted ? 201 : 200, {{"counted", counted}});
}

ApiResponse Api::ClassCheckReport(Call& call) {
  RequestBody body(call.request.body, {"report_id", "number", "form", "correct", "real_detected", "fake_detected",
                                       "distrust", "naivety", "d_prime", "c", "taken_at"});
  auto reportId = body.Text("report_id", kMinReportIdLength, kMaxReportIdLength, ReportIdCharacter);
  auto number = body.Integer("number", 1, 3);
  auto form = body.Text("form", 1, 1, [](unsigned char c) { return c == 'A' || c == 'B'; });
  auto correct = body.Integer("correct", 0, kMaxCheckCount);
  auto real = body.Integer("real_detected", 0, kMaxCheckCount);
  auto fake = body.Integer("fake_detected", 0, kMaxCheckCount);
  auto distrust = body.Integer("distrust", 0, kMaxCheckCount);
  auto naivety = body.Integer("naivety", 0, kMaxCheckCount);
  auto dPrime = body.Real("d_prime", -kMaxSignalScore, kMaxSignalScore);
  auto c = body.Real("c", -kMaxSignalScore, kMaxSignalScore);
  std::string problem;
  auto takenMs = TimeField(body, "taken_at", call.nowMs, problem);
  if (!body.ok()) return Error(400, body.error());
  if (!problem.empty()) return Error(400, problem);
  // With 12 real and 9 fake detected, only 21 passes as correct. Distrust and naivety are not
  // compared with these counts.
  if (*real + *fake != *correct) return Error(400, "correct must be real_detected plus fake_detected");

  auto member = storage_.Classes().MemberOf(call.accountId, call.nowMs);
  if (!member || member->info.endedMs != 0) return NotInClass();
  // The two scores are kept as whole thousandths, rounded to the nearest: 1.25 becomes 1250 and
  // -0.4 becomes -400. Given the limits above they stay within -20000 to 20000.
  const ClassCheck k{call.accountId, *reportId, member->info.id, *number, *form, *correct, *real, *fake, *distrust, *naivety,
       std::llround(*dPrime * 1000), std::llround(*c * 1000), *takenMs, {}};
  const bool counted = storage_.Classes().AddCheck(k, call.nowMs);
  return Json(counted ? 201 : 200, {{"counted", counted}});
}

ApiResponse Api::ClassBoard(Call& call) {
  auto which = call.request.query.find("challenge");
  const std::string kind = which == call.request.query.end() ? "current" : which->second;
  if (kind != "current" && kind != "all") return Error(400, "challenge must be current or all");
  auto member = storage_.Classes().MemberOf(call.accountId, call.nowMs);
  if (!member || member->info.endedMs != 0) return NotInClass();
  // Without a challenge under way, "current" reads the whole class's board.
  const std::string challenge = kind == "current" && member->info.challenge ? member->info.challenge->id : "";
  // The account id serves to find the caller's own row and is not part of the answer.
  return Json(200, {{"entries", StudentBoardJson(storage_.Classes().Board(member->info.id, challenge), call.accountId)}});
}

}  // namespace server
