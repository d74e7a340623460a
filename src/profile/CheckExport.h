#pragma once
// The headline checks as one CSV file (RFC 4180) for a spreadsheet: a "check" row per check with
// every score (and the right answers of each technique), then an "answer" row per answer. Columns a row kind does not use are left empty.
#include <string>
#include <vector>

#include "profile/CheckScore.h"

struct StoredCheck {
  int number = 0;       // 1 for the first check the player took
  std::string form;     // "A" or "B"
  std::string takenAt;  // ISO 8601, UTC
  std::vector<CheckAnswer> answers;
};

std::string ResultsCsv(const std::vector<StoredCheck>& checks);
