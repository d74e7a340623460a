/*
 * Makes and normalizes class join codes, and builds the JSON a student gets for a class and its
 * board. Codes are drawn in capitals and digits, so typed text must go through NormalJoinCode
 * before it is compared with one. The board function takes the order of its entries as given and
 * turns positions into ranks.
 */
#include "api/ClassJson.h"

#include <sodium.h>

#include <cstring>

#include "api/Rfc3339.h"

namespace server {

std::string NewJoinCode() {
  const size_t letters = std::strlen(kJoinAlphabet);
  std::string code;
  for (size_t i = 0; i < kJoinCodeLength; ++i) code += kJoinAlphabet[randombytes_uniform(static_cast<uint32_t>(letters))];
  return code;
}

std::string NormalJoinCode(const std::string& typed) {
  std::string code;
  for (char c : typed) {
    if (c == ' ' || c == '-') continue;
    // Typed "abc-d 23" comes out as "ABCD23"; length and alphabet are not checked here.
    code += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return code;
}

nlohmann::json StudentClassJson(const ClassInfo& info) {
  nlohmann::json challenge = nullptr;
  if (info.challenge) {
    challenge = {{"id", info.challenge->id}, {"seed", info.challenge->seed}, {"ends_at", FormatTime(info.challenge->endsMs)}};
  }
  return {{"id", info.id},
          {"name", info.name},
          {"settings",
           {{"game_speed", info.settings.gameSpeed}, {"language", info.settings.language}, {"check_on", info.settings.checkOn}}},
          {"challenge", challenge}};
}

nlohmann::json StudentBoardJson(const std::vector<ClassEntry>& board, const std::string& accountId) {
  nlohmann::json entries = nlohmann::json::array();
  for (size_t i = 0; i < board.size(); ++i) {
    const bool me = board[i].accountId == accountId;
    // Skips rather than stops, so a caller placed 25th still gets a row, with rank 25, after the
    // first ten.
    if (i >= kStudentBoardTop && !me) continue;
    entries.push_back({{"rank", i + 1}, {"nickname", board[i].nickname}, {"score", board[i].score}, {"me", me}});
  }
  return entries;
}

}  // namespace server
