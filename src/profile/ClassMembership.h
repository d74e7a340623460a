#pragma once
// The class this player has joined, kept in the preference store (one key, written whole) so it
// survives restarts and the data reset forgets it with the rest. While joined, the class's game speed
// and language are the player's settings; the player's own come back on leaving. A challenge of the
// class draws every run from its seed until it ends.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clients/ClassClient.h"

namespace eng {
class PrefStore;
class World;
}  // namespace eng

struct StoredCheck;

namespace class_membership {

inline constexpr std::string_view kKey = "class_membership";

std::optional<eng::ClassInfo> Joined(eng::PrefStore& prefs);
// Keeps the class (joined now, or as the server has it now) and applies its settings.
void Keep(eng::PrefStore& prefs, const eng::ClassInfo& joined);
// Forgets the class and gives the player's own settings back.
void Forget(eng::PrefStore& prefs);

// The challenge the runs are drawn from at unixSeconds: the class's, until it ends.
std::optional<eng::ClassChallenge> RunningChallenge(eng::PrefStore& prefs, int64_t unixSeconds);
// The headline check is offered unless the class has switched it off.
bool CheckOffered(eng::PrefStore& prefs);

// "2027-01-03T10:00:00Z" (an offset or fractions allowed) as Unix seconds; nothing when malformed.
std::optional<int64_t> ParseUtcTime(const std::string& text);

// The client's class calls, when the game talks to a server; nullptr otherwise.
eng::ClassClient* Client(eng::World& world);

// Reports a finished run or check to the class, when joined; a no-op otherwise.
struct PlayedGame {
  std::string name;
  int level = 0;
  bool won = false;
};
void ReportRun(eng::World& world, int score, const std::vector<PlayedGame>& games);
void ReportCheck(eng::World& world, const StoredCheck& check);

}  // namespace class_membership
