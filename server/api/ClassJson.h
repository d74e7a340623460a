#pragma once
// Join codes, and a class as its students see it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/ClassStore.h"

namespace server {

// Six characters with no look-alikes (no 0/O, 1/I/L): 31^6, nearly 900 million codes.
inline constexpr const char* kJoinAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
inline constexpr size_t kJoinCodeLength = 6;
// Students may see the top of the board and their own place, no further.
inline constexpr size_t kStudentBoardTop = 10;

// Drawn from libsodium's random source.
std::string NewJoinCode();
// As typed: upper-cased, spaces and dashes dropped.
std::string NormalJoinCode(const std::string& typed);

// {"id", "name", "settings": {...}, "challenge": null | {"id", "seed", "ends_at"}}
nlohmann::json StudentClassJson(const ClassInfo& info);
// The top entries and the caller's own, nicknames only.
nlohmann::json StudentBoardJson(const std::vector<ClassEntry>& board, const std::string& accountId);

}  // namespace server
