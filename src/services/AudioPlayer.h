#pragma once
// The game's sound effects, the mute switch ("mute_audio") and the two volumes (music_volume for the
// menu's music, effects_volume for every effect; mute still silences both). On /AudioPlayer; the first copy
// survives every load and later copies remove themselves. Mute also silences the menu's own sound
// source on /MainMenuCanvas, so a switch flipped in a mini-game holds when the menu comes back.
// Delayed sounds are routines of the surviving player, so they still play after a scene change.
#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"
#include "services/GameSounds.h"

namespace eng {
class AudioSource;
}

class AudioPlayer : public eng::Component {
 public:
  using AudioClip = eng::AudioClip;
  static eng::Ref<AudioPlayer> instance;

  AudioPlayer();

  eng::Ref<eng::AudioSource> source;
  // The game's shared clips; holding them renders nothing until one is heard.
  AudioClip buttonClick = GameSounds::Clip(GameSound::Click);
  AudioClip win = GameSounds::Clip(GameSound::Win);
  AudioClip fail = GameSounds::Clip(GameSound::Fail);
  AudioClip doorOpen = GameSounds::Clip(GameSound::DoorOpening);
  AudioClip shredder = GameSounds::Clip(GameSound::Shredder);
  AudioClip paperSwipe = GameSounds::Clip(GameSound::PaperSwipe);
  AudioClip punch = GameSounds::Clip(GameSound::Punch);
  AudioClip claim = GameSounds::Clip(GameSound::Claim);
  AudioClip badGuyDie = GameSounds::Clip(GameSound::SpreaderRemoved);

  void Mute(bool mute);
  bool GetMuteState();
  // The stored music volume on the menu's music (its own sound source); the effects volume is read
  // at every effect. The settings panel calls this as the music volume changes.
  void ApplyMusicVolume();
  void PlayOnce(AudioClip audio);
  void PlayOnceWithDelay(AudioClip audio, float v);
  void AfterGame(bool win);
  void BtnClick();
  void StopAll();

  void Awake() override;
  void Start() override;

 private:
  eng::Routine PlayDelay(AudioClip audio, float delaySeconds);
};
