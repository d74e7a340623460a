#pragma once
// Where audio sources send their sounds. The SDL layer mixes them; without a device the game drops
// them (silent output), and tests get the recording output: a list of what would have played.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace eng {

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual void Play(const AudioClip& clip, float volume, uint64_t sourceId) = 0;
  virtual void Loop(const AudioClip& clip, float volume, uint64_t sourceId) = 0;
  virtual void StopSource(uint64_t sourceId) = 0;
  // Every sound of the source that is playing now goes on at volume (a volume slider moved under a loop).
  virtual void SetSourceVolume(uint64_t /*sourceId*/, float /*volume*/) {}
};

// The game's output when no device opened: every sound is dropped, so a long run keeps no list.
class SilentAudioOut : public AudioOut {
 public:
  void Play(const AudioClip&, float, uint64_t) override {}
  void Loop(const AudioClip&, float, uint64_t) override {}
  void StopSource(uint64_t) override {}
};

class RecordingAudioOut : public AudioOut {
 public:
  struct Played {
    AudioClip clip;
    uint64_t sourceId;
    bool looping;
    float volume = 1;
  };
  struct VolumeChange {
    uint64_t sourceId;
    float volume;
  };
  void Play(const AudioClip& clip, float volume, uint64_t sourceId) override {
    played_.push_back({clip, sourceId, false, volume});
  }
  void Loop(const AudioClip& clip, float volume, uint64_t sourceId) override {
    played_.push_back({clip, sourceId, true, volume});
  }
  void StopSource(uint64_t sourceId) override { stopped_.push_back(sourceId); }
  void SetSourceVolume(uint64_t sourceId, float volume) override { volumeChanges_.push_back({sourceId, volume}); }

  const std::vector<Played>& played() const { return played_; }
  const std::vector<uint64_t>& stopped() const { return stopped_; }
  const std::vector<VolumeChange>& volumeChanges() const { return volumeChanges_; }
  int Count(const AudioClip& clip) const {
    int n = 0;
    for (const auto& p : played_) n += p.clip == clip ? 1 : 0;
    return n;
  }
  void Clear() {
    played_.clear();
    stopped_.clear();
    volumeChanges_.clear();
  }

 private:
  std::vector<Played> played_;
  std::vector<uint64_t> stopped_;
  std::vector<VolumeChange> volumeChanges_;
};

}  // namespace eng
