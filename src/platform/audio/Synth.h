#pragma once
// A small synthesiser, so a game can ship no audio files. A sound is described as data
// (SoundDescription.h); Synthesize renders a description to 16-bit samples; the same description and
// sample rate always give the same samples, on every run. Each layer is rendered by its voice
// (SynthVoice.h); here the layers are mixed and the sound's levels set.
//
// Whatever the layers do, an effect (a sound that is not a loop) is faded in and out at its edges,
// so it starts and ends at silence, and is scaled so its peak sits at peakDbfs; no sample reaches
// full scale. A loop is never faded: a layer that runs past its end goes on from its start, and its
// limiter treats it as a circle, so playing it on repeat has no seam.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/SoundDescription.h"
#include "platform/audio/SynthNoise.h"

namespace eng {

// Mono 16-bit samples at sampleRate.
struct PcmClip {
  int sampleRate = 44100;
  std::vector<int16_t> samples;
  std::string name;

  double Seconds() const;
};

// How many samples Synthesize gives, without rendering: 0 for a sample rate that is not positive.
size_t SampleCount(const SoundDescription& sound, int sampleRate);

// Renders a sound; the clip carries the description's name. A sample rate that is not positive
// gives an empty clip.
PcmClip Synthesize(const SoundDescription& sound, int sampleRate = 44100);

// Levels relative to full scale (32767): 20 * log10(max |s| / 32767) and the same for the root mean
// square. An empty or silent clip gives -infinity.
double PeakDbfs(const PcmClip& clip);
double RmsDbfs(const PcmClip& clip);

}  // namespace eng
