#pragma once
// Display names as other players see them: control characters, invisible and direction-changing
// characters and markup removed, runs of spacing folded to one space, at most kMaxCharacters
// characters. The input is valid UTF-8 (the JSON reader refuses anything else).
#include <cstddef>
#include <string>

namespace server {

inline constexpr size_t kMaxNameCharacters = 20;
inline constexpr const char* kDefaultName = "Player";

// Empty when nothing shows.
std::string CleanDisplayName(const std::string& name);

}  // namespace server
