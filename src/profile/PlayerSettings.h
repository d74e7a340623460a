#pragma once
// The player's settings as the settings panel offers them, read from and written to the preference
// store. A stored value outside what the panel offers (edited by hand, or from a newer game) reads
// as the nearest offered one, so a bad store never changes how the game plays beyond the choices.
// Readers call these each time they need a value, so a change applies at once.
#include <optional>
#include <span>
#include <string>

namespace eng {
class PrefStore;
}  // namespace eng

namespace player_settings {

// Game speed in percent of the normal clock. kNoClock stops the round's clock (practice only).
inline constexpr int kNoClock = 0;
inline constexpr int kFullSpeed = 100;
inline constexpr int kSpeeds[] = {100, 75, 50, 25};
inline constexpr int kTextSizes[] = {100, 125, 150};

// The stored speed, one of kSpeeds or kNoClock. forPractice false turns "No clock" into 25 %:
// a run always has a clock.
int GameSpeed(eng::PrefStore& prefs, bool forPractice);
// The nearest of kSpeeds, or kNoClock when percent is kNoClock; for a --speed given by hand too.
int NearestSpeed(int percent);
void SetGameSpeed(eng::PrefStore& prefs, int percent);
// A speed for this start only (--speed), read by GameSpeed instead of the stored one and never
// stored; the nearest offered. A speed the player stores later (the panel) ends it; nullopt too.
void SetGameSpeedForThisStart(std::optional<int> percent);

// Volumes, 0..100 (default 100); mute stays its own setting.
int MusicVolume(eng::PrefStore& prefs);
int EffectsVolume(eng::PrefStore& prefs);
void SetMusicVolume(eng::PrefStore& prefs, int percent);
void SetEffectsVolume(eng::PrefStore& prefs, int percent);

// Text size in percent, one of kTextSizes (default 100).
int TextSize(eng::PrefStore& prefs);
void SetTextSize(eng::PrefStore& prefs, int percent);

// Calm motion: no shakes, blinking, flashing bursts, confetti or moving background (default off).
bool CalmMotion(eng::PrefStore& prefs);
void SetCalmMotion(eng::PrefStore& prefs, bool on);

// The chosen language's code ("en", "ar", "zh_CN"...), or "" when the player has not chosen one and
// the system's language applies.
std::string Language(eng::PrefStore& prefs);
void SetLanguage(eng::PrefStore& prefs, const std::string& code);

}  // namespace player_settings
