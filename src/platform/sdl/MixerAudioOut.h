#pragma once
// Sound through SDL_mixer. Each clip is converted to the device's rate and format the first time it
// plays and kept per clip (its samples are rendered then, once, and shared with every other user of
// the clip); one-shots take any free channel (32 of them, so quick taps overlap) and loops keep channels
// of their own, so a burst of effects never cuts the music. A stopped source (the music on leaving
// the menu or on mute) fades out over 30 ms rather than stopping dead mid-wave, which ticks; the
// channel is free again once the fade is over. The channels are mixed with headroom and the sum goes
// through the master bus (MixBus.h: brought back up, and limited under full scale) in SDL_mixer's
// post-mix callback, on the audio thread; the browser build's SDL_mixer takes the same path.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioOut.h"
#include "platform/audio/MixBus.h"

struct Mix_Chunk;

namespace eng {

class MixerAudioOut final : public AudioOut {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kLoopChannels = 4;  // reserved: the first channels, used only by loops

  // nullptr, after one info line "Audio is off: …", when there is no device (or the dummy driver).
  static std::unique_ptr<MixerAudioOut> Open();
  ~MixerAudioOut() override;

  void Play(const AudioClip& clip, float volume, uint64_t sourceId) override;
  void Loop(const AudioClip& clip, float volume, uint64_t sourceId) override;
  void StopSource(uint64_t sourceId) override;
  void SetSourceVolume(uint64_t sourceId, float volume) override;

 private:
  struct Clip {
    AudioClip source;            // held, so its key is never reused while cached
    std::vector<uint8_t> bytes;  // owned by us: Mix_QuickLoad_RAW does not copy
    Mix_Chunk* chunk = nullptr;
  };

  MixerAudioOut(int frequency, uint16_t format, int channels);
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  void StartOn(int channel, Mix_Chunk* chunk, float volume, uint64_t sourceId, bool loop);

  int frequency_;
  uint16_t format_;
  int deviceChannels_;
  std::map<const void*, Clip> clips_;  // by AudioClip::key
  std::array<uint64_t, kChannels> channelSource_{};
  MixBus bus_;  // used by the audio thread only, once the post-mix callback is set
  bool warnedBusy_ = false;
};

}  // namespace eng
