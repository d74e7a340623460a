/*
 * Plays the effects through the sound source on its own object and applies the stored mute switch
 * and music volume. Awake does this for every copy; Start then keeps the first copy as instance
 * and destroys later ones. Clicks and round results arrive as messages and end in PlayOnce, as
 * delayed sounds do. The mute state lives in the preference store and not in a field, so all
 * copies agree on it.
 */
#include "services/AudioPlayer.h"

#include "names/GameNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "profile/PlayerSettings.h"
#include "profile/PrefKeys.h"

eng::Ref<AudioPlayer> AudioPlayer::instance;

AudioPlayer::AudioPlayer() {
  Receive(names::kBtnClick, [this] { BtnClick(); });
  Receive(names::kAfterGame, std::function<void(bool)>([this](bool won) { AfterGame(won); }));
}

void AudioPlayer::Awake() {
  source = object().GetComponent<eng::AudioSource>();
  if (!source) eng::Log::Warning("AudioPlayer has no AudioSource on " + object().Path() + ": effects stay silent");
  // A later copy applies the stored switch to the menu it came with before it removes itself.
  Mute(GetMuteState());
  ApplyMusicVolume();
}

void AudioPlayer::Start() {
  if (instance && instance.get() != this) {
    world().Destroy(&object());
    return;
  }
  world().DontDestroyOnLoad(object());
  instance = this;
  source = object().GetComponent<eng::AudioSource>();
  Mute(GetMuteState());
}

// Stores the switch first, then applies it to whichever sources exist. Without a menu canvas that
// part is skipped, and the copy in the next menu applies the stored value in Awake.
void AudioPlayer::Mute(bool mute) {
  world().prefs().SetInt(keys::MuteAudio, mute ? 1 : 0);
  if (eng::AudioSource* own = source.get()) own->SetMute(mute);
  if (eng::AudioSource* menu = world().FindComponent<eng::AudioSource>(names::kMainMenuCanvasPath)) {
    menu->SetMute(mute);
  }
}

bool AudioPlayer::GetMuteState() { return world().prefs().GetInt(keys::MuteAudio, 0) == 1; }

void AudioPlayer::ApplyMusicVolume() {
  if (eng::AudioSource* menu = world().FindComponent<eng::AudioSource>(names::kMainMenuCanvasPath)) {
    // The stored volume is a percentage: 80 becomes 0.8.
    menu->SetVolume(static_cast<float>(player_settings::MusicVolume(world().prefs())) / 100);
  }
}

void AudioPlayer::PlayOnce(AudioClip audio) {
  const float effects = static_cast<float>(player_settings::EffectsVolume(world().prefs())) / 100;
  if (eng::AudioSource* own = source.get()) own->PlayOneShot(audio, effects);
}

void AudioPlayer::PlayOnceWithDelay(AudioClip audio, float v) {
  // The wait must outlive the scene that asked, so it always runs on the player that survives loads.
  AudioPlayer* owner = (instance && instance.get() != this) ? instance.get() : this;
  // The routine belongs to owner, so PlayOnce later uses that player's source and the effects
  // volume stored when the wait ends, not when the sound was asked for.
  owner->StartRoutine(owner->PlayDelay(audio, v));
}

// The parameters are taken by value because the coroutine outlives the call; a reference could
// dangle after the wait.
eng::Routine AudioPlayer::PlayDelay(AudioClip audio, float delaySeconds) {
  co_await eng::WaitSeconds(delaySeconds);
  PlayOnce(audio);
}

void AudioPlayer::AfterGame(bool won) { PlayOnce(won ? win : fail); }

void AudioPlayer::BtnClick() { PlayOnce(buttonClick); }

// Stops this player's own source only: the menu's music plays from another one, and a sound still
// waiting in PlayDelay is not cancelled.
void AudioPlayer::StopAll() {
  if (eng::AudioSource* own = source.get()) own->Stop();
}
