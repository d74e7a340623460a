#pragma once
// The player's headline checks, kept in the preference store so that the data reset erases them and
// nothing leaves the machine. Each check is one key holding its answers ("check_1" ...): every answer
// rewrites it, so a game killed mid-check loses no answer already given, and a check becomes
// finished together with the count of finished checks, in one change, so no check is ever half
// counted. An unfinished check is taken up again where it stopped.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/store/PrefStore.h"
#include "profile/CheckForms.h"
#include "profile/CheckExport.h"
#include "profile/CheckSchedule.h"

struct CheckProgress {
  int number = 0;
  std::string form;
  std::string startedAt;  // ISO 8601, UTC
  std::vector<std::string> order;  // the posts' ids in the order they are shown, drawn at the start
  std::vector<CheckAnswer> answers;
};

class CheckBook {
 public:
  explicit CheckBook(eng::PrefStore& prefs) : prefs_(prefs) {}

  int ChecksTaken();
  // The finished checks, first first.
  std::vector<StoredCheck> Finished();
  // The check begun and not finished, if any.
  std::optional<CheckProgress> Unfinished();
  // The next check to take: the unfinished one, or a new one with the form its number calls for
  // (the order of forms is drawn the first time and kept). A new check shows the posts of
  // its form in an order drawn at its start (so real and false never alternate in a pattern).
  CheckProgress Next(const CheckForms& forms, eng::Random& random, int64_t now);
  void SaveAnswers(const CheckProgress& check);
  void Finish(const CheckProgress& check, int64_t now);
  int64_t LastCheckAt();

 private:
  eng::PrefStore& prefs_;
};

std::string IsoTime(int64_t unixSeconds);
