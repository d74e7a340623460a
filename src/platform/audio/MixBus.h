#pragma once
// The master bus: what the summed sound goes through on its way to the device.
//
// The mixer adds its channels up in 16 bits and clips each addition, before anything can look at
// the sum, so every channel is mixed 12 dB below its own level (ChannelVolume): a sum up to four
// times full scale fits (eight effects peaking together at their -6 dBFS). The bus then brings the sum
// back up by as much, so one sound alone plays exactly as loud as it was made, and a peak limiter
// keeps a pile of them under full scale: below -5 dBFS nothing changes (no effect peaks above
// -6 dBFS), above it the peak bends smoothly towards -1 dBFS and never reaches it. The gain follows
// a peak at once (with no lookahead the soft knee is what keeps that from crackling) and lets go
// over about 60 ms, both channels together so a sound does not wander from side to side.
#include <cstddef>
#include <cstdint>

namespace eng {

class MixBus {
 public:
  static constexpr int kMaxVolume = 128;  // the mixer's full channel volume
  static constexpr int kHeadroom = 4;     // 12 dB: the channels are mixed at a quarter of their volume
  static constexpr double kKneeDbfs = -5;
  static constexpr double kCeilingDbfs = -1;
  static constexpr double kReleaseSeconds = 0.06;

  // The mixer's volume (0 to kMaxVolume / kHeadroom) for a channel that should play at volume
  // (0 to 1) after the bus.
  static int ChannelVolume(float volume);
  // The limiter's curve: the peak that comes out for a peak going in (full scale 1).
  static double Curve(double peak);

  explicit MixBus(int sampleRate);
  // Brings the mixer's sum (interleaved 16-bit, channels to a frame) back up and limits it, in place.
  void Process(int16_t* samples, size_t frames, int channels);

 private:
  double release_;       // how much of the envelope is kept from one frame to the next
  double envelope_ = 0;  // the recent peak, full scale 1
};

}  // namespace eng
