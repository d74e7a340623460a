#pragma once
// Scores of the headline check, as the field scores its short tests: telling real from fake
// (discernment) kept apart from doubting everything (response bias).
//
// "Real" is the signal: a hit is a real post judged real, a false alarm a false post judged real.
// Rates carry the log-linear correction (half an answer added to each count, one to each total), so a
// perfect or an empty score stays finite.
#include <map>
#include <string>
#include <vector>

struct CheckAnswer {
  std::string item;       // "A07"
  std::string technique;  // "satire"
  bool itemIsReal = false;
  bool saidReal = false;
  double seconds = 0;  // from the post shown to the answer

  bool Right() const { return itemIsReal == saidReal; }
};

struct TechniqueScore {
  int right = 0;
  int asked = 0;
};

struct CheckScore {
  int answered = 0;
  int correct = 0;
  int realPosts = 0;      // how many real posts were asked
  int fakePosts = 0;
  int realDetected = 0;   // r: real posts judged real
  int fakeDetected = 0;   // f: false posts judged fake
  int distrust = 0;       // posts judged fake beyond the number of false posts
  int naivety = 0;        // posts judged real beyond the number of real posts
  double discernment = 0; // d' = z(H) - z(FA)
  double bias = 0;        // c = -(z(H) + z(FA)) / 2; above 0 leans to "Fake"
  double medianSeconds = 0;
  std::map<std::string, TechniqueScore> byTechnique;
};

CheckScore ScoreCheck(const std::vector<CheckAnswer>& answers);

// The inverse of the standard normal distribution function, for 0 < p < 1.
double Probit(double p);

// What a later check says about an earlier one. The words claim improvement only when discernment
// rose and the bias did not move toward "Fake" by more than kBiasMargin while fewer real posts were
// believed; such a move is always said, even beside a rise.
enum class CheckChange { kBetter, kSharperButMoreSuspicious, kMoreSuspicious, kNoClearChange };
inline constexpr double kBiasMargin = 0.25;
CheckChange CompareChecks(const CheckScore& before, const CheckScore& after);
