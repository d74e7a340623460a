#include "profile/CheckExport.h"

#include <cstdio>
#include <sstream>

namespace {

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

}  // namespace

std::string ResultsCsv(const std::vector<StoredCheck>& checks) {
  std::ostringstream out;
  out << "row,check,form,taken_at,correct,real_detected,fake_detected,distrust,naivety,discernment,bias,"
         "median_seconds,item,technique,truth,answer,right,seconds\r\n";
  for (const StoredCheck& check : checks) {
    const CheckScore s = ScoreCheck(check.answers);
    out << "check," << check.number << ',' << Field(check.form) << ',' << Field(check.takenAt) << ',' << s.correct
        << ',' << s.realDetected << ',' << s.fakeDetected << ',' << s.distrust << ',' << s.naivety << ','
        << Number(s.discernment) << ',' << Number(s.bias) << ',' << Number(s.medianSeconds) << ",,,,,,\r\n";
  }
  for (const StoredCheck& check : checks) {
    for (const CheckAnswer& a : check.answers) {
      out << "answer," << check.number << ',' << Field(check.form) << ',' << Field(check.takenAt) << ",,,,,,,,,"
          << Field(a.item) << ',' << Field(a.technique) << ',' << (a.itemIsReal ? "real" : "fake") << ','
          << (a.saidReal ? "real" : "fake") << ',' << (a.Right() ? "right" : "wrong") << ',' << Number(a.seconds)
          << "\r\n";
    }
  }
  return out.str();
}
