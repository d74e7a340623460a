/*
 * Runs a burst in two stages. Emit fixes the origin, the start frame and one seed per particle;
 * Simulate then works out every particle afresh from its seed and the elapsed time, so no error
 * builds up between frames. Restart does both, and Update repeats the second until the lifetime
 * ends.
 */
#include "platform/gfx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/gfx/CreationOrder.h"

namespace eng {
namespace {

// Steps the state by a constant and mixes a copy, so even small neighbouring seeds give
// well-spread bits.
uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

// Each system has its own random stream, so adding an effect never changes the game's own draws.
ParticleSystem::ParticleSystem() : creationOrder_(NextCreationOrder()), rng_(creationOrder_) {}

// Keeps the top 24 bits, which a float holds exactly, so the result never rounds up to 1.
float ParticleSystem::Next01() { return static_cast<float>(SplitMix(rng_) >> 40) / static_cast<float>(1 << 24); }

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  if (playing_) return;
  Restart();
}

void ParticleSystem::Restart() {
  Emit();
  // Set before Simulate, which clears it again when there is no lifetime; the other order would
  // leave an ended burst marked as playing.
  playing_ = true;
  Simulate();
}

void ParticleSystem::Stop() {
  playing_ = false;
  particles_.clear();
  seeds_.clear();
}

float ParticleSystem::time() const {
  if (!playing_) return 0;
  return static_cast<float>(static_cast<double>(world().frameCount() - startFrame_) * World::kStepSeconds);
}

void ParticleSystem::Update() {
  if (playing_) Simulate();
}

void ParticleSystem::Emit() {
  // Kept from the moment of the burst, so moving the object later does not drag its particles
  // along.
  origin_ = object().position();
  startFrame_ = world().frameCount();
  seeds_.clear();
  int count = burstCount;
  if (count < 0) {
    Log::Warning("ParticleSystem on " + object().Path() + " has a negative burstCount; emitting none");
    count = 0;
  }
  const float lo = std::min(speedMin, speedMax), hi = std::max(speedMin, speedMax);
  constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < count; ++i) {
    // Direction 90 with spread 60 gives angles from 60 up to 120 degrees. The order of the four
    // draws matters: swapping them changes how every burst looks.
    const float angle = (directionDegrees + (Next01() - 0.5f) * spreadDegrees) * kRadians;
    const float speed = lo + (hi - lo) * Next01();
    const float rotation = Next01() * 360.0f;
    const float spin = (Next01() * 2 - 1) * spinDegrees;
    seeds_.push_back({{std::cos(angle) * speed, std::sin(angle) * speed}, rotation, spin});
  }
}

void ParticleSystem::Simulate() {
  const float t = time();
  if (lifetime <= 0 || t >= lifetime) {
    if (lifetime <= 0) Log::Warning("ParticleSystem on " + object().Path() + " has no lifetime; nothing shown");
    playing_ = false;
    particles_.clear();
    return;
  }
  const float life = t / lifetime;
  const float alpha = startColor.a * (1 - life);
  // A startSize of 0.2 with endSizeScale 0.5 is 0.2 * 0.75 = 0.15 at half life.
  const float size = startSize * (1 + (endSizeScale - 1) * life);
  particles_.resize(seeds_.size());
  for (size_t i = 0; i < seeds_.size(); ++i) {
    const Seed& s = seeds_[i];
    Particle& p = particles_[i];
    p.position = origin_ + Vec3{s.velocity.x * t, s.velocity.y * t - 0.5f * gravity * t * t, 0};
    p.rotation = s.rotation + s.spin * t;
    p.size = size;
    p.alpha = alpha;
    p.color = startColor.WithAlpha(alpha);
  }
}

}  // namespace eng
