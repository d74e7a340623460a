/*
 * Describes each setting as functions over a choice index: one reads the index that holds now, one
 * stores an index and one puts it into words. The caller sees only 0 to count - 1; percentages,
 * milliseconds and switch states are converted here. Reading goes to the preferences, the audio
 * player or the focus navigator each time, so a change made elsewhere shows at the next read. A
 * value that lies between the choices is shown as a nearby one and stays as it is until another
 * choice is stored.
 */
#include "menu/SettingsRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>

#include "menu/LanguageControl.h"
#include "menu/MenuManager.h"
#include "names/GameNames.h"
#include "platform/core/World.h"
#include "platform/i18n/Marks.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/FocusNavigator.h"
#include "profile/PlayerSettings.h"
#include "profile/PrefKeys.h"
#include "profile/SwitchPlay.h"
#include "services/AudioPlayer.h"

namespace {

namespace ps = player_settings;

// Has to divide 100 evenly, or the top choice falls short of full volume: a step of 30 would end
// at 90.
constexpr int kVolumeStep = 10;
// The order matters: the back arrow is named Faster and the forward arrow Slower, and No clock
// comes last.
constexpr std::array kSpeedChoices{ps::kSpeeds[0], ps::kSpeeds[1], ps::kSpeeds[2], ps::kSpeeds[3], ps::kNoClock};
// Ascending, to match the arrow names Quicker and Slower.
constexpr std::array kScanStepsMs{500, 750, 1000, 1500, 2000, 3000, 5000};

// Where value stands among choices: the nearest one.
int IndexOf(std::span<const int> choices, int value) {
  // On a tie the earlier choice wins: 1250 is 250 from both 1000 and 1500 and gives the index of
  // 1000.
  const auto nearest = std::min_element(choices.begin(), choices.end(), [value](int a, int b) {
    return std::abs(a - value) < std::abs(b - value);
  });
  return static_cast<int>(nearest - choices.begin());
}

using eng::i18n::Entry;
using eng::i18n::Tr;

// TRANSLATORS: a choice in the settings panel (a speed, a volume, a text size); about 7 characters.
Entry Percent(int percent) { return Tr(N_("%d %%"), percent); }
// TRANSLATORS: a switch's state in the settings panel; about 8 characters.
Entry OnOff(int on) { return on ? Tr(N_("On")) : Tr(N_("Off")); }

SettingsRow GameSpeed() {
  return {"GameSpeed", N_("Game speed"), N_("Faster"), N_("Slower"), false, static_cast<int>(kSpeedChoices.size()),
          [](eng::World& w) { return IndexOf(kSpeedChoices, ps::GameSpeed(w.prefs(), true)); },
          [](eng::World& w, int i) { ps::SetGameSpeed(w.prefs(), kSpeedChoices[static_cast<size_t>(i)]); },
          [](int i) {
            const int speed = kSpeedChoices[static_cast<size_t>(i)];
            // kNoClock marks a mode, not a percentage, so it gets words of its own.
            return speed == ps::kNoClock ? Tr(N_("No clock")) : Percent(speed);
          },
          // TRANSLATORS: the note at the foot of the settings panel; one line of about 75 characters.
          N_("\u201CNo clock\u201D is for practice; runs and rounds won by waiting play at 25 %.")};
}

// One builder for both volumes; read and store are the setting's own functions. There are 100 / 10
// + 1 = 11 choices, 0 to 100 %. Reading rounds to the nearest step: 74 gives (74 + 5) / 10 = 7,
// shown as 70 %, and 75 gives 8.
SettingsRow Volume(const char* name, const char* label, int (*read)(eng::PrefStore&),
                   void (*store)(eng::PrefStore&, int), bool music) {
  return {name, label, N_("Quieter"), N_("Louder"), false, 100 / kVolumeStep + 1,
          [read](eng::World& w) { return (read(w.prefs()) + kVolumeStep / 2) / kVolumeStep; },
          [store, music](eng::World& w, int i) {
            // Stored first, because ApplyMusicVolume is not handed the new level. Without a player
            // the level is still stored.
            store(w.prefs(), i * kVolumeStep);
            AudioPlayer* player = w.FindComponent<AudioPlayer>(names::kAudioPlayerPath);
            if (music && player) player->ApplyMusicVolume();
          },
          [](int i) { return Percent(i * kVolumeStep); }};
}

// The top bar's switch, so its picture follows.
SettingsRow Mute() {
  return {"Mute", N_("Mute"), "", "", true, 2,
          [](eng::World& w) {
            AudioPlayer* player = w.FindComponent<AudioPlayer>(names::kAudioPlayerPath);
            // Without a player the row reads Off.
            return player && player->GetMuteState() ? 1 : 0;
          },
          [](eng::World& w, int i) {
            AudioPlayer* player = w.FindComponent<AudioPlayer>(names::kAudioPlayerPath);
            MenuManager* menu = w.FindComponent<MenuManager>(names::kMainMenuCanvasPath);
            // MuteBtnClick is not told which state is wanted, so it is pressed only when the
            // player's state differs from the chosen one. If the player or the menu is missing,
            // nothing changes.
            if (player && menu && player->GetMuteState() != (i == 1)) menu->MuteBtnClick();
          },
          OnOff};
}

// The count comes from kTextSizes itself, so a size added there becomes a choice here.
SettingsRow TextSize() {
  return {"TextSize", N_("Text size"), N_("Smaller"), N_("Larger"), false, static_cast<int>(std::size(ps::kTextSizes)),
          [](eng::World& w) { return IndexOf(ps::kTextSizes, ps::TextSize(w.prefs())); },
          [](eng::World& w, int i) { ps::SetTextSize(w.prefs(), ps::kTextSizes[i]); },
          [](int i) { return Percent(ps::kTextSizes[i]); }};
}

SettingsRow CalmMotion() {
  return {"CalmMotion", N_("Calm motion"), "", "", true, 2,
          [](eng::World& w) { return ps::CalmMotion(w.prefs()) ? 1 : 0; },
          [](eng::World& w, int i) { ps::SetCalmMotion(w.prefs(), i == 1); }, OnOff};
}

// The navigator's step in whole milliseconds. Rounding keeps a product that lands just under 2000
// from being cut to 1999.
int ScanStepMs(eng::World& w) {
  return static_cast<int>(std::lround(eng::FocusNavigator::For(w).scanStepSeconds() * 1000));
}

SettingsRow SwitchScan() {
  // Storing the switch passes the step in use along with it, so flipping the scan keeps its pace.
  return {"SwitchScan", N_("Switch scan"), "", "", true, 2,
          [](eng::World& w) { return eng::FocusNavigator::For(w).switchScan() ? 1 : 0; },
          [](eng::World& w, int i) { switch_play::Store(w, i == 1, ScanStepMs(w)); }, OnOff};
}

SettingsRow ScanStep() {
  return {"ScanStep", N_("Scan step"), N_("Quicker"), N_("Slower"), false, static_cast<int>(kScanStepsMs.size()),
          [](eng::World& w) { return IndexOf(kScanStepsMs, ScanStepMs(w)); },
          // Only the step: a scan switched on for this start alone stays unstored.
          [](eng::World& w, int i) {
            // Written before Apply, which is given only the on or off state and not the new step.
            w.prefs().SetInt(keys::SwitchScanMs, kScanStepsMs[static_cast<size_t>(i)]);
            switch_play::Apply(w, eng::FocusNavigator::For(w).switchScan());
          },
          [](int i) {
            char seconds[16];
            // %g drops trailing zeros: 1500 becomes "1.5" and 2000 becomes "2".
            std::snprintf(seconds, sizeof seconds, "%g", kScanStepsMs[static_cast<size_t>(i)] / 1000.0);
            // TRANSLATORS: the switch scan's step in the settings panel, in seconds ("1.5 s").
            return Tr(N_("%s s"), seconds);
          }};
}

}  // namespace

// The order here is the order on the panel, whose first half, rounded up, fills the left column:
// Game speed to Text size on the left, Calm motion to Language on the right. An added row can
// shift others across. The number of languages is taken when the table is built.
std::vector<SettingsRow> SettingsRows() {
  return {GameSpeed(),
          Volume("MusicVolume", N_("Music"), ps::MusicVolume, ps::SetMusicVolume, true),
          Volume("EffectsVolume", N_("Effects"), ps::EffectsVolume, ps::SetEffectsVolume, false),
          Mute(),
          TextSize(),
          CalmMotion(),
          SwitchScan(),
          ScanStep(),
          {"Language", N_("Language"), N_("Previous language"), N_("Next language"), false, language_control::Count(),
           language_control::Current, language_control::Choose, language_control::Words}};
}
