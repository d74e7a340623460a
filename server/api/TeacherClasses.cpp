// The teacher's classes: made with a join code, their settings, challenges, the report the
// teacher's page draws, the projector board, the CSV of everything, ending and erasing.
#include <sodium.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "api/ClassJson.h"
#include "api/DisplayName.h"
#include "api/RequestBody.h"
#include "api/Rfc3339.h"
#include "api/Secrets.h"
#include "api/TeacherApi.h"
#include "api/TeacherReport.h"

namespace server {

namespace {

using nlohmann::json;

ApiResponse Json(int status, const json& body) { return {status, body.dump(), {}, {}}; }
ApiResponse Error(int status, const std::string& reason) { return ErrorResponse(status, reason); }

// Bounds the loop in CreateClass, so a run of taken codes ends in a 503 instead of going on.
constexpr int kCodeTries = 20;
constexpr int64_t kSpeeds[] = {100, 75, 50, 25};

bool LanguageCharacter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// The settings of a body, each field optional against what the class has.
std::optional<ClassSettings> ReadSettings(RequestBody& body, ClassSettings s, std::string& error) {
  // Asking Has first tells an absent field, which keeps its value in s, from a bad one. The copy s
  // is changed, so a refused body leaves the caller's settings as they were.
  if (body.Has("game_speed")) {
    auto speed = body.Integer("game_speed", 25, 100);
    // Integer checks only the range; a value such as 60 lies within it but is refused here. This
    // error is not recorded in body, so callers must look at the returned optional and not just at
    // body.ok().
    if (speed && std::find(std::begin(kSpeeds), std::end(kSpeeds), *speed) == std::end(kSpeeds)) {
      error = "game_speed must be 100, 75, 50 or 25";
      return std::nullopt;
    }
    if (speed) s.gameSpeed = *speed;
  }
  if (body.Has("language")) {
    // The minimum of 0 lets a body set the language to an empty text.
    auto language = body.Text("language", 0, 8, LanguageCharacter);
    if (language) s.language = *language;
  }
  if (body.Has("check_on")) {
    auto on = body.Boolean("check_on");
    if (on) s.checkOn = *on;
  }
  // Wrong types and ranges met by the getters above are collected in body and reported here, once
  // for all fields.
  if (!body.ok()) {
    error = body.error();
    return std::nullopt;
  }
  return s;
}

}  // namespace

// An unknown id and another teacher's class both give nothing, so the 404 does not reveal that a
// class exists. The at() throws if the key is absent, so only routes with {class} in their pattern
// may use this. The result is a copy: handlers that change the class must update it before
// answering from it.
std::optional<ClassInfo> TeacherApi::OwnClass(Call& call) {
  auto info = storage_.Classes().FindClass(call.path.at("class"), call.nowMs);
  if (!info || info->teacherId != call.teacherId) return std::nullopt;
  return info;
}

ApiResponse TeacherApi::ListClasses(Call& call) {
  // Starts as an array, so a teacher without classes gets [] and not null.
  json list = json::array();
  for (const ClassInfo& info : storage_.Classes().TeacherClasses(call.teacherId, call.nowMs)) {
    list.push_back(TeacherClassJson(info));
  }
  return Json(200, {{"classes", list}});
}

ApiResponse TeacherApi::CreateClass(Call& call) {
  RequestBody body(call.request.body, {"name", "game_speed", "language", "check_on"});
  auto name = body.Text("name", 1, kMaxNameBytes);
  std::string problem;
  // Settings are read only if the name was fine, starting from the defaults. The two checks below
  // must keep their order: with a bad name, problem is still empty and the reason is in body.
  auto settings = body.ok() ? ReadSettings(body, {}, problem) : std::nullopt;
  if (!body.ok()) return Error(400, body.error());
  if (!settings) return Error(400, problem);
  const std::string clean = CleanDisplayName(*name);
  // The length check above saw the raw text; cleaning can still leave nothing of it.
  if (clean.empty()) return Error(400, "name has nothing left to show once cleaned");
  ClassInfo info{secrets::RandomHex(16), call.teacherId, clean, "", *settings, call.nowMs, 0, std::nullopt};
  // A false from AddClass is taken to mean that the join code is in use. Each try changes only the
  // code; the id and the other fields stay the same.
  for (int i = 0; i < kCodeTries; ++i) {
    info.joinCode = NewJoinCode();
    if (storage_.Classes().AddClass(info)) return Json(201, TeacherClassJson(info));
  }
  return Error(503, "no free join code was found; try again");
}

ApiResponse TeacherApi::GetClass(Call& call) {
  auto info = OwnClass(call);
  if (!info) return Error(404, "no such class");
  return Json(200, TeacherClassJson(*info));
}

ApiResponse TeacherApi::ChangeSettings(Call& call) {
  auto info = OwnClass(call);
  if (!info) return Error(404, "no such class");
  RequestBody body(call.request.body, {"game_speed", "language", "check_on"});
  std::string problem;
  // Starting from the class's present settings makes this a partial change: a body with only
  // check_on keeps the speed and the language.
  auto settings = ReadSettings(body, info->settings, problem);
  if (!settings) return Error(400, problem);
  storage_.Classes().SetSettings(info->id, *settings, call.nowMs);
  // Brings the copy in line with what was stored, so the answer needs no second read.
  info->settings = *settings;
  return Json(200, TeacherClassJson(*info));
}

ApiResponse TeacherApi::StartChallenge(Call& call) {
  auto info = OwnClass(call);
  if (!info) return Error(404, "no such class");
  // endedMs is 0 while a class is running, and a challenge can start only then.
  if (info->endedMs != 0) return Error(409, "the class has ended");
  RequestBody body(call.request.body, {"minutes"});
  // Minutes become milliseconds for the end time: 45 gives an end 2700000 ms after now. The upper
  // bound keeps that product small.
  auto minutes = body.Integer("minutes", 1, kMaxChallengeMinutes);
  if (!body.ok()) return Error(400, body.error());
  // A positive 31-bit seed: the game reads it as any whole number.
  const Challenge challenge{secrets::RandomHex(16), static_cast<int64_t>(randombytes_random() & 0x7fffffff) + 1,
                            call.nowMs, call.nowMs + *minutes * 60'000};
  storage_.Classes().AddChallenge(info->id, challenge);
  info->challenge = challenge;
  return Json(201, TeacherClassJson(*info));
}

// Unlike ChangeSettings, this answers from a fresh read, because the store records the end and
// info still holds the state before it.
ApiResponse TeacherApi::EndClass(Call& call) {
  auto info = OwnClass(call);
  if (!info) return Error(404, "no such class");
  storage_.Classes().EndClass(info->id, call.nowMs);
  return Json(200, TeacherClassJson(*storage_.Classes().FindClass(info->id, call.nowMs)));
}

ApiResponse TeacherApi::EraseClass(Call& call) {
  auto info = OwnClass(call);
  if (!info) return Error(404, "no such class");
  const RowCounts removed = storage_.Classes().EraseClass(info->id);
  int64_t total = 0;
  // Adds up the rows removed per table: 2 in one and 30 in another give 32. The answer has both
  // the table counts and this sum.
  for (const auto& [table, rows] : removed) total += rows;
  return Json(200, {{"erased", removed}, {"rows", total}});
}

ApiResponse TeacherApi::Report(Call& call) {
  auto info = OwnClass(call);
  if (!info) return Error(404, "no such class");
  // Only the report calls Touch; Board and Csv read the class without it.
  storage_.Classes().Touch(info->id, call.nowMs);
  return Json(200, ReportJson(storage_.Classes(), *info));
}

ApiResponse TeacherApi::Board(Call& call) {
  auto info = OwnClass(call);
  if (!info) return Error(404, "no such class");
  return Json(200, BoardJson(storage_.Classes(), *info));
}

ApiResponse TeacherApi::Csv(Call& call) {
  auto info = OwnClass(call);
  if (!info) return Error(404, "no such class");
  ApiResponse r{200, ReportCsv(storage_.Classes(), *info), {}, {}};
  // Replaces the default type on success only, so the 404 above keeps its usual form. The header
  // after it makes the browser save the answer as a file named by the join code.
  r.contentType = "text/csv; charset=utf-8";
  r.headers.emplace_back("Content-Disposition", "attachment; filename=\"class-" + info->joinCode + ".csv\"");
  return r;
}

}  // namespace server
