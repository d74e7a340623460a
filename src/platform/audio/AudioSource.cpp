#include "platform/audio/AudioSource.h"

#include <array>
#include <optional>

namespace eng {
namespace {

uint64_t NextSourceId() {
  static uint64_t next = 0;
  return ++next;
}

// Clip lengths in seconds, rendered once per clip on first use.
double ClipSeconds(SoundId id) {
  static std::array<std::optional<double>, kAllSoundIds.size()> lengths;
  auto& slot = lengths.at(static_cast<size_t>(id));
  if (!slot) slot = Synthesize(id).Seconds();
  return *slot;
}

}  // namespace

AudioSource::AudioSource() : sourceId_(NextSourceId()) {}

void AudioSource::PlayOneShot(SoundId sound) { PlayOneShot(sound, 1); }

void AudioSource::PlayOneShot(SoundId sound, float volumeScale) {
  if (mute) return;
  world().audio().Play(sound, volume * volumeScale, sourceId_);
  oneShotEnd_ = std::max(oneShotEnd_, world().time() + ClipSeconds(sound));
}

void AudioSource::Play() {
  if (!loop) {
    PlayOneShot(clip);
    return;
  }
  if (loopSounding_) world().audio().StopSource(sourceId_);
  loopSounding_ = false;
  looping_ = true;
  if (!mute) StartLoop();
}

void AudioSource::StartLoop() {
  world().audio().Loop(clip, volume, sourceId_);
  loopSounding_ = true;
}

void AudioSource::Stop() {
  world().audio().StopSource(sourceId_);
  looping_ = false;
  loopSounding_ = false;
  oneShotEnd_ = -1;
}

bool AudioSource::isPlaying() const { return looping_ || world().time() < oneShotEnd_; }

void AudioSource::SetMute(bool muted) {
  mute = muted;
  Update();
}

void AudioSource::Update() {
  if (mute && !mutedSeen_) {
    // Muting silences what is sounding now, not only what comes later.
    if (loopSounding_ || world().time() < oneShotEnd_) world().audio().StopSource(sourceId_);
    loopSounding_ = false;
    oneShotEnd_ = -1;
  } else if (!mute && looping_ && !loopSounding_) {
    StartLoop();
  }
  mutedSeen_ = mute;
}

void AudioSource::OnDisable() {
  if (looping_) Stop();
}

void AudioSource::OnDestroy() {
  if (looping_) Stop();
}

}  // namespace eng
