#pragma once
// The rows of the settings panel, as a table: each row names its choices, reads which one holds now
// and stores a new one through the setting's own place (profile/PlayerSettings.h, the audio player's
// mute, switch play), so a change applies at once. A row with two choices and `toggle` is one button
// that flips; any other steps back and forth with two arrows. A new setting is one more entry.
#include <functional>
#include <string>
#include <vector>

#include "platform/i18n/Entry.h"

namespace eng {
class World;
}  // namespace eng

struct SettingsRow {
  std::string name;   // the row's object, "GameSpeed"
  std::string label;  // "Game speed"; this and the other words are catalog ids, shown translated
  // Names of the two arrows, for scripts and screen readers ("Faster", "Slower").
  std::string previousName;
  std::string nextName;
  bool toggle = false;
  int count = 0;  // choices, 0..count-1
  std::function<int(eng::World&)> current;
  std::function<void(eng::World&, int)> choose;
  std::function<eng::i18n::Entry(int)> words;
  // Under the panel, for a row whose choice needs a word of explanation; empty for most.
  std::string note;
};

std::vector<SettingsRow> SettingsRows();
