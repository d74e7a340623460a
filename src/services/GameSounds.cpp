#include "services/GameSounds.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

using eng::Envelope;
using eng::Filter;
using eng::Layer;
using eng::Motion;
using eng::Partial;
using eng::SoundDescription;
using eng::Source;
using eng::Wave;

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A strike: up in 2 ms, then held; the layer's own fade does the rest.
constexpr Envelope kStrike{0.002, 1.0, 1.0, 0.0};

Layer Note(double start, double gate, Motion hz, double level, Envelope envelope, std::vector<Partial> partials) {
  return {.source = Source::Tone,
          .startSeconds = start,
          .gateSeconds = gate,
          .envelope = envelope,
          .level = level,
          .frequency = hz,
          .partials = std::move(partials)};
}

Layer Noise(uint32_t seed, double start, double gate, double level, Envelope envelope, std::vector<Filter> filters) {
  return {.source = Source::Noise,
          .startSeconds = start,
          .gateSeconds = gate,
          .envelope = envelope,
          .level = level,
          .seed = seed,
          .filters = std::move(filters)};
}

// A bell: the upper partials die faster than the fundamental, as they do on struck metal.
std::vector<Partial> Bell() { return {{Wave::Sine, 1, 1}, {Wave::Sine, 2, 0.35, 0.06}, {Wave::Sine, 3, 0.12, 0.03}}; }

// --- The effects. Peaks differ by a dB or so because loudness is not peak: at the same peak a noisy
// sound seems louder and a low thump quieter than a tone. ------------------------------------------

// A soft tick: a sine blip that drops in pitch within a few milliseconds, with a breath of noise.
SoundDescription Click() {
  const Envelope envelope{0.003, 0.012, 0.0, 0.02};
  const double gate = 0.045;
  const Layer body =
      Note(0, gate, Motion::Approach(2200, 1300, 0.006), 1.0, envelope, {{Wave::Sine}, {Wave::Sine, 2, 0.2, 0.005}});
  Layer tick = Noise(0xC11C, 0, gate, 0.25, envelope, {Filter::HighPass(2500)});
  tick.fadeSeconds = 0.004;
  return {.name = "click",
          .lengthSeconds = 0.07,
          .layers = {body, tick},
          .peakDbfs = -6,
          .fadeInSeconds = 0.003,
          .fadeOutSeconds = 0.01};
}

// A rising major arpeggio (C, E, G, C) of bell notes, the top one left to ring.
SoundDescription Win() {
  const double length = 0.58;
  SoundDescription sound{.name = "win", .lengthSeconds = length, .peakDbfs = -6};
  const double notes[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) {
    const double start = k * 0.07;
    const bool top = k == 3;
    const Envelope envelope{0.004, top ? 0.2 : 0.12, 0.0, 0.08};
    sound.layers.push_back(
        Note(start, length - start - envelope.releaseSeconds, MidiToHz(notes[k]), top ? 1.0 : 0.8, envelope, Bell()));
  }
  // A soft triangle an octave below keeps the chime from sounding thin on phone speakers.
  sound.layers.push_back(Note(0, 0.4, MidiToHz(60), 0.25, {0.01, 0.15, 0.0, 0.1}, {{Wave::Triangle}}));
  return sound;
}

// Two falling tones through a low-pass that opens and closes with each note: a muted "bwomp".
SoundDescription Fail() {
  struct Tone {
    double start, gate, fromHz, toHz;
    Envelope envelope;
  };
  const Tone tones[] = {
      {0.0, 0.13, 370.0, 350.0, {0.008, 0.06, 0.7, 0.05}},
      {0.19, 0.2, 277.0, 196.0, {0.01, 0.08, 0.75, 0.1}},
  };
  SoundDescription sound{.name = "fail", .lengthSeconds = 0.5, .peakDbfs = -6};
  for (const Tone& tone : tones) {
    const Motion glide =
        Motion::Exponential(tone.fromHz, tone.toHz, tone.envelope.LengthSeconds(tone.gate)).WithWobble(7, 0.012);
    Layer brass = Note(tone.start, tone.gate, glide, 1.4, tone.envelope, {{Wave::Saw}});
    brass.filters = {Filter::LowPass(Motion::FollowEnvelope(250, 2050))};
    sound.layers.push_back(brass);
    sound.layers.push_back(Note(tone.start, tone.gate, glide, 0.5, tone.envelope, {{Wave::Sine}}));
  }
  return sound;
}

