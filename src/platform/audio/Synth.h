#pragma once
// The small synthesiser that makes every sound the game plays, so the game ships no audio files.
// Each clip is built from a few oscillators, envelopes, one-pole filters and a seeded noise source:
// the same id and sample rate always give the same samples, on every run.
//
// Effects last under 0.6 s, start and end at silence (no click) and peak near -6 dBFS. The menu
// music is a quiet loop of a whole number of beats whose notes all end inside it, so playing it on
// repeat has no seam.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

// Mono 16-bit samples at sampleRate.
struct PcmClip {
  int sampleRate = 44100;
  std::vector<int16_t> samples;

  double Seconds() const;
};

enum class SoundId {
  Click,
  Win,
  Fail,
  DoorOpening,
  Shredder,
  PaperSwipe,
  Punch,
  Claim,
  SpreaderRemoved,
  MenuMusic,
};

inline constexpr std::array<SoundId, 10> kAllSoundIds = {
    SoundId::Click,           SoundId::Win,        SoundId::Fail,  SoundId::DoorOpening,
    SoundId::Shredder,        SoundId::PaperSwipe, SoundId::Punch, SoundId::Claim,
    SoundId::SpreaderRemoved, SoundId::MenuMusic,
};

// Short lower-case name: "click", "win", "fail", "door", "shredder", "swipe", "punch", "claim",
// "spreader", "music".
const char* SoundName(SoundId id);

// The inverse of SoundName. It also accepts the audio player's clip names ("buttonClick",
// "doorOpen", "paperSwipe", "badGuyDie") so game code can ask for a clip by the name it knows.
std::optional<SoundId> SoundFromName(std::string_view name);

// Renders one sound. A sample rate that is not positive gives an empty clip.
PcmClip Synthesize(SoundId id, int sampleRate = 44100);

// Levels relative to full scale (32767): 20 * log10(max |s| / 32767) and the same for the root mean
// square. An empty or silent clip gives -infinity.
double PeakDbfs(const PcmClip& clip);
double RmsDbfs(const PcmClip& clip);

}  // namespace eng
