/*
 * Turns a list of answers into counts, rates and signal-detection scores, and compares two such
 * results. ScoreCheck counts in one pass, then sends the corrected hit and false-alarm rates
 * through Probit; discernment is the difference of the two z values and bias their negated mean.
 * CompareChecks works from finished scores only and never sees the answers.
 */
#include "profile/CheckScore.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// 8 of 8 gives 8.5 / 9 = 0.944 and 0 of 8 gives 0.5 / 9 = 0.056, so neither reaches 1 or 0, where
// Probit is infinite. 0 of 0 gives 0.5, whose z is 0.
double Corrected(int count, int total) { return (count + 0.5) / (total + 1.0); }

}  // namespace

double Probit(double p) {
  // A rational first guess, then one Halley step against erfc: good to double precision.
  static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02, -2.759285104469687e+02,
                                 1.383577518672690e+02, -3.066479806614716e+01, 2.506628277459239e+00};
  static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                                 6.680131188771972e+01, -1.328068155288572e+01};
  static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                                 -2.549732539343734e+00, 4.374664141464968e+00, 2.938163982698783e+00};
  static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                                 3.754408661907416e+00};
  if (!(p > 0.0 && p < 1.0)) return p <= 0.0 ? -INFINITY : INFINITY;
  constexpr double kLow = 0.02425;
  double x;
  if (p < kLow || p > 1.0 - kLow) {
    // The tail formula is for the low end. A high p goes in as 1 - p and the sign is turned
    // afterwards, as the curve is symmetric: 0.99 is worked as 0.01.
    const double q = std::sqrt(-2.0 * std::log(p < kLow ? p : 1.0 - p));
    x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
        ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1.0);
    if (p > 1.0 - kLow) x = -x;
  } else {
    const double q = p - 0.5, r = q * q;
    x = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
        (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1.0);
  }
  // The erfc term is the distribution function at x, so e is the error of the first guess;
  // dividing it by the density there gives the step u.
  const double e = 0.5 * std::erfc(-x / std::sqrt(2.0)) - p;
  const double u = e * std::sqrt(2.0 * std::numbers::pi) * std::exp(x * x / 2.0);
  return x - u / (1.0 + x * u / 2.0);
}

CheckScore ScoreCheck(const std::vector<CheckAnswer>& answers) {
  CheckScore s;
  std::vector<double> times;
  int saidReal = 0;
  for (const CheckAnswer& a : answers) {
    ++s.answered;
    (a.itemIsReal ? s.realPosts : s.fakePosts) += 1;
    if (a.saidReal) ++saidReal;
    if (a.Right()) {
      ++s.correct;
      (a.itemIsReal ? s.realDetected : s.fakeDetected) += 1;
    }
    TechniqueScore& t = s.byTechnique[a.technique];
    ++t.asked;
    if (a.Right()) ++t.right;
    times.push_back(a.seconds);
  }
  const int saidFake = s.answered - saidReal;
  // The answers given and the posts asked add up to the same total, so at most one of these two is
  // above 0: 16 answers of "fake" to 8 real and 8 false posts give distrust 8 and naivety 0.
  s.distrust = std::max(0, saidFake - s.fakePosts);
  s.naivety = std::max(0, saidReal - s.realPosts);
  const double zHit = Probit(Corrected(s.realDetected, s.realPosts));
  const double zFalseAlarm = Probit(Corrected(s.fakePosts - s.fakeDetected, s.fakePosts));
  s.discernment = zHit - zFalseAlarm;
  // For those 16 answers both z values are about -1.593, so discernment is 0 and bias about 1.593.
  s.bias = -(zHit + zFalseAlarm) / 2.0;
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    s.medianSeconds = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
  }
  return s;
}

CheckChange CompareChecks(const CheckScore& before, const CheckScore& after) {
  const bool sharper = after.discernment > before.discernment;
  // A move toward "Fake" from believing everything to a balance costs no real news: it is only
  // suspicion when real posts were also judged fake more often.
  const auto realRate = [](const CheckScore& s) {
    return s.realPosts > 0 ? static_cast<double>(s.realDetected) / s.realPosts : 0.0;
  };
  // Going from 16 answers of "real" to a perfect score moves the bias from about -1.593 to 0, far
  // past the margin, but the real rate stays 1, so the result is kBetter.
  const bool moreSuspicious = after.bias - before.bias > kBiasMargin && realRate(after) < realRate(before);
  if (moreSuspicious) return sharper ? CheckChange::kSharperButMoreSuspicious : CheckChange::kMoreSuspicious;
  return sharper ? CheckChange::kBetter : CheckChange::kNoClearChange;
}
