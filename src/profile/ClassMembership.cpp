/*
 * Keeps the joined class as JSON under one key and sends runs and checks to the class client. Keep
 * writes the record and applies the class's speed and language; Forget puts back the settings
 * saved in the record's "own" part. RunningChallenge, CheckOffered and the two reports read the
 * record again through Joined on each call, so they hold no copy that could go stale. A report
 * needs both a client and a joined class, and does nothing without either.
 */
#include "profile/ClassMembership.h"

#include <nlohmann/json.hpp>

#include <ctime>

#include "platform/clients/GameServiceClient.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "profile/CheckBook.h"
#include "profile/CheckScore.h"
#include "profile/PlayerSettings.h"

namespace class_membership {

namespace {

using Json = nlohmann::json;

Json Read(eng::PrefStore& prefs) {
  const std::string text = prefs.GetString(kKey, "");
  if (text.empty()) return nullptr;
  // The false turns exceptions off: broken text gives a discarded value, which is no object and so
  // takes the warning path.
  Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) {
    eng::Log::Warning("The stored class could not be read; the game plays as if no class was joined");
    return nullptr;
  }
  return j;
}

std::string Text(const Json& j, const char* key) {
  // contains comes first because [] on a const object needs the key to exist. A missing value or
  // one that is no text reads as empty.
  return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

}  // namespace

std::optional<int64_t> ParseUtcTime(const std::string& text) {
  std::tm tm{};
  int consumed = 0;
  // The fixed part is 19 characters long and %n tells how many were read, so "2027-1-03T10:00:00"
  // with 18 is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                  &tm.tm_min, &tm.tm_sec, &consumed) != 6 || consumed != 19) {
    return std::nullopt;
  }
  if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
      tm.tm_sec > 60) {
    return std::nullopt;
  }
  // tm counts years from 1900 and months from 0. timegm takes the fields as UTC, whatever time
  // zone the machine is set to.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  int64_t seconds = static_cast<int64_t>(timegm(&tm));
  size_t at = 19;
  if (at < text.size() && text[at] == '.') {
    for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {}
  }
  // Fractions of a second have been passed over and dropped. What is left must be a zone: a time
  // without one is refused.
  const std::string zone = text.substr(at);
  if (zone == "Z" || zone == "z") return seconds;
  int hours = 0, minutes = 0;
  char sign = 0;
  if (zone.size() == 6 && std::sscanf(zone.c_str(), "%c%2d:%2d", &sign, &hours, &minutes) == 3 &&
      (sign == '+' || sign == '-') && hours < 24 && minutes < 60) {
    // A plus offset means the written time is ahead of UTC, so it is taken off: 12:00:00+02:00
    // less 7200 seconds is 10:00:00 UTC.
    const int64_t offset = hours * 3600 + minutes * 60;
    return sign == '+' ? seconds - offset : seconds + offset;
  }
  return std::nullopt;
}

std::optional<eng::ClassInfo> Joined(eng::PrefStore& prefs) {
  const Json j = Read(prefs);
  // A record without an id counts as no class; other fields that are missing take the defaults
  // below.
  if (j.is_null() || Text(j, "id").empty()) return std::nullopt;
  eng::ClassInfo info{.id = Text(j, "id"), .name = Text(j, "name"), .nickname = Text(j, "nickname"),
                      .gameSpeed = j.value("game_speed", 100), .language = Text(j, "language"),
                      .checkOn = j.value("check_on", true)};
  if (j.contains("challenge") && j["challenge"].is_object()) {
    const Json& c = j["challenge"];
    info.challenge = eng::ClassChallenge{Text(c, "id"), c.value("seed", 0u), Text(c, "ends_at")};
  }
  return info;
}

