/*
 * Passes the settings through a check on their way into and out of the store: numbers are clamped
 * or moved to the nearest offered value, and a malformed language code becomes empty. The one
 * state kept here is the speed for this start, which GameSpeed prefers to the stored one until
 * SetGameSpeed, or SetGameSpeedForThisStart with nullopt, clears it.
 */
#include "profile/PlayerSettings.h"

#include <algorithm>
#include <cstdlib>

#include "platform/store/PrefStore.h"
#include "profile/PrefKeys.h"

namespace player_settings {
namespace {

// offered must not be empty, as the result is dereferenced. Among the speeds 60 becomes 50, since
// a gap of 10 beats one of 15.
int Nearest(std::span<const int> offered, int value) {
  return *std::min_element(offered.begin(), offered.end(),
                           [value](int a, int b) { return std::abs(a - value) < std::abs(b - value); });
}

int Percent(eng::PrefStore& prefs, std::string_view key) {
  return std::clamp(prefs.GetInt(key, 100), 0, 100);
}

// A language code is letters, digits and one underscore at most: it names a catalog folder.
bool IsLanguageCode(const std::string& code) {
  if (code.empty() || code.size() > 8) return false;
  int underscores = 0;
  for (char c : code) {
    if (c == '_') {
      ++underscores;
    } else if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
      return false;
    }
  }
  // zh_CN passes; _en, en_ and a code with two underscores do not.
  return underscores <= 1 && code.front() != '_' && code.back() != '_';
}

// The one copy of a speed given on the command line: it lasts as long as the program.
std::optional<int>& SpeedForThisStart() {
  static std::optional<int> speed;
  return speed;
}

}  // namespace

// No clock is tested first because Nearest would turn 0 into 25.
int NearestSpeed(int percent) { return percent == kNoClock ? kNoClock : Nearest(kSpeeds, percent); }

int GameSpeed(eng::PrefStore& prefs, bool forPractice) {
  const int speed = SpeedForThisStart().value_or(NearestSpeed(prefs.GetInt(keys::GameSpeed, kFullSpeed)));
  // The last entry is taken as the slowest, so kSpeeds must stay in falling order.
  if (speed == kNoClock && !forPractice) return kSpeeds[std::size(kSpeeds) - 1];
  return speed;
}

void SetGameSpeed(eng::PrefStore& prefs, int percent) {
  // Without this, GameSpeed would go on returning the start's speed over the one stored here.
  // Joining or leaving a class ends that speed too when it stores one through this function.
  SpeedForThisStart().reset();
  prefs.SetInt(keys::GameSpeed, NearestSpeed(percent));
}

void SetGameSpeedForThisStart(std::optional<int> percent) {
  SpeedForThisStart() = percent ? std::optional<int>(NearestSpeed(*percent)) : std::nullopt;
}

int MusicVolume(eng::PrefStore& prefs) { return Percent(prefs, keys::MusicVolume); }
int EffectsVolume(eng::PrefStore& prefs) { return Percent(prefs, keys::EffectsVolume); }
void SetMusicVolume(eng::PrefStore& prefs, int percent) { prefs.SetInt(keys::MusicVolume, std::clamp(percent, 0, 100)); }
void SetEffectsVolume(eng::PrefStore& prefs, int percent) {
  prefs.SetInt(keys::EffectsVolume, std::clamp(percent, 0, 100));
}

int TextSize(eng::PrefStore& prefs) { return Nearest(kTextSizes, prefs.GetInt(keys::TextSize, 100)); }
void SetTextSize(eng::PrefStore& prefs, int percent) { prefs.SetInt(keys::TextSize, Nearest(kTextSizes, percent)); }

bool CalmMotion(eng::PrefStore& prefs) { return prefs.GetInt(keys::CalmMotion, 0) != 0; }
void SetCalmMotion(eng::PrefStore& prefs, bool on) { prefs.SetInt(keys::CalmMotion, on ? 1 : 0); }

std::string Language(eng::PrefStore& prefs) {
  std::string code = prefs.GetString(keys::Language, "");
  return IsLanguageCode(code) ? code : std::string();
}

void SetLanguage(eng::PrefStore& prefs, const std::string& code) {
  prefs.SetString(keys::Language, IsLanguageCode(code) ? code : std::string());
}

}  // namespace player_settings