// A hinge creak (stick-slip pulses ringing a wooden resonance that rises as the door swings), then
// the soft thud of the door reaching its stop.
SoundDescription DoorOpening() {
  SoundDescription sound{.name = "door", .lengthSeconds = 0.56, .peakDbfs = -6};
  const Envelope creak{0.03, 1.0, 1.0, 0.08};
  const double creakGate = 0.3;
  const double swing = creak.LengthSeconds(creakGate);
  // Both resonances take the same seeds, so they ring from the same pulses under the same swell.
  const auto hinge = [&](double centreFromHz, double centreToHz, double bandwidthHz, double level) {
    return Layer{.source = Source::Pulses,
                 .gateSeconds = creakGate,
                 .envelope = creak,
                 .level = level,
                 .frequency = Motion::Linear(55, 145, swing),
                 .seed = 0xD00D,
                 .jitter = 0.25,
                 .heightSpread = 0.3,
                 .filters = {Filter::Resonator(Motion::Linear(centreFromHz, centreToHz, swing), bandwidthHz)},
                 .flutter = {.depth = 0.25, .cutoffHz = 12, .drive = 40, .seed = 0xD00E}};
  };
  sound.layers.push_back(hinge(520, 900, 60, 2.0));
  sound.layers.push_back(hinge(520 * 2.3, 900 * 2.3, 120, 1.2));

  const double thudStart = 0.36;
  const double thudGate = 0.08;
  const Envelope thud{0.004, 0.05, 0.0, 0.1};
  sound.layers.push_back(Note(thudStart, thudGate, Motion::Approach(95, 55, 0.03), 0.05, thud, {{Wave::Sine}}));
  Layer wood = Note(thudStart, thudGate, 190, 0.025, thud, {{Wave::Sine}});
  wood.fadeSeconds = 0.025;
  sound.layers.push_back(wood);
  Layer scuff = Noise(0xD00F, thudStart, thudGate, 0.075, thud, {Filter::LowPass(400)});
  scuff.fadeSeconds = 0.02;
  sound.layers.push_back(scuff);
  return sound;
}

// A small motor spinning up, its teeth chopping a band of noise, then spinning down.
SoundDescription Shredder() {
  const double length = 0.46;
  const Envelope envelope{0.01, 1.0, 1.0, 0.08};
  const double gate = length - envelope.releaseSeconds;
  const Motion motor = Motion::Approach(70, 120, 0.05).WithWobble(9, 0.025).WithReleaseFall(0.3);
  Layer buzz = Note(0, gate, motor, 1.0, envelope, {{Wave::Saw, 1, 0.6}, {Wave::Square, 2, 0.35}});
  buzz.filters = {Filter::LowPass(2200)};
  // Two low-pass stages, because one leaves the grind hissing right up to the top octave.
  Layer grind =
      Noise(0x5B8ED, 0, gate, 2.2, envelope, {Filter::HighPass(1200), Filter::LowPass(4000), Filter::LowPass(4000)});
  grind.tremolo = {.hz = 22, .sharpness = 2};
  return {.name = "shredder", .lengthSeconds = length, .layers = {buzz, grind}, .peakDbfs = -7.5};
}

// A breath of band-passed noise whose band sweeps up and back down as the paper slides past.
SoundDescription PaperSwipe() {
  const double length = 0.34;
  const Envelope envelope{0.08, 0.08, 0.0, 0.06};
  const double gate = length - envelope.releaseSeconds;
  const Motion band = Motion::Arch(700, 4500, 0.26);
  // A second low-pass stage gives the band a steeper top, a softer "shh"; the high-pass under it
  // moves with it at about a third of its frequency.
  const Layer whoosh = Noise(0x5A1BE, 0, gate, 1.0, envelope,
                             {Filter::LowPass(band), Filter::LowPass(band), Filter::HighPass(Motion::Arch(245, 1575, 0.26))});
  Layer crinkle = Noise(0x5A1BF, 0, gate, 0.15, envelope, {Filter::HighPass(3000), Filter::LowPass(7000)});
  crinkle.flutter = {.depth = 0.5, .cutoffHz = 35, .drive = 30, .seed = 0x5A1C0};
  return {.name = "swipe", .lengthSeconds = length, .layers = {whoosh, crinkle}, .peakDbfs = -6.5};
}