void Keep(eng::PrefStore& prefs, const eng::ClassInfo& joined) {
  const Json before = Read(prefs);
  Json j = {{"id", joined.id},           {"name", joined.name},         {"nickname", joined.nickname},
            {"game_speed", joined.gameSpeed}, {"language", joined.language}, {"check_on", joined.checkOn}};
  j["challenge"] = joined.challenge ? Json{{"id", joined.challenge->id},
                                           {"seed", joined.challenge->seed},
                                           {"ends_at", joined.challenge->endsAt}}
                                    : Json();
  // The player's own settings, as they were before the first class: given back on leaving.
  if (!before.is_null() && before.contains("own") && before["own"].is_object()) {
    // Carried over, not read again: with 75 saved and a class speed of 50 applied, a second Keep
    // would otherwise save 50 as the player's own.
    j["own"] = before["own"];
  } else {
    // Has to be read before the transaction below applies the class's settings. The true keeps "no
    // clock" as it is, where false would save 25.
    j["own"] = {{"game_speed", player_settings::GameSpeed(prefs, true)},
                {"language", player_settings::Language(prefs)}};
  }
  prefs.Transaction([&] {
    prefs.SetString(kKey, j.dump());
    player_settings::SetGameSpeed(prefs, player_settings::NearestSpeed(joined.gameSpeed));
    if (!joined.language.empty()) player_settings::SetLanguage(prefs, joined.language);
  });
}

void Forget(eng::PrefStore& prefs) {
  const Json j = Read(prefs);
  prefs.Transaction([&] {
    if (!j.is_null() && j.contains("own") && j["own"].is_object()) {
      const Json& own = j["own"];
      player_settings::SetGameSpeed(prefs, own.value("game_speed", player_settings::kFullSpeed));
      // Keep skips an empty language, but here it is written too: it stands for a player who had
      // chosen none.
      player_settings::SetLanguage(prefs, Text(own, "language"));
    }
    prefs.SetString(kKey, "");
  });
}

std::optional<eng::ClassChallenge> RunningChallenge(eng::PrefStore& prefs, int64_t unixSeconds) {
  const auto joined = Joined(prefs);
  if (!joined || !joined->challenge) return std::nullopt;
  const auto ends = ParseUtcTime(joined->challenge->endsAt);
  // The end is exclusive: at the very second of ends_at the challenge is over. An end that cannot
  // be read counts as over too.
  if (!ends || unixSeconds >= *ends) return std::nullopt;
  return joined->challenge;
}

bool CheckOffered(eng::PrefStore& prefs) {
  const auto joined = Joined(prefs);
  return !joined || joined->checkOn;
}

eng::ClassClient* Client(eng::World& world) {
  eng::GameServiceClient* service = world.gameService();
  return service ? service->classes() : nullptr;
}

void ReportRun(eng::World& world, int score, const std::vector<PlayedGame>& games) {
  eng::ClassClient* client = Client(world);
  if (!client || !Joined(world.prefs())) return;
  // One clock reading serves both playedAt and the challenge, so a run reported at or after the
  // end carries no challenge id, even if it began before.
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  eng::ClassRunReport report{.score = score, .playedAt = IsoTime(now)};
  if (auto challenge = RunningChallenge(world.prefs(), now)) report.challengeId = challenge->id;
  for (const PlayedGame& g : games) report.games.push_back({g.name, g.level, g.won});
  client->ReportRun(report);
  eng::Log::Info("Class: run of " + std::to_string(score) + " points reported" +
                 (report.challengeId.empty() ? "" : " for the challenge"));
}

void ReportCheck(eng::World& world, const StoredCheck& check) {
  eng::ClassClient* client = Client(world);
  if (!client || !Joined(world.prefs())) return;
  const CheckScore s = ScoreCheck(check.answers);
  client->ReportCheck({.number = check.number, .form = check.form, .correct = s.correct,
                       .realDetected = s.realDetected, .fakeDetected = s.fakeDetected, .distrust = s.distrust,
                       .naivety = s.naivety, .dPrime = s.discernment, .c = s.bias, .takenAt = check.takenAt});
  eng::Log::Info("Class: headline check " + std::to_string(check.number) + " reported");
}

}  // namespace class_membership
