/*
 * Gives all copies of a clip one shared block holding the description and the samples. Name and
 * length are ready from construction; Samples fills pcm on first need.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace eng {

struct AudioClip::Shared {
  // sampleCount reads the description member, not the moved-from d, so description must stay
  // declared before it.
  Shared(SoundDescription d, int rate) : description(std::move(d)), sampleRate(rate), sampleCount(SampleCount(description, rate)) {}

  const SoundDescription description;
  const int sampleRate;
  const size_t sampleCount;
  // Rendering fills pcm once; the clip is immutable to everyone who sees it.
  mutable std::once_flag once;
  mutable std::atomic<bool> done{false};
  mutable PcmClip pcm;
};

AudioClip::AudioClip(SoundDescription description, int sampleRate)
    : shared_(std::make_shared<const Shared>(std::move(description), sampleRate)) {}

const std::string& AudioClip::name() const {
  static const std::string none;
  return shared_ ? shared_->description.name : none;
}

int AudioClip::sampleRate() const { return shared_ ? shared_->sampleRate : kSampleRate; }

double AudioClip::Seconds() const {
  if (!shared_ || shared_->sampleRate <= 0) return 0.0;
  return static_cast<double>(shared_->sampleCount) / shared_->sampleRate;
}

const PcmClip& AudioClip::Samples() const {
  static const PcmClip none;
  if (!shared_) return none;
  const Shared& s = *shared_;
  // Threads that arrive during the render wait here, then read the same pcm.
  std::call_once(s.once, [&s] {
    s.pcm = Synthesize(s.description, s.sampleRate);
    // Set only after pcm is filled; the release pairs with the acquire in rendered().
    s.done.store(true, std::memory_order_release);
  });
  return s.pcm;
}

bool AudioClip::rendered() const { return shared_ && shared_->done.load(std::memory_order_acquire); }

}  // namespace eng