// A low thump that drops in pitch, with a short noise smack on top so it carries on small speakers.
// It comes with every tap in Prevent the spread, over the spreader's pop and the next tap's thump,
// so it sits lower than the rest: room for those overlaps under full scale.
SoundDescription Punch() {
  const double length = 0.28;
  const Envelope envelope{0.003, 0.08, 0.0, 0.06};
  const double gate = length - envelope.releaseSeconds;
  Layer thump = Note(0, gate, Motion::Approach(198, 48, 0.035), 1.0, envelope, {{Wave::Sine}});
  thump.drive = 1.8;
  Layer knuckle = Note(0, gate, 300, 0.4, envelope, {{Wave::Sine}});
  knuckle.fadeSeconds = 0.03;
  Layer smack = Noise(0x9C4, 0, length, 0.9, kStrike, {Filter::LowPass(2500)});
  smack.fadeSeconds = 0.012;
  return {.name = "punch", .lengthSeconds = length, .layers = {thump, knuckle, smack}, .peakDbfs = -8.5};
}

// Two bright bell notes a fourth apart (ding-ding) and a few high glints scattered over the tail.
SoundDescription Claim() {
  const double length = 0.54;
  std::vector<Partial> coin = Bell();
  // The 4.2 partial is slightly out of tune with the rest, which reads as metal.
  coin.push_back({Wave::Sine, 4.2, 0.12, 0.02});
  SoundDescription sound{.name = "claim", .lengthSeconds = length, .peakDbfs = -6};
  sound.layers.push_back(Note(0, 0.07, MidiToHz(83), 0.7, {0.003, 0.06, 0.0, 0.05}, coin));
  const Envelope ring{0.003, 0.18, 0.0, 0.1};
  sound.layers.push_back(Note(0.085, length - 0.085 - ring.releaseSeconds, MidiToHz(88), 1.0, ring, coin));

  eng::SynthNoise scatter(0xC0175);
  const Envelope glint{0.002, 0.02, 0.0, 0.03};
  for (int k = 0; k < 6; ++k) {
    const double start = scatter.Range(0.12, 0.4);
    const double hz = scatter.Range(3000, 6000);
    sound.layers.push_back(Note(start, 0.04, hz, 0.12, glint, {{Wave::Sine}}));
  }
  return sound;
}

// A quick pop (a pitch-dropping sine and a crack of noise), then an upward blip as the spreader
// vanishes.
SoundDescription SpreaderRemoved() {
  const double length = 0.22;
  const Layer pop = Note(0, 0.03, Motion::Approach(750, 150, 0.01), 1.0, {0.002, 0.02, 0.0, 0.02}, {{Wave::Sine}});
  Layer crack = Noise(0xB0B, 0, length, 0.6, kStrike, {Filter::LowPass(3000)});
  crack.fadeSeconds = 0.006;
  const Layer blip = Note(0.045, 0.1, Motion::Exponential(520, 1560, 0.09), 0.7, {0.004, 1.0, 1.0, 0.05},
                          {{Wave::Triangle}, {Wave::Sine, 2, 0.3}});
  return {.name = "spreader", .lengthSeconds = length, .layers = {pop, crack, blip}, .peakDbfs = -6};
}

// --- The menu music. ------------------------------------------------------------------------------

// Eight bars of 4/4 over C, Am, F, G, C, Am, Dm, G: the last chord leads back into the first, so
// the loop point sounds like any other bar line.
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;
constexpr double kBeatsPerMinute = 128.0;

struct Chord {
  int root;  // bass note
  int fifth;
  std::array<int, 3> pad;
};

constexpr std::array<Chord, kBars> kChords = {{
    {36, 43, {60, 64, 67}},  // C
    {45, 40, {57, 60, 64}},  // Am
    {41, 48, {57, 60, 65}},  // F
    {43, 38, {55, 59, 62}},  // G
    {36, 43, {60, 64, 67}},  // C
    {45, 40, {57, 60, 64}},  // Am
    {38, 45, {57, 62, 65}},  // Dm
    {43, 38, {55, 59, 62}},  // G
}};

