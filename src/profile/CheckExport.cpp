/*
 * Turns finished checks into the text of one CSV table. The scores are not taken from the stored
 * check: ScoreCheck works them out again from its answers, so both kinds of row rest on the same
 * data. Both kinds also share one header of 19 columns, so a column added there needs a place in
 * each of them.
 */
#include "profile/CheckExport.h"

#include <cstdio>
#include <sstream>

namespace {

// Quotes a text only when a comma, a quote or a line break would split it, and doubles the quotes
// inside: a "b" is written as "a ""b""".
std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// "old_news 2/2; satire 1/2": right of asked for each technique.
std::string ByTechnique(const CheckScore& s) {
  std::string text;
  for (const auto& [technique, t] : s.byTechnique) {
    text += (text.empty() ? "" : "; ") + technique + " " + std::to_string(t.right) + "/" + std::to_string(t.asked);
  }
  return text;
}

}  // namespace

std::string ResultsCsv(const std::vector<StoredCheck>& checks) {
  std::ostringstream out;
  out << "row,check,form,taken_at,correct,real_detected,fake_detected,distrust,naivety,discernment,bias,"
         "median_seconds,by_technique,item,technique,truth,answer,right,seconds\r\n";
  for (const StoredCheck& check : checks) {
    const CheckScore s = ScoreCheck(check.answers);
    // Thirteen columns carry the check and its scores; the six left empty at the end are item to
    // seconds.
    out << "check," << check.number << ',' << Field(check.form) << ',' << Field(check.takenAt) << ',' << s.correct
        << ',' << s.realDetected << ',' << s.fakeDetected << ',' << s.distrust << ',' << s.naivety << ','
        << Number(s.discernment) << ',' << Number(s.bias) << ',' << Number(s.medianSeconds) << ','
        << Field(ByTechnique(s)) << ",,,,,,\r\n";
  }
  for (const StoredCheck& check : checks) {
    for (const CheckAnswer& a : check.answers) {
      // The run of commas passes over the nine score columns, correct to by_technique, so item
      // lands in column 14.
      out << "answer," << check.number << ',' << Field(check.form) << ',' << Field(check.takenAt) << ",,,,,,,,,,"
          << Field(a.item) << ',' << Field(a.technique) << ',' << (a.itemIsReal ? "real" : "fake") << ','
          << (a.saidReal ? "real" : "fake") << ',' << (a.Right() ? "right" : "wrong") << ',' << Number(a.seconds)
          << "\r\n";
    }
  }
  return out.str();
}
