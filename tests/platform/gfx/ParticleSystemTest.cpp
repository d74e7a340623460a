/*
 * Plays bursts in a headless game and checks the particles' positions and alpha and the system's
 * time against values worked out by hand. The fixture puts one system with fixed settings on an
 * object at (2, 3, 0); the tests then mix Play, Restart and Stop with steps of the game clock.
 * Particles do not move until the game steps, so the state right after a call can be compared
 * exactly.
 */
#include "platform/gfx/ParticleSystem.h"
#include "GfxFixture.h"

namespace eng::test {
namespace {

class ParticleTest : public GfxTest {
 protected:
  ParticleTest() : system(Make("Confetti", {2, 3, 0}).AddComponent<ParticleSystem>()) {
    system.burstCount = 8;
    system.lifetime = 1;
    system.speedMin = 2;
    system.speedMax = 3;
    system.gravity = 4;
    system.startColor = Color::Hex(0xFFB703);
  }
  float FarthestFromOrigin() const {
    float far = 0;
    for (const Particle& p : system.particles()) far = std::max(far, (p.position - Vec3{2, 3, 0}).Length());
    return far;
  }

  ParticleSystem& system;
};

TEST_F(ParticleTest, BurstFliesOutFadesAndEnds) {
  EXPECT_FALSE(system.isPlaying());
  system.Play();
  ASSERT_EQ(system.particles().size(), 8u);
  EXPECT_EQ(FarthestFromOrigin(), 0);
  game.StepSeconds(0.5);
  EXPECT_NEAR(system.time(), 0.5f, 1e-5);
  // Even the least favourable flight gets this far: at speed 2 a particle covers 1 unit in 0.5 s,
  // and straight up gravity takes back 0.5 * 4 * 0.25 = 0.5.
  EXPECT_GT(FarthestFromOrigin(), 0.5f);
  EXPECT_NEAR(system.particles()[0].alpha, 0.5f, 1e-4);
  game.StepSeconds(0.6);
  EXPECT_FALSE(system.isPlaying());
  EXPECT_TRUE(system.particles().empty());
}

TEST_F(ParticleTest, RestartResetsTimeAndThrowsAFreshBurstFromTheCurrentPlace) {
  system.Play();
  game.StepSeconds(0.4);
  system.object().localPosition = {-1, 0, 0};
  system.Restart();
  EXPECT_EQ(system.time(), 0);
  ASSERT_EQ(system.particles().size(), 8u);
  for (const Particle& p : system.particles()) {
    EXPECT_EQ(p.position, (Vec3{-1, 0, 0}));
    EXPECT_EQ(p.alpha, 1);
  }
  game.StepSeconds(0.8);  // 1.2 s after the first burst: only the restart keeps it alive
  EXPECT_TRUE(system.isPlaying());
}

TEST_F(ParticleTest, PlayDuringABurstDoesNotRestartIt) {
  system.Play();
  game.StepSeconds(0.3);
  system.Play();
  EXPECT_NEAR(system.time(), 0.3f, 1e-5);
}

TEST_F(ParticleTest, GravityPullsTheBurstDown) {
  system.spreadDegrees = 0;
  system.directionDegrees = 0;  // straight right
  system.Play();
  game.StepSeconds(0.5);
  // With no upward speed only gravity changes y: 3 - 0.5 = 2.5, whatever speed between 2 and 3 a
  // particle drew.
  for (const Particle& p : system.particles()) EXPECT_NEAR(p.position.y, 3 - 0.5f * 4 * 0.25f, 1e-4);
}

TEST_F(ParticleTest, StopClearsAtOnce) {
  system.Play();
  game.StepFrames(3);
  system.Stop();
  EXPECT_FALSE(system.isPlaying());
  EXPECT_TRUE(system.particles().empty());
}

}  // namespace
}  // namespace eng::test
