/*
 * Keeps a numbered series of headline checks in the preferences, one JSON record per check.
 * ChecksTaken counts the finished ones, so the record after that count is the one in progress.
 * Next() resumes that record or makes a new check, SaveAnswers() stores its progress, and Finish()
 * stores it and moves the count on.
 */
#include "profile/CheckBook.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "profile/PrefKeys.h"

namespace {

// The check's number is not in the JSON; it comes from the key, and Decode gets it from its
// caller.
std::string Encode(const CheckProgress& check) {
  nlohmann::json answers = nlohmann::json::array();
  for (const CheckAnswer& a : check.answers) {
    answers.push_back({{"item", a.item}, {"technique", a.technique}, {"real", a.itemIsReal},
                       {"said_real", a.saidReal}, {"seconds", a.seconds}});
  }
  return nlohmann::json{{"form", check.form}, {"started_at", check.startedAt}, {"order", check.order},
                        {"answers", answers}}
      .dump();
}

// A stored check as written by Encode; nothing (and a warning) when it was changed into something else.
std::optional<CheckProgress> Decode(const std::string& text, int number) {
  // With exceptions off, bad JSON gives a discarded value that fails the object test below, so it
  // ends in the same warning as a missing field. Only "order" may be absent.
  const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  try {
    if (!data.is_object()) throw std::runtime_error("not an object");
    CheckProgress check{number, data.at("form").get<std::string>(), data.at("started_at").get<std::string>(),
                        data.value("order", std::vector<std::string>()), {}};
    for (const nlohmann::json& a : data.at("answers")) {
      check.answers.push_back({a.at("item").get<std::string>(), a.at("technique").get<std::string>(),
                               a.at("real").get<bool>(), a.at("said_real").get<bool>(),
                               std::round(a.at("seconds").get<double>() * 1000) / 1000});
    }
    return check;
  } catch (const std::exception& e) {
    eng::Log::Warning("The stored headline check " + std::to_string(number) + " cannot be read (" + e.what() +
                      "); it is left as it is and not counted");
    return std::nullopt;
  }
}

}  // namespace

std::string IsoTime(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// The clamp keeps a damaged count from sending the loops below past the checks on offer.
int CheckBook::ChecksTaken() { return std::clamp(prefs_.GetInt(keys::ChecksTaken, 0), 0, kChecksOffered); }

int64_t CheckBook::LastCheckAt() {
  try {
    return std::stoll(prefs_.GetString(keys::CheckLastAt, "0"));
  } catch (const std::exception&) {
    // Covers both text that is no number and a number too large for the type.
    return 0;
  }
}

// Unreadable records are skipped, so the list can be shorter than ChecksTaken(); use each entry's
// number, not its index.
std::vector<StoredCheck> CheckBook::Finished() {
  std::vector<StoredCheck> checks;
  for (int n = 1; n <= ChecksTaken(); ++n) {
    if (std::optional<CheckProgress> c = Decode(prefs_.GetString(keys::Check(n)), n))
      checks.push_back({n, c->form, c->startedAt, std::move(c->answers)});
  }
  return checks;
}

std::optional<CheckProgress> CheckBook::Unfinished() {
  const int n = ChecksTaken() + 1;
  if (n > kChecksOffered) return std::nullopt;
  const std::string text = prefs_.GetString(keys::Check(n));
  return text.empty() ? std::nullopt : Decode(text, n);
}

// A new check is only returned, not stored: until SaveAnswers() runs, another call shuffles
// afresh. The form order is stored at once, so later checks follow the same draw.
CheckProgress CheckBook::Next(const CheckForms& forms, eng::Random& random, int64_t now) {
  if (std::optional<CheckProgress> check = Unfinished()) return *check;
  std::string order = prefs_.GetString(keys::CheckFormOrder);
  if (order != "AB" && order != "BA") {
    order = DrawFormOrder(random.Range(0, 2) == 1);
    prefs_.SetString(keys::CheckFormOrder, order);
  }
  const int n = ChecksTaken() + 1;
  CheckProgress check{n, FormOfCheck(order, n), IsoTime(now), {}, {}};
  if (const auto form = forms.forms.find(check.form); form != forms.forms.end()) {
    for (const CheckItem& item : form->second) check.order.push_back(item.id);
  }
  // Fisher-Yates shuffle: with 3 items, slot 2 swaps with one of 0..2, then slot 1 with one of
  // 0..1. It needs Range to exclude its upper bound.
  for (size_t i = check.order.size(); i > 1; --i) {
    std::swap(check.order[i - 1], check.order[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
  }
  return check;
}

void CheckBook::SaveAnswers(const CheckProgress& check) { prefs_.SetString(keys::Check(check.number), Encode(check)); }

void CheckBook::Finish(const CheckProgress& check, int64_t now) {
  // Finished() reads every number up to the count, so record and count belong in one transaction.
  // Setting the count to check.number, not adding one, means finishing the same check twice does
  // not count it twice.
  prefs_.Transaction([&] {
    prefs_.SetString(keys::Check(check.number), Encode(check));
    prefs_.SetInt(keys::ChecksTaken, check.number);
    prefs_.SetString(keys::CheckLastAt, std::to_string(now));
  });
}
