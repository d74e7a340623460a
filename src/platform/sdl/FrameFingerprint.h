#pragma once
// What a frame draws, folded into one 64-bit value as it is walked (SdlRenderer::DrawIfChanged):
// FNV-1a over 64-bit words, cheap, and a changed frame that hashes the same is all but impossible.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "platform/sdl/DirectBlend.h"

namespace eng {

class FrameFingerprint {
 public:
  void Start() { value_ = kOffsetBasis; }
  void Mix(uint64_t value) { value_ = (value_ ^ value) * kPrime; }
  // Each float by its bits, so any change at all changes the fingerprint.
  void MixFloats(std::initializer_list<float> values) {
    for (float v : values) {
      uint32_t bits = 0;
      std::memcpy(&bits, &v, sizeof bits);
      Mix(bits);
    }
  }
  void MixPaint(const DirectPaint& paint) {
    Mix(uint64_t{paint.alpha} << 24 | uint64_t{paint.r} << 16 | uint64_t{paint.g} << 8 | paint.b);
  }
  uint64_t value() const { return value_; }

 private:
  static constexpr uint64_t kOffsetBasis = 0xcbf29ce484222325ull;
  static constexpr uint64_t kPrime = 0x100000001b3ull;
  uint64_t value_ = 0;
};

}  // namespace eng