struct MelodyNote {
  double startBeat;
  double beats;
  int midi;
};

constexpr MelodyNote kMelody[] = {
    // Bar 1, C.
    {0, 1, 76}, {1, 1, 79}, {2, 0.5, 76}, {2.5, 0.5, 74}, {3, 1, 72},
    // Bar 2, Am.
    {4, 0.5, 72}, {4.5, 0.5, 74}, {5, 1, 76}, {6, 2, 69},
    // Bar 3, F.
    {8, 1, 77}, {9, 1, 81}, {10, 0.5, 79}, {10.5, 0.5, 77}, {11, 1, 76},
    // Bar 4, G.
    {12, 1.5, 74}, {13.5, 0.5, 76}, {14, 1, 74},
    // Bar 5, C.
    {16, 1, 79}, {17, 0.5, 76}, {17.5, 0.5, 79}, {18, 1.5, 84}, {19.5, 0.5, 83},
    // Bar 6, Am.
    {20, 1, 81}, {21, 1, 76}, {22, 1, 72}, {23, 1, 76},
    // Bar 7, Dm.
    {24, 1, 77}, {25, 0.5, 76}, {25.5, 0.5, 74}, {26, 1, 81}, {27, 1, 77},
    // Bar 8, G, with a pick-up that leads back into the first note.
    {28, 1, 74}, {29, 0.5, 71}, {29.5, 0.5, 74}, {30, 1, 67}, {31, 0.5, 71}, {31.5, 0.5, 74},
};

// Every note ends inside the loop, and the loop is set by its loudness (RMS) rather than its peak,
// then held down further if a peak would still stand out: quiet music must sit close to its peak,
// or its few loudest instants force the rest too low to hear.
SoundDescription MenuMusic() {
  const double beat = 60.0 / kBeatsPerMinute;
  const double bar = beat * kBeatsPerBar;
  SoundDescription sound{.name = "music",
                         .lengthSeconds = kBars * bar,
                         .loop = true,
                         .peakDbfs = -12.5,
                         .loudnessDbfs = -20.0,
                         .limiter = {.crest = 2.2}};

  // Pad: warm sustained triads, released just before each bar line.
  const Envelope padEnvelope{0.08, 0.6, 0.7, 0.06};
  // The slightly sharp copy beats slowly against the note, like two voices in a choir.
  const std::vector<Partial> pad = {
      {Wave::Sine}, {Wave::Sine, 2, 0.18}, {Wave::Triangle, 1, 0.15}, {Wave::Sine, 1.003, 0.2}};
  // Bass: a round pluck on beats one and three, with a pick-up before the next bar.
  const Envelope bassEnvelope{0.008, 0.18, 0.45, 0.05};
  const std::vector<Partial> bass = {{Wave::Sine}, {Wave::Sine, 2, 0.3}};
  // Off-beat plucks of the chord give the loop its bounce.
  const Envelope pluckEnvelope{0.004, 0.06, 0.0, 0.05};
  const std::vector<Partial> pluck = {{Wave::Sine}, {Wave::Sine, 4, 0.25, 0.02}};
  for (int b = 0; b < kBars; ++b) {
    const Chord& chord = kChords[static_cast<size_t>(b)];
    const double barStart = b * bar;
    // The chord is strummed, lowest note first, so the three attacks do not pile into one peak.
    for (size_t k = 0; k < chord.pad.size(); ++k) {
      const double strum = 0.015 * static_cast<double>(k);
      sound.layers.push_back(Note(barStart + strum, bar - strum - padEnvelope.releaseSeconds, MidiToHz(chord.pad[k]),
                                  0.09, padEnvelope, pad));
    }
    sound.layers.push_back(Note(barStart, 1.5 * beat, MidiToHz(chord.root), 0.18, bassEnvelope, bass));
    sound.layers.push_back(Note(barStart + 2 * beat, 1.0 * beat, MidiToHz(chord.fifth), 0.16, bassEnvelope, bass));
    sound.layers.push_back(Note(barStart + 3.5 * beat, 0.3 * beat, MidiToHz(chord.root), 0.13, bassEnvelope, bass));
    for (int k = 0; k < kBeatsPerBar; ++k) {
      const int note = chord.pad[static_cast<size_t>((k + 1) % 3)] + 12;
      sound.layers.push_back(Note(barStart + (k + 0.5) * beat, 0.15 * beat, MidiToHz(note), 0.06, pluckEnvelope, pluck));
    }
  }

  // Melody: a soft flute-like tone with a gentle vibrato that only sets in once a note has held.
  const Envelope melodyEnvelope{0.02, 0.3, 0.65, 0.08};
  const std::vector<Partial> flute = {{Wave::Sine}, {Wave::Sine, 2, 0.15}, {Wave::Sine, 3, 0.05}};
  for (const MelodyNote& note : kMelody) {
    const double hz = MidiToHz(note.midi);
    // A tenth of a cycle either way at 5 Hz: a bend of about 3 Hz whatever the note.
    const Motion vibrato = Motion(hz).WithWobble(5, std::numbers::pi / hz, 0.15, 0.2);
    const double gate = note.beats * beat - melodyEnvelope.releaseSeconds - 0.02;
    sound.layers.push_back(Note(note.startBeat * beat, gate, vibrato, 0.16, melodyEnvelope, flute));
  }

  // A faint shaker on every eighth, louder off the beat.
  const Envelope shakerEnvelope{0.003, 0.015, 0.0, 0.02};
  for (int e = 0; e < kBars * kBeatsPerBar * 2; ++e) {
    const double level = e % 2 == 1 ? 0.05 : 0.025;
    sound.layers.push_back(Noise(0x5EED + static_cast<uint32_t>(e), e * beat / 2, 0.02, level, shakerEnvelope,
                                 {Filter::HighPass(6000)}));
  }
  return sound;
}

