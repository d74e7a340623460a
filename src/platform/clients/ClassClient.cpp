/*
 * Turns the class server's JSON replies into structs and the game's reports into JSON bodies, and
 * also checks typed join codes and translates join statuses. Replies are checked field by field
 * before they are read: a fault in a class reply refuses the whole reply, while an unreadable
 * board row costs only that row. Report values are brought within limits on the way out. The
 * functions share no state, so they can be called in any order.
 */
#include "platform/clients/ClassClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace eng {

namespace {

using Json = nlohmann::json;

// Nicknames and names are shown in one line; a longer one is the server's mistake, not ours to draw.
constexpr size_t kMaxNameBytes = 80;

// The key must be known to exist before j[key], since reading a missing key of a const object is
// undefined. The limit counts bytes, so 80 bytes hold only 40 two-byte letters.
bool IsText(const Json& j, const char* key, bool mayBeEmpty = false) {
  if (!j.contains(key) || !j[key].is_string()) return false;
  const auto& s = j[key].get_ref<const std::string&>();
  return (mayBeEmpty || !s.empty()) && s.size() <= kMaxNameBytes;
}

// Nothing comes back in two cases: null means there is no challenge, while a malformed one also
// sets bad. bad is never cleared here, so the caller starts it as false.
std::optional<ClassChallenge> ReadChallenge(const Json& c, bool& bad) {
  if (c.is_null()) return std::nullopt;
  if (!c.is_object() || !IsText(c, "id") || !c.contains("seed") || !c["seed"].is_number_integer() ||
      !IsText(c, "ends_at")) {
    bad = true;
    return std::nullopt;
  }
  // Read as 64 bits so the range can be checked before narrowing: 4294967296 would otherwise turn
  // into seed 0.
  const int64_t seed = c["seed"].get<int64_t>();
  if (seed < 0 || seed > static_cast<int64_t>(UINT32_MAX)) {
    bad = true;
    return std::nullopt;
  }
  return ClassChallenge{c["id"].get<std::string>(), static_cast<uint32_t>(seed), c["ends_at"].get<std::string>()};
}

// d' and c as the server takes them: within +-20 (an unbounded one at its end), never NaN.
double Measure(double value) { return std::isnan(value) ? 0.0 : std::clamp(value, -20.0, 20.0); }

}  // namespace

std::optional<std::string> NormalClassCode(std::string_view typed) {
  // Nothing is trimmed, so a space typed at the end makes the code too long.
  if (typed.size() != kClassCodeLength) return std::nullopt;
  std::string code;
  for (char c : typed) {
    // toupper is undefined for negative values, which a plain char can hold.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // "abc234" becomes "ABC234", but "abc23o" is refused: letters left out of the set are not
    // swapped for look-alikes.
    if (kClassCodeLetters.find(upper) == std::string_view::npos) return std::nullopt;
    code += upper;
  }
  return code;
}

std::optional<ClassInfo> ParseClassReply(std::string_view body) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so fails the next check.
  const Json j = Json::parse(body, nullptr, false);
  if (!j.is_object() || !j.contains("class") || !j["class"].is_object() || !IsText(j, "nickname")) return std::nullopt;
  const Json& c = j["class"];
  if (!IsText(c, "id") || !IsText(c, "name")) return std::nullopt;
  ClassInfo info{.id = c["id"].get<std::string>(), .name = c["name"].get<std::string>(),
                 .nickname = j["nickname"].get<std::string>()};
  // Settings may be absent, in whole or in part, and ClassInfo's defaults then stand. One that is
  // present with the wrong type refuses the reply.
  if (c.contains("settings")) {
    const Json& s = c["settings"];
    if (!s.is_object()) return std::nullopt;
    if (s.contains("game_speed")) {
      if (!s["game_speed"].is_number_integer()) return std::nullopt;
      info.gameSpeed = s["game_speed"].get<int>();
    }
    if (s.contains("language")) {
      // Empty text is accepted here because it has a meaning: the player keeps their own language.
      if (!IsText(s, "language", true)) return std::nullopt;
      info.language = s["language"].get<std::string>();
    }
    if (s.contains("check_on")) {
      if (!s["check_on"].is_boolean()) return std::nullopt;
      info.checkOn = s["check_on"].get<bool>();
    }
  }
  bool bad = false;
  if (c.contains("challenge")) info.challenge = ReadChallenge(c["challenge"], bad);
  // Tells a malformed challenge from an absent one, as both leave info.challenge empty.
  if (bad) return std::nullopt;
  return info;
}

