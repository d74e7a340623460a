#pragma once
// Sound through SDL_mixer. Each clip is synthesised once at the device's rate and converted to its
// format; one-shots take any free channel (32 of them, so quick taps overlap) and loops keep channels
// of their own, so a burst of effects never cuts the music.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioOut.h"

struct Mix_Chunk;

namespace eng {

class MixerAudioOut final : public AudioOut {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kLoopChannels = 4;  // reserved: the first channels, used only by loops

  // nullptr, after one info line "Audio is off: …", when there is no device (or the dummy driver).
  static std::unique_ptr<MixerAudioOut> Open();
  ~MixerAudioOut() override;

  void Play(SoundId clip, float volume, uint64_t sourceId) override;
  void Loop(SoundId clip, float volume, uint64_t sourceId) override;
  void StopSource(uint64_t sourceId) override;

 private:
  struct Clip {
    std::vector<uint8_t> bytes;  // owned by us: Mix_QuickLoad_RAW does not copy
    Mix_Chunk* chunk = nullptr;
  };

  MixerAudioOut(int frequency, uint16_t format, int channels);
  Mix_Chunk* ChunkFor(SoundId clip);
  void StartOn(int channel, Mix_Chunk* chunk, float volume, uint64_t sourceId, bool loop);

  int frequency_;
  uint16_t format_;
  int deviceChannels_;
  std::map<SoundId, Clip> clips_;
  std::array<uint64_t, kChannels> channelSource_{};
  bool warnedBusy_ = false;
};

}  // namespace eng
