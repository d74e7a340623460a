// The headline check's scores: discernment and bias to three decimals (values from Python's
// statistics.NormalDist), the counts beside them, and the words' choice between two checks.
#include <gtest/gtest.h>

#include <cmath>

#include "profile/CheckScore.h"

namespace {

// Eight real and eight false posts; `realSaidReal` of the real ones and `fakeSaidFake` of the false
// ones are judged right.
std::vector<CheckAnswer> Answers(int realSaidReal, int fakeSaidFake) {
  // The fourth field is whether the player said Real, so it must be true for a real post to be
  // right and false for a false one. Answers(7, 8) gets R7 alone wrong.
  std::vector<CheckAnswer> answers;
  for (int i = 0; i < 8; ++i) answers.push_back({"R" + std::to_string(i), "satire", true, i < realSaidReal, 2.0 + i});
  for (int i = 0; i < 8; ++i) answers.push_back({"F" + std::to_string(i), "old_news", false, i >= fakeSaidFake, 3.0});
  return answers;
}

// r and f are the arguments given to Answers; dPrime is compared with discernment and c with bias.
struct ScoreCase {
  const char* name;
  int r, f;
  int correct, distrust, naivety;
  double dPrime, c;
};

TEST(CheckScoreTest, DiscernmentAndBiasOfEachPatternOfAnswers) {
  // The expected values fit rates of (count + 0.5) / 9, which keep 0 or 8 out of 8 away from the
  // infinite ends of Probit. All right gives 8.5 / 9 = 0.944 on real posts, Probit 1.593, and
  // twice that is 3.186. In these rows distrust is how many more false posts than real ones were
  // judged right, and naivety is the reverse, neither going below 0.
  const ScoreCase cases[] = {
      {"all Real", 8, 0, 8, 0, 8, 0.000, -1.593},
      {"all Fake", 0, 8, 8, 8, 0, 0.000, 1.593},
      {"all right", 8, 8, 16, 0, 0, 3.186, 0.000},
      {"all wrong", 0, 0, 0, 0, 0, -3.186, 0.000},
      {"half and half", 4, 4, 8, 0, 0, 0.000, 0.000},
      {"one real post wrong", 7, 8, 15, 1, 0, 2.561, 0.313},
      {"one false post wrong", 8, 7, 15, 0, 1, 2.561, -0.313},
      {"one of each side wrong", 7, 7, 14, 0, 0, 1.935, 0.000},
  };
  for (const ScoreCase& k : cases) {
    SCOPED_TRACE(k.name);
    const CheckScore s = ScoreCheck(Answers(k.r, k.f));
    EXPECT_EQ(s.answered, 16);
    EXPECT_EQ(s.realDetected, k.r);
    EXPECT_EQ(s.fakeDetected, k.f);
    EXPECT_EQ(s.correct, k.correct);
    EXPECT_EQ(s.distrust, k.distrust);
    EXPECT_EQ(s.naivety, k.naivety);
    // Half a unit of the third decimal, the precision of the table.
    EXPECT_NEAR(s.discernment, k.dPrime, 0.0005);
    EXPECT_NEAR(s.bias, k.c, 0.0005);
    EXPECT_TRUE(std::isfinite(s.discernment) && std::isfinite(s.bias));
  }
}

TEST(CheckScoreTest, PerTechniqueAccuracyAndTheMedianTime) {
  const CheckScore s = ScoreCheck(Answers(6, 8));
  EXPECT_EQ(s.byTechnique.at("satire").asked, 8);
  EXPECT_EQ(s.byTechnique.at("satire").right, 6);
  EXPECT_EQ(s.byTechnique.at("old_news").right, 8);
  // Times 2..9 and eight of 3: the middle two of sixteen are 3 and 3.
  EXPECT_DOUBLE_EQ(s.medianSeconds, 3.0);
  // No answers at all still give a score, with nothing answered.
  EXPECT_EQ(ScoreCheck({}).answered, 0);
}

TEST(CheckScoreTest, ProbitInvertsTheNormalDistribution) {
  // Covers the middle and both tails.
  const struct { double p, z; } cases[] = {{0.5, 0.0}, {0.975, 1.959963985}, {0.001, -3.090232306},
                                           {0.9999, 3.719016485}, {0.3, -0.524400513}};
  for (const auto& k : cases) EXPECT_NEAR(Probit(k.p), k.z, 1e-8) << k.p;
  // The ends have no finite value, so whoever calls Probit must keep rates strictly between 0 and
  // 1.
  EXPECT_TRUE(std::isinf(Probit(0.0)) && Probit(0.0) < 0);
  EXPECT_TRUE(std::isinf(Probit(1.0)) && Probit(1.0) > 0);
}

TEST(CheckScoreTest, TheWordsClaimImprovementOnlyWhenDiscernmentRoseWithoutDoubtingEverything) {
  const struct {
    const char* name;
    // Real and false posts judged right in the earlier check, then in the later one.
    int r0, f0, r1, f1;
    CheckChange expected;
  } cases[] = {
      {"sharper on both sides", 5, 5, 7, 7, CheckChange::kBetter},
      {"sharper on real news only", 4, 6, 7, 6, CheckChange::kBetter},
      {"more fakes caught, real news doubted", 6, 4, 3, 8, CheckChange::kSharperButMoreSuspicious},
      {"from believing everything to doubting everything", 8, 0, 0, 8, CheckChange::kMoreSuspicious},
      {"doubting more, fakes the same", 7, 5, 4, 5, CheckChange::kMoreSuspicious},
      {"from believing everything to telling them apart", 8, 0, 8, 8, CheckChange::kBetter},
      {"no change", 6, 6, 6, 6, CheckChange::kNoClearChange},
      {"worse", 7, 7, 5, 5, CheckChange::kNoClearChange},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // From 6 and 4 to 3 and 8, discernment rises from about 0.59 to 1.31 but bias goes from -0.29
    // to 0.94, so the gain comes with suspicion. From 8 and 0 to 8 and 8 the bias rises even more,
    // by 1.593, yet ends at 0, which counts as plain improvement.
    EXPECT_EQ(CompareChecks(ScoreCheck(Answers(k.r0, k.f0)), ScoreCheck(Answers(k.r1, k.f1))), k.expected);
  }
}

}  // namespace
