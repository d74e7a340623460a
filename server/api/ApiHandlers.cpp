// The operations of the API, one handler each: check the request, call the storage, answer.
#include <nlohmann/json.hpp>

#include "api/Api.h"
#include "api/DisplayName.h"
#include "api/RequestBody.h"
#include "api/Secrets.h"

namespace server {

namespace {

ApiResponse Json(int status, const nlohmann::json& body) { return {status, body.dump(), {}, {}}; }
ApiResponse Error(int status, const std::string& reason) { return ErrorResponse(status, reason); }

// The same set as a path segment's, without the dot. Taking an unsigned char puts bytes of 128 and
// above outside every range, so non-ASCII text is refused.
bool ReportIdCharacter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

nlohmann::json Entries(const std::vector<RankedScore>& scores) {
  // Made an array explicitly: a default json value is null, and an empty leaderboard must answer
  // "entries": [] instead.
  nlohmann::json list = nlohmann::json::array();
  for (const RankedScore& s : scores) {
    list.push_back({{"rank", s.rank}, {"accountId", s.accountId}, {"name", s.name}, {"score", s.score}});
  }
  return {{"entries", list}};
}

// A query value as a whole number within [low, high]; fallback when absent.
std::optional<int64_t> QueryNumber(const std::map<std::string, std::string>& query, const std::string& name,
                                   int64_t fallback, int64_t low, int64_t high) {
  auto it = query.find(name);
  // Only a missing parameter takes the fallback; one that is present but empty is refused below.
  if (it == query.end()) return fallback;
  const std::string& text = it->second;
  // Six digits at most keeps the sum far from overflow, and is enough for the limits used here.
  // Leading zeros count towards the six.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Builds the number digit by digit: "25" gives 2, then 2 * 10 + 5 = 25. Signs, spaces and
    // decimal points have already been refused as non-digits.
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

// The total comes from the configured rule, while steps and unlocked come from the saved progress.
nlohmann::json Progress(const AchievementProgress& p, const GameRules::Achievement& rule) {
  return {{"id", p.achievement}, {"steps", p.steps}, {"totalSteps", rule.totalSteps}, {"unlocked", p.unlocked}};
}

}  // namespace

ApiResponse Api::Health(Call&) {
  // No result is read: a failing check shows itself by throwing, which Handle turns into a 503 or
  // 500 before "ok" can be sent.
  storage_.Check();
  return Json(200, {{"status", "ok"}, {"storage", storage_.Kind()}});
}

ApiResponse Api::SignInDevice(Call& call) {
  RequestBody body(call.request.body, {"deviceSecret"});
  auto secret = body.Text("deviceSecret", secrets::kSecretHexLength, secrets::kSecretHexLength);
  // Fields are read first and checked together here; the optionals may be dereferenced only after
  // ok(). The other handlers with a body keep the same order.
  if (!body.ok()) return Error(400, body.error());
  if (!secrets::LooksLikeSecret(*secret)) return Error(400, "deviceSecret must be 64 lowercase hex digits");
  // The device secret is the whole credential and goes to storage as a hash. An id and a default
  // name are supplied on every call, because the handler does not know whether the device already
  // has an account; the tokens are made for the account that comes back, not for the id generated
  // here.
  const Account account =
      storage_.AccountForDevice(secrets::Hash(*secret), secrets::RandomHex(16), kDefaultName, call.nowMs);
  return Tokens(account, call.nowMs);
}

ApiResponse Api::RefreshSession(Call& call) {
  RequestBody body(call.request.body, {"refreshToken"});
  auto token = body.Text("refreshToken", secrets::kSecretHexLength, secrets::kSecretHexLength);
  if (!body.ok()) return Error(400, body.error());
  std::optional<std::string> accountId;
  // A token of the wrong length has already been answered with 400. One of the right length but
  // wrong form skips storage and ends in the same 401 as an unknown token or a missing account, so
  // the client has one case to handle: sign in again.
  if (secrets::LooksLikeSecret(*token)) accountId = storage_.TakeRefreshToken(secrets::Hash(*token), call.nowMs);
  std::optional<Account> account = accountId ? storage_.FindAccount(*accountId) : std::nullopt;
  if (!account) return Error(401, "the refresh token is wrong, used or expired: sign in again");
  return Tokens(*account, call.nowMs);
}

ApiResponse Api::GetMe(Call& call) {
  std::optional<Account> account = storage_.FindAccount(call.accountId);
  // A token can still be valid when its account is not found, so this is checked even after
  // sign-in.
  if (!account) return Error(404, "no such account");
  return Json(200, {{"accountId", account->accountId}, {"name", account->name}});
}

ApiResponse Api::SetName(Call& call) {
  RequestBody body(call.request.body, {"name"});
  auto name = body.Text("name", 1, kMaxNameBytes);
  if (!body.ok()) return Error(400, body.error());
  // The length limit applied to the raw bytes; cleaning may leave nothing, for which there is a
  // separate refusal. The cleaned name is both saved and sent back, so the client can show exactly
  // what was stored.
  const std::string clean = CleanDisplayName(*name);
  if (clean.empty()) return Error(400, "name has nothing left to show once cleaned");
  storage_.SetName(call.accountId, clean);
  return Json(200, {{"name", clean}});
}

ApiResponse Api::ReportScore(Call& call) {
  const std::string& leaderboard = call.path.at("leaderboard");
  // Checked against the configured rules before the body is read, so an unknown name never reaches
  // storage.
  if (!config_.rules.leaderboards.contains(leaderboard)) return Error(404, "no such leaderboard");
  RequestBody body(call.request.body, {"reportId", "score", "playSeconds"});
  auto reportId = body.Text("reportId", kMinReportIdLength, kMaxReportIdLength, ReportIdCharacter);
  auto score = body.Integer("score", 0, kMaxScore);
  auto playSeconds = body.Integer("playSeconds", 1, kMaxPlaySeconds);
  if (!body.ok()) return Error(400, body.error());
  // For 60 seconds of play the ceiling is 150 * 60 + 300 = 9300: 9300 passes, 9310 is too high and
  // 9205 is not a multiple of 10. Both factors are bounded by the checks above, so the product
  // cannot overflow. The answer is 422 rather than 400 because the body is well formed and only
  // its values disagree.
  if (*score % 10 != 0 || *score > kPointsPerSecond * *playSeconds + kPointsAnyway) {
    return Error(422, "the game cannot make that score in that play time");
  }
  const ReportOutcome outcome =
      storage_.ReportScore({call.accountId, leaderboard, *reportId, *score, *playSeconds, call.nowMs});
  // Read after the report is stored, so the rank takes it into account. A rank of 0 in the answer
  // means that storage gave none.
  std::optional<RankedScore> rank = storage_.Rank(leaderboard, call.accountId);
  return Json(200, {{"counted", outcome.counted}, {"best", outcome.best}, {"rank", rank ? rank->rank : 0}});
}

ApiResponse Api::Top(Call& call) {
  const std::string& leaderboard = call.path.at("leaderboard");
  if (!config_.rules.leaderboards.contains(leaderboard)) return Error(404, "no such leaderboard");
  // A limit out of range is refused, not clamped: 101 gives a 400, while leaving it out gives 10.
  auto limit = QueryNumber(call.request.query, "limit", kDefaultTopLimit, 1, kMaxTopLimit);
  if (!limit) return Error(400, "limit must be a whole number from 1 to " + std::to_string(kMaxTopLimit));
  return Json(200, Entries(storage_.Top(leaderboard, *limit)));
}

ApiResponse Api::Around(Call& call) {
  const std::string& leaderboard = call.path.at("leaderboard");
  if (!config_.rules.leaderboards.contains(leaderboard)) return Error(404, "no such leaderboard");
  // Unlike Top's limit, 0 is accepted here. The list is centred on the signed-in caller; no other
  // account can be asked for.
  auto radius = QueryNumber(call.request.query, "radius", kDefaultAroundRadius, 0, kMaxAroundRadius);
  if (!radius) return Error(400, "radius must be a whole number from 0 to " + std::to_string(kMaxAroundRadius));
  return Json(200, Entries(storage_.Around(leaderboard, call.accountId, *radius)));
}

ApiResponse Api::Rank(Call& call) {
  const std::string& leaderboard = call.path.at("leaderboard");
  if (!config_.rules.leaderboards.contains(leaderboard)) return Error(404, "no such leaderboard");
  std::optional<RankedScore> rank = storage_.Rank(leaderboard, call.accountId);
  // Having no score is a 404 here, whereas ReportScore answers a missing rank with 0.
  if (!rank) return Error(404, "no score on this leaderboard yet");
  return Json(200, {{"rank", rank->rank}, {"score", rank->score}});
}

// Adds to the caller's count, where SetAchievementSteps states the count itself. The rule's total
// goes along to storage, which does not get it from anywhere else in this call.
ApiResponse Api::IncrementAchievement(Call& call) {
  auto rule = config_.rules.achievements.find(call.path.at("achievement"));
  if (rule == config_.rules.achievements.end()) return Error(404, "no such achievement");
  if (!rule->second.incremental) return Error(400, "this achievement has no steps: unlock it");
  RequestBody body(call.request.body, {"steps", "reportId"});
  auto steps = body.Integer("steps", 1, kMaxSteps);
  // A client that sends again what found no answer names it, so the steps count once.
  std::optional<std::string> reportId;
  // Read only when present, since the field is optional. An id that is sent must meet the same
  // length and character rules as a score's.
  if (body.Has("reportId")) reportId = body.Text("reportId", kMinReportIdLength, kMaxReportIdLength, ReportIdCharacter);
  if (!body.ok()) return Error(400, body.error());
  return Json(200, Progress(storage_.AddSteps(call.accountId, rule->first, *steps, rule->second.totalSteps, call.nowMs,
                                              reportId.value_or("")),
                            rule->second));
}

ApiResponse Api::SetAchievementSteps(Call& call) {
  auto rule = config_.rules.achievements.find(call.path.at("achievement"));
  if (rule == config_.rules.achievements.end()) return Error(404, "no such achievement");
  if (!rule->second.incremental) return Error(400, "this achievement has no steps: unlock it");
  RequestBody body(call.request.body, {"steps"});
  // Zero is allowed, unlike in an increment, where adding nothing would be pointless. There is no
  // reportId because a repeated request states the same count again instead of adding to it.
  auto steps = body.Integer("steps", 0, kMaxSteps);
  if (!body.ok()) return Error(400, body.error());
  return Json(200, Progress(storage_.SetSteps(call.accountId, rule->first, *steps, rule->second.totalSteps, call.nowMs),
                            rule->second));
}

ApiResponse Api::UnlockAchievement(Call& call) {
  auto rule = config_.rules.achievements.find(call.path.at("achievement"));
  if (rule == config_.rules.achievements.end()) return Error(404, "no such achievement");
  RequestBody body(call.request.body, {});
  if (!body.ok()) return Error(400, body.error());
  const int64_t total = rule->second.totalSteps;
  // Unlocking is setting the steps to the full total, so it works for both kinds of achievement.
  // One that is not incremental and keeps the default total is set to 1 of 1.
  return Json(200, Progress(storage_.SetSteps(call.accountId, rule->first, total, total, call.nowMs), rule->second));
}

ApiResponse Api::ListAchievements(Call& call) {
  std::map<std::string, AchievementProgress> saved;
  for (AchievementProgress& p : storage_.Achievements(call.accountId)) saved[p.achievement] = p;
  nlohmann::json list = nlohmann::json::array();
  // Goes through the configured achievements, not the saved ones: each appears once, in id order,
  // with 0 steps and locked if nothing is saved. Saved progress for an id that is no longer
  // configured is left out.
  for (const auto& [id, rule] : config_.rules.achievements) {
    auto it = saved.find(id);
    list.push_back(Progress(it != saved.end() ? it->second : AchievementProgress{id, 0, false}, rule));
  }
  return Json(200, {{"achievements", list}});
}

}  // namespace server
