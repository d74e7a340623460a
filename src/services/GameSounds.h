#pragma once
// The game's own sounds and their recipes for the engine's synthesiser, so the game ships no audio
// files. Each sound has one clip for the whole run, shared by every scene: made (as a description,
// which costs next to nothing) on first use, its samples rendered the first time an output needs
// them. Effects last under 0.6 s and peak near -6 dBFS; the menu music is a quiet loop of eight
// bars whose notes all end inside it.
#include <array>
#include <optional>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

enum class GameSound {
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

class GameSounds {
 public:
  static constexpr std::array<GameSound, 10> kAll = {
      GameSound::Click,    GameSound::Win,   GameSound::Fail,  GameSound::DoorOpening,     GameSound::Shredder,
      GameSound::PaperSwipe, GameSound::Punch, GameSound::Claim, GameSound::SpreaderRemoved, GameSound::MenuMusic,
  };

  // Short lower-case name, also the clip's: "click", "win", "fail", "door", "shredder", "swipe",
  // "punch", "claim", "spreader", "music".
  static const char* Name(GameSound sound);
  // The inverse of Name. It also accepts the audio player's clip names ("buttonClick", "doorOpen",
  // "paperSwipe", "badGuyDie") so game code can ask for a clip by the name it knows.
  static std::optional<GameSound> FromName(std::string_view name);

  static eng::SoundDescription Recipe(GameSound sound);
  static const eng::AudioClip& Clip(GameSound sound);
};