struct NameEntry {
  std::string_view name;
  GameSound sound;
};

// The first entry for each sound is its own name; the rest are the audio player's clip names.
constexpr NameEntry kNames[] = {
    {"click", GameSound::Click},
    {"win", GameSound::Win},
    {"fail", GameSound::Fail},
    {"door", GameSound::DoorOpening},
    {"shredder", GameSound::Shredder},
    {"swipe", GameSound::PaperSwipe},
    {"punch", GameSound::Punch},
    {"claim", GameSound::Claim},
    {"spreader", GameSound::SpreaderRemoved},
    {"music", GameSound::MenuMusic},
    {"buttonClick", GameSound::Click},
    {"doorOpen", GameSound::DoorOpening},
    {"paperSwipe", GameSound::PaperSwipe},
    {"badGuyDie", GameSound::SpreaderRemoved},
};

}  // namespace

const char* GameSounds::Name(GameSound sound) {
  for (const NameEntry& entry : kNames) {
    if (entry.sound == sound) return entry.name.data();
  }
  return "unknown";
}

std::optional<GameSound> GameSounds::FromName(std::string_view name) {
  for (const NameEntry& entry : kNames) {
    if (entry.name == name) return entry.sound;
  }
  return std::nullopt;
}

eng::SoundDescription GameSounds::Recipe(GameSound sound) {
  switch (sound) {
    case GameSound::Click:
      return Click();
    case GameSound::Win:
      return Win();
    case GameSound::Fail:
      return Fail();
    case GameSound::DoorOpening:
      return DoorOpening();
    case GameSound::Shredder:
      return Shredder();
    case GameSound::PaperSwipe:
      return PaperSwipe();
    case GameSound::Punch:
      return Punch();
    case GameSound::Claim:
      return Claim();
    case GameSound::SpreaderRemoved:
      return SpreaderRemoved();
    case GameSound::MenuMusic:
      return MenuMusic();
  }
  return {.name = Name(sound)};
}

const eng::AudioClip& GameSounds::Clip(GameSound sound) {
  // Built together on first use (descriptions only; no samples yet), and never again.
  static const std::array<eng::AudioClip, kAll.size()> clips = [] {
    std::array<eng::AudioClip, kAll.size()> made;
    for (size_t i = 0; i < kAll.size(); ++i) made[i] = eng::AudioClip(Recipe(kAll[i]));
    return made;
  }();
  return clips.at(static_cast<size_t>(sound));
}
