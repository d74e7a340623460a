#pragma once
// A burst emitter: Play throws burstCount particles out of the object's position at once; each flies
// in a straight line bent by gravity and fades out over its lifetime. The state is a function of game
// time since the burst, so a burst looks the same in every run and every test.
#include <cstdint>
#include <vector>

#include "platform/core/World.h"
#include "platform/gfx/Sprite.h"

namespace eng {

struct Particle {
  Vec3 position;     // world units
  float rotation = 0;  // degrees
  float size = 0;      // world units (width and height)
  float alpha = 1;
  Color color;         // startColor with alpha applied
};

class ParticleSystem : public Component {
 public:
  ParticleSystem();

  SpriteRef sprite;  // none: the renderer draws small filled squares
  int burstCount = 12;
  float lifetime = 0.6f;  // seconds
  float speedMin = 2, speedMax = 4;  // world units per second
  float gravity = 0;      // downward acceleration, world units per second squared
  Color startColor;
  float startSize = 0.2f;  // world units
  float endSizeScale = 1;  // size at the end of life, as a share of startSize
  float spreadDegrees = 360;     // width of the cone the burst flies into
  float directionDegrees = 90;   // centre of the cone; 0 = right, 90 = up
  float spinDegrees = 180;       // fastest turn, degrees per second, either way
  int sortingOrder = 0;
  bool playOnAwake = false;

  void Play();     // a new burst from now, unless one is already playing
  void Stop();     // ends the burst and clears its particles
  void Restart();  // time back to 0 and a fresh burst
  bool isPlaying() const { return playing_; }
  float time() const;  // seconds since the burst began
  const std::vector<Particle>& particles() const { return particles_; }
  uint64_t creationOrder() const { return creationOrder_; }

  void Awake() override;
  void Update() override;

 private:
  struct Seed {
    Vec2 velocity;
    float rotation;
    float spin;
  };
  void Emit();
  void Simulate();
  float Next01();

  uint64_t creationOrder_;
  uint64_t rng_;
  bool playing_ = false;
  int64_t startFrame_ = 0;
  Vec3 origin_;
  std::vector<Seed> seeds_;
  std::vector<Particle> particles_;
};

}  // namespace eng
