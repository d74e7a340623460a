#pragma once
// A sound to play: a shared, immutable handle. Copies are cheap and compare equal when they are the
// same sound, so outputs can count and cache clips by identity. A clip made from a description
// knows its name and length at once and renders its samples on first need (once, whichever thread
// asks first), then keeps them for every copy: holding every sound a scene may play costs nothing
// until one is heard.
#include <memory>
#include <string>

#include "platform/audio/Synth.h"

namespace eng {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  // No sound: plays nothing and lasts no time.
  AudioClip() = default;
  explicit AudioClip(SoundDescription description, int sampleRate = kSampleRate);

  explicit operator bool() const { return shared_ != nullptr; }
  friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.shared_ == b.shared_; }

  const std::string& name() const;
  int sampleRate() const;
  double Seconds() const;
  // The samples, rendered on the first call; empty for no sound.
  const PcmClip& Samples() const;
  bool rendered() const;
  // The same for every copy of this clip and different for every other: a key for caches.
  const void* key() const { return shared_.get(); }

 private:
  struct Shared;
  std::shared_ptr<const Shared> shared_;
};

}  // namespace eng
