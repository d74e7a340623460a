#pragma once
// The game's sound effects and the mute switch ("mute_audio"). On /AudioPlayer; the first copy
// survives every load and later copies remove themselves. Mute also silences the menu's own sound
// source on /MainMenuCanvas, so a switch flipped in a mini-game holds when the menu comes back.
// Delayed sounds are routines of the surviving player, so they still play after a scene change.
#include "platform/audio/Synth.h"
#include "platform/core/World.h"

namespace eng {
class AudioSource;
}

class AudioPlayer : public eng::Component {
 public:
  using AudioClip = eng::SoundId;
  static eng::Ref<AudioPlayer> instance;

  AudioPlayer();

  eng::Ref<eng::AudioSource> source;
  AudioClip buttonClick = eng::SoundId::Click;
  AudioClip win = eng::SoundId::Win;
  AudioClip fail = eng::SoundId::Fail;
  AudioClip doorOpen = eng::SoundId::DoorOpening;
  AudioClip shredder = eng::SoundId::Shredder;
  AudioClip paperSwipe = eng::SoundId::PaperSwipe;
  AudioClip punch = eng::SoundId::Punch;
  AudioClip claim = eng::SoundId::Claim;
  AudioClip badGuyDie = eng::SoundId::SpreaderRemoved;

  void Mute(bool mute);
  bool GetMuteState();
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
