// A class's challenge: while it runs, every run is drawn from its seed, on any device and after any
// runs before; the run's report names the challenge. Outside a class, or once it ends, runs are
// drawn as before.
#include <gtest/gtest.h>

#include <ctime>

#include "game/support/RunHarness.h"
#include "profile/CheckBook.h"
#include "profile/ClassMembership.h"
#include "support/clients/RecordingClassClient.h"

namespace {

using test::RunHarness;


void JoinWithChallenge(RunHarness& run, int64_t endsInSeconds) {
  const int64_t ends = static_cast<int64_t>(std::time(nullptr)) + endsInSeconds;
  class_membership::Keep(run.game.prefs(),
                         {.id = "c1", .name = "7B", .nickname = "Calm Owl",
                          .challenge = eng::ClassChallenge{"ch1", 777, IsoTime(ends)}});
}

TEST(ChallengeRunTest, TwoDevicesWithOtherSeedsDrawTheSameRoundsInAChallenge) {
  RunHarness first({.miniGames = 6, .seed = 1});
  RunHarness second({.miniGames = 6, .seed = 2});
  // Two devices without a class: their own seeds, their own rounds.
  RunHarness plainFirst({.miniGames = 6, .seed = 1});
  RunHarness plainSecond({.miniGames = 6, .seed = 2});
  ASSERT_NE(plainFirst.WinAndDraw(8), plainSecond.WinAndDraw(8));

  JoinWithChallenge(first, 3600);
  JoinWithChallenge(second, 3600);
  const std::vector<int> drawn = first.WinAndDraw(8);
  ASSERT_EQ(drawn.size(), 8u);
  EXPECT_EQ(second.WinAndDraw(8), drawn);
}

TEST(ChallengeRunTest, AnEndedChallengeDrawsFromTheDevicesOwnSeed) {
  RunHarness plain({.miniGames = 6, .seed = 1});
  RunHarness ended({.miniGames = 6, .seed = 1});
  RunHarness running({.miniGames = 6, .seed = 1});
  JoinWithChallenge(ended, -1);
  JoinWithChallenge(running, 3600);
  const std::vector<int> own = plain.WinAndDraw(8);
  EXPECT_EQ(ended.WinAndDraw(8), own);
  EXPECT_NE(running.WinAndDraw(8), own);
}

// Wins one mini-game and loses three: the run is over.
void PlayToGameOver(RunHarness& run) {
  run.StartRun();
  run.miniGame()->Win();
  for (int lost = 0; lost < 3; ++lost) {
    ASSERT_NE(run.NextMiniGame(), nullptr);
    run.miniGame()->FailAfter(0.1);
  }
  ASSERT_GE(run.StepUntil([&] { return run.game.log().Count("Game over!") > 0; }, 600), 0);
}

TEST(ChallengeRunTest, GameOverReportsTheRunWithItsGamesAndTheChallengeOnlyWhenJoined) {
  eng::RecordingClassClient alone, joined;
  RunHarness notInClass({.miniGames = 4});
  notInClass.client.classClient = &alone;
  notInClass.game.world().SetGameService(&notInClass.client);  // as the game wires its client
  PlayToGameOver(notInClass);
  EXPECT_TRUE(alone.runs.empty()) << "not in a class: nothing reported";

  RunHarness run({.miniGames = 4});
  run.client.classClient = &joined;
  run.game.world().SetGameService(&run.client);
  JoinWithChallenge(run, 3600);
  PlayToGameOver(run);
  ASSERT_EQ(joined.runs.size(), 1u);
  const eng::ClassRunReport& r = joined.runs[0];
  EXPECT_EQ(r.score, 300);
  EXPECT_EQ(r.challengeId, "ch1");
  ASSERT_EQ(r.games.size(), 4u);
  EXPECT_TRUE(r.games[0].won);
  EXPECT_EQ(r.games[0].level, 0);
  EXPECT_FALSE(r.games[3].won);
  EXPECT_FALSE(r.games[0].game.empty());
  EXPECT_TRUE(class_membership::ParseUtcTime(r.playedAt));
}

}  // namespace
