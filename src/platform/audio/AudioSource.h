#pragma once
// A sound source on an object. Plays go to the world's AudioOut under this source's own id, so the
// mixer can stop exactly this source's sounds. A muted source plays nothing; a looping source that is
// muted falls silent and starts its loop again when unmuted (mute is read every Update, or at once
// through SetMute). Hiding or destroying the object stops its loop. Asking for no clip plays nothing
// and says so once per source. A loop started before the game's output opened (the mixer opens after
// the first frame) moves to the output that replaced it at the next Update.
//
// One clip asked for twice in the same frame on one source starts once: two copies started together
// sum in phase, twice as loud, and clip.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"

namespace eng {

class AudioSource : public Component {
 public:
  AudioSource();

  bool mute = false;
  float volume = 1;
  bool loop = false;
  AudioClip clip;

  // Plays the clip once, overlapping anything already playing (but not itself started this frame).
  void PlayOneShot(const AudioClip& sound);
  void PlayOneShot(const AudioClip& sound, float volumeScale);
  // Plays clip: looping until Stop when loop is set, else once.
  void Play();
  void Stop();
  // Looping: until stopped. Once: until the clip's length has passed in game time.
  bool isPlaying() const;
  void SetMute(bool muted);
  // Sets volume (0 to 1); a loop that is sounding follows at once.
  void SetVolume(float newVolume);
  uint64_t sourceId() const { return sourceId_; }

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartLoop();
  bool HasSound(const AudioClip& sound);

  uint64_t sourceId_;
  bool looping_ = false;      // a loop was asked for and not stopped
  bool loopSounding_ = false;  // and the output is playing it
  const AudioOut* loopOut_ = nullptr;  // the output it was sent to
  bool mutedSeen_ = false;
  double oneShotEnd_ = -1;
  bool warnedNoClip_ = false;
  int64_t startedFrame_ = -1;                 // the frame of the clips below
  std::vector<const void*> startedThisFrame_;  // AudioClip::key of each one-shot started then
};

}  // namespace eng
