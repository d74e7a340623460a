/*
 * Turns play requests into calls on the world's output, all under one source id, and tracks what
 * should be sounding. One-shots are sent and then known only by their end time. Loops keep the
 * wish (looping_) apart from the fact (loopSounding_), and Update brings the two together after a
 * mute, an unmute or a change of output.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace eng {
namespace {

uint64_t NextSourceId() {
  static uint64_t next = 0;
  return ++next;
}

}  // namespace

AudioSource::AudioSource() : sourceId_(NextSourceId()) {}

void AudioSource::PlayOneShot(const AudioClip& sound) { PlayOneShot(sound, 1); }

void AudioSource::PlayOneShot(const AudioClip& sound, float volumeScale) {
  if (mute || !HasSound(sound)) return;
  // The list of started clips holds for one frame only, so the first request in a new frame
  // empties it.
  if (startedFrame_ != world().frameCount()) {
    startedFrame_ = world().frameCount();
    startedThisFrame_.clear();
  }
  if (std::find(startedThisFrame_.begin(), startedThisFrame_.end(), sound.key()) != startedThisFrame_.end()) return;
  startedThisFrame_.push_back(sound.key());
  world().audio().Play(sound, volume * volumeScale, sourceId_);
  // The length is known without rendering, so a recording output never synthesises anything.
  oneShotEnd_ = std::max(oneShotEnd_, world().time() + sound.Seconds());
}

bool AudioSource::HasSound(const AudioClip& sound) {
  if (sound) return true;
  if (!warnedNoClip_) Log::Warning("AudioSource on " + object().Path() + " has no clip: nothing is played");
  warnedNoClip_ = true;
  return false;
}

void AudioSource::Play() {
  if (!loop) {
    PlayOneShot(clip);
    return;
  }
  if (loopSounding_) world().audio().StopSource(sourceId_);
  loopSounding_ = false;
  // Set even while muted, so that Update starts the loop once the source is unmuted.
  looping_ = HasSound(clip);
  if (looping_ && !mute) StartLoop();
}

void AudioSource::StartLoop() {
  world().audio().Loop(clip, volume, sourceId_);
  loopSounding_ = true;
  loopOut_ = &world().audio();
}

void AudioSource::Stop() {
  world().audio().StopSource(sourceId_);
  looping_ = false;
  loopSounding_ = false;
  oneShotEnd_ = -1;
}

bool AudioSource::isPlaying() const { return looping_ || world().time() < oneShotEnd_; }

// Running Update here applies the change now; mutedSeen_ then keeps the next Update from silencing
// again.
void AudioSource::SetMute(bool muted) {
  mute = muted;
  Update();
}

void AudioSource::SetVolume(float newVolume) {
  volume = std::clamp(newVolume, 0.0f, 1.0f);
  if (loopSounding_) world().audio().SetSourceVolume(sourceId_, volume);
}

void AudioSource::Update() {
  // True only when mute has just turned on. looping_ is left alone so the loop can come back,
  // while one-shots that were cut do not.
  if (mute && !mutedSeen_) {
    // Muting silences what is sounding now, not only what comes later.
    if (loopSounding_ || world().time() < oneShotEnd_) world().audio().StopSource(sourceId_);
    loopSounding_ = false;
    oneShotEnd_ = -1;
  } else if (!mute && looping_ && (!loopSounding_ || loopOut_ != &world().audio())) {
    // The output that had the loop is not told: it was only standing in and may be gone.
    StartLoop();
  }
  mutedSeen_ = mute;
}

void AudioSource::OnDisable() {
  // Without a loop, one-shots already started are left to the output, since Stop would cut them
  // too.
  if (looping_) Stop();
}

void AudioSource::OnDestroy() {
  if (looping_) Stop();
}

}  // namespace eng
