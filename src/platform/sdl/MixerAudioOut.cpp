/*
 * Plays clips through SDL_mixer: a play request turns the clip into a chunk in the device's
 * format, cached by clip key, then starts it on a channel tagged with the caller's source id.
 * Stopping and volume changes find their channels by that id and also check that the channel is
 * playing, because a sound that ends by itself leaves its id behind. On a 16-bit stereo device the
 * mix then passes through the bus on the audio thread, so the bus must outlive the callback.
 */
#include "platform/sdl/MixerAudioOut.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace eng {
namespace {

constexpr int kOneShotGroup = 1;
// A stopped sound falls silent over this long instead of at once.
constexpr int kStopFadeMs = 30;

static_assert(MixBus::kMaxVolume == MIX_MAX_VOLUME);

// The length is in bytes over both channels; a stereo frame is 4 bytes, so 4096 bytes are 1024
// frames.
void SDLCALL ThroughBus(void* bus, Uint8* stream, int length) {
  constexpr int kFrameBytes = 2 * static_cast<int>(sizeof(int16_t));
  static_cast<MixBus*>(bus)->Process(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length / kFrameBytes), 2);
}

}  // namespace

std::unique_ptr<MixerAudioOut> MixerAudioOut::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("Audio is off: " + std::string(SDL_GetError()));
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver && std::strcmp(driver, "dummy") == 0) {
    Log::Info("Audio is off: the dummy audio driver plays nothing");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Info("Audio is off: " + std::string(Mix_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL_mixer may open the device at another rate or channel count than asked, so clips are
  // converted to what it reports here.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(kLoopChannels);
  // Channels 4 to 31 make up the one-shot group, so 28 one-shots can overlap and none lands on a
  // loop's channel.
  Mix_GroupChannels(kLoopChannels, kChannels - 1, kOneShotGroup);
  std::unique_ptr<MixerAudioOut> out(new MixerAudioOut(frequency, format, channels));
  // The device was opened as asked (16-bit stereo), which is what the bus takes.
  if (format == AUDIO_S16SYS && channels == 2) {
    Mix_SetPostMix(ThroughBus, &out->bus_);
  } else {
    Log::Warning("The sound device is not 16-bit stereo; sounds play without the limiter");
  }
  return out;
}

MixerAudioOut::MixerAudioOut(int frequency, uint16_t format, int channels)
    : frequency_(frequency), format_(format), deviceChannels_(channels), bus_(frequency) {}

MixerAudioOut::~MixerAudioOut() {
  // The callback holds a pointer to bus_, so it is removed first. The chunks are freed before the
  // audio closes, and the bytes they point to live in clips_ until this body is done.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [id, clip] : clips_) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioOut::ChunkFor(const AudioClip& source) {
  if (!source) return nullptr;
  if (auto it = clips_.find(source.key()); it != clips_.end()) return it->second.chunk;
  // Kept even when it fails below, so a broken clip is reported once, not at every play.
  Clip& clip = clips_[source.key()];
  clip.source = source;
  const PcmClip& pcm = source.Samples();
  if (pcm.samples.empty()) return nullptr;

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, pcm.sampleRate, format_, static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
    Log::Error("Cannot convert the sound " + source.name() + ": " + SDL_GetError());
    return nullptr;
  }
  const int length = static_cast<int>(pcm.samples.size() * sizeof(int16_t));
  // SDL converts in place, so the buffer needs room for the largest size on the way: 1000 samples
  // are 2000 bytes, and a len_mult of 4 makes it 8000.
  clip.bytes.resize(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(clip.bytes.data(), pcm.samples.data(), static_cast<size_t>(length));
  cvt.buf = clip.bytes.data();
  cvt.len = length;
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Error("Cannot convert the sound " + source.name() + ": " + SDL_GetError());
    return nullptr;
  }
  const int converted = cvt.needed ? cvt.len_cvt : length;
  // Trimmed before loading because the chunk keeps this pointer: the bytes must not be resized or
  // moved once the chunk exists.
  clip.bytes.resize(static_cast<size_t>(converted));
  clip.chunk = Mix_QuickLoad_RAW(clip.bytes.data(), static_cast<Uint32>(clip.bytes.size()));
  if (!clip.chunk) Log::Error("Cannot load the sound " + source.name() + ": " + Mix_GetError());
  return clip.chunk;
}

void MixerAudioOut::StartOn(int channel, Mix_Chunk* chunk, float volume, uint64_t sourceId, bool loop) {
  // Set before playing, so the sound does not begin at the level the channel's last sound left.
  Mix_Volume(channel, MixBus::ChannelVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return;
  channelSource_[static_cast<size_t>(channel)] = sourceId;
}

void MixerAudioOut::Play(const AudioClip& clip, float volume, uint64_t sourceId) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  // Volume is per channel, so pick the free channel first, then set it.
  const int channel = Mix_GroupAvailable(kOneShotGroup);
  if (channel < 0) {
    if (!warnedBusy_) Log::Warning("Every sound channel is busy; a sound was dropped");
    warnedBusy_ = true;
    return;
  }
  StartOn(channel, chunk, volume, sourceId, false);
}

void MixerAudioOut::Loop(const AudioClip& clip, float volume, uint64_t sourceId) {
  // Looked up before the stop below, so a clip that cannot be loaded leaves the source's current
  // loop running.
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  StopSource(sourceId);  // a source plays one loop at a time
  // A loop just stopped still counts as playing during its fade, so the new one takes another
  // channel.
  for (int channel = 0; channel < kLoopChannels; ++channel) {
    if (!Mix_Playing(channel)) {
      StartOn(channel, chunk, volume, sourceId, true);
      return;
    }
  }
  Log::Warning("Every loop channel is busy; the loop " + clip.name() + " was dropped");
}

void MixerAudioOut::StopSource(uint64_t sourceId) {
  for (int channel = 0; channel < kChannels; ++channel) {
    if (channelSource_[static_cast<size_t>(channel)] != sourceId || !Mix_Playing(channel)) continue;
    // Cut dead mid-wave, a sound ticks; a fade already running is left to finish.
    if (Mix_FadingChannel(channel) != MIX_FADING_OUT) Mix_FadeOutChannel(channel, kStopFadeMs);
    // Forgotten at once, so a later stop or volume change for this source passes over the fading
    // tail.
    channelSource_[static_cast<size_t>(channel)] = 0;
  }
}

void MixerAudioOut::SetSourceVolume(uint64_t sourceId, float volume) {
  for (int channel = 0; channel < kChannels; ++channel) {
    if (channelSource_[static_cast<size_t>(channel)] == sourceId && Mix_Playing(channel)) {
      Mix_Volume(channel, MixBus::ChannelVolume(volume));
    }
  }
}

}  // namespace eng