std::optional<std::vector<ClassBoardRow>> ParseClassBoard(std::string_view body) {
  const Json j = Json::parse(body, nullptr, false);
  // A missing list is an error, but an empty one gives an empty board.
  if (!j.is_object() || !j.contains("entries") || !j["entries"].is_array()) return std::nullopt;
  std::vector<ClassBoardRow> rows;
  for (const Json& e : j["entries"]) {
    // A row the game cannot read is left out; the others still show.
    if (!e.is_object() || !e.contains("rank") || !e["rank"].is_number_integer() || !IsText(e, "nickname") ||
        !e.contains("score") || !e["score"].is_number_integer()) {
      continue;
    }
    // Rows stay in the server's order and are not sorted by rank. A row without "me" counts as
    // someone else's.
    rows.push_back({e["rank"].get<int>(), e["nickname"].get<std::string>(), e["score"].get<int64_t>(),
                    e.value("me", false)});
  }
  return rows;
}

std::string ClassGameName(std::string_view name) {
  std::string out;
  for (char c : name) {
    // The limit counts the bytes kept, so dropped characters do not use it up.
    if (out.size() >= kMaxGameNameBytes) break;
    if (std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-') out += c;
  }
  // A name with nothing left still goes out as readable text, not as an empty string.
  return out.empty() ? std::string("Mini-game") : out;
}

std::string ClassRunBody(const ClassRunReport& r) {
  Json games = Json::array();
  for (const auto& g : r.games) {
    if (games.size() >= kMaxReportedGames) break;
    // Levels outside 0 to 99 go to the nearer end: 120 is sent as 99 and -3 as 0.
    games.push_back({{"game", ClassGameName(g.game)}, {"level", std::clamp(g.level, 0, 99)}, {"won", g.won}});
  }
  Json body = {{"score", r.score}, {"played_at", r.playedAt}, {"games", games}};
  // Outside a challenge the key is still sent, with null as its value.
  body["challenge_id"] = r.challengeId.empty() ? Json() : Json(r.challengeId);
  return body.dump();
}

std::string ClassCheckBody(const ClassCheckReport& r) {
  // JSON has no NaN or infinity, and the library would write null for them; Measure makes sure
  // d_prime and c go out as numbers.
  return Json{{"number", r.number},
              {"form", r.form},
              {"correct", r.correct},
              {"real_detected", r.realDetected},
              {"fake_detected", r.fakeDetected},
              {"distrust", r.distrust},
              {"naivety", r.naivety},
              {"d_prime", Measure(r.dPrime)},
              {"c", Measure(r.c)},
              {"taken_at", r.takenAt}}
      .dump();
}

ClassAnswer ClassJoinAnswer(int status) {
  switch (status) {
    case 200: return ClassAnswer::Ok;
    case 0: return ClassAnswer::NoConnection;
    case 400: return ClassAnswer::BadNickname;
    case 404: return ClassAnswer::UnknownCode;
    case 429: return ClassAnswer::TooManyTries;
    // A server failure such as 503 is treated like no connection. Any other status not listed,
    // such as 403, counts as refused.
    default: return status >= 500 ? ClassAnswer::NoConnection : ClassAnswer::Refused;
  }
}

}  // namespace eng
