#pragma once
// A class on the shared game server, as a student sees it: join by code with a nickname, the class's
// settings and its challenge, the class's board, leaving, and the runs and headline checks reported
// to the class. Only a client that talks to a server has one (GameServiceClient::classes).
//
// Completions come on the game thread in a later frame, like the game service's. Reports are kept
// with the service's other reports (report ids, in order, through restarts) and are never answered.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The join code's letters: no 0/O, 1/I/L, which read alike.
inline constexpr std::string_view kClassCodeLetters = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr size_t kClassCodeLength = 6;

// The code as the server takes it (upper case, six letters of kClassCodeLetters), or nothing.
std::optional<std::string> NormalClassCode(std::string_view typed);

struct ClassChallenge {
  std::string id;
  uint32_t seed = 0;
  std::string endsAt;  // RFC 3339, UTC
};

struct ClassInfo {
  std::string id;
  std::string name;
  std::string nickname;
  int gameSpeed = 100;
  std::string language;  // "" keeps the player's own
  bool checkOn = true;
  std::optional<ClassChallenge> challenge;
};

struct ClassBoardRow {
  int rank = 0;
  std::string nickname;
  int64_t score = 0;
  bool me = false;
};

enum class ClassAnswer { Ok, UnknownCode, TooManyTries, BadNickname, NotInClass, NoConnection, Refused };

struct ClassRunReport {
  struct Game {
    std::string game;
    int level = 0;
    bool won = false;
  };
  int64_t score = 0;
  std::string playedAt;     // RFC 3339, UTC
  std::string challengeId;  // empty: not a challenge run
  std::vector<Game> games;
};

struct ClassCheckReport {
  int number = 1;
  std::string form;
  int correct = 0, realDetected = 0, fakeDetected = 0, distrust = 0, naivety = 0;
  double dPrime = 0, c = 0;
  std::string takenAt;
};

// The server's class object with the student's nickname; nothing when a field is missing or of the
// wrong type (the caller says the server's answer was not understood).
std::optional<ClassInfo> ParseClassReply(std::string_view body);
std::optional<std::vector<ClassBoardRow>> ParseClassBoard(std::string_view body);
// A run's report names at most this many of its mini-games (the first), each by a name of letters,
// digits, spaces, '_' and '-' of at most kMaxGameNameBytes: "Don't share" goes as "Dont share".
inline constexpr size_t kMaxReportedGames = 32;
inline constexpr size_t kMaxGameNameBytes = 40;
std::string ClassGameName(std::string_view name);
// The bodies of the two reports, without their report_id (the outbox adds it).
std::string ClassRunBody(const ClassRunReport& report);
std::string ClassCheckBody(const ClassCheckReport& report);
// What a refused join means for the player.
ClassAnswer ClassJoinAnswer(int status);

class ClassClient {
 public:
  using Joined = std::function<void(ClassAnswer answer, const ClassInfo* joined)>;
  using BoardLoaded = std::function<void(ClassAnswer answer, const std::vector<ClassBoardRow>* rows)>;

  static constexpr std::string_view kRunsPath = "/v1/classes/mine/runs";
  static constexpr std::string_view kChecksPath = "/v1/classes/mine/checks";
  static constexpr std::string_view kClassPaths = "/v1/classes/";

  virtual ~ClassClient() = default;

  // Joining another class leaves the old one (on the server); reports of the old one still waiting
  // are sent first.
  virtual void Join(const std::string& code, const std::string& nickname, Joined done) = 0;
  // The class as the server has it now (NotInClass once the teacher has ended it).
  virtual void Mine(Joined done) = 0;
  // Removes the student's class data on the server, and the class reports still waiting here.
  virtual void Leave(std::function<void(ClassAnswer answer)> done) = 0;
  virtual void Board(bool challengeOnly, BoardLoaded done) = 0;
  virtual void ReportRun(const ClassRunReport& report) = 0;
  virtual void ReportCheck(const ClassCheckReport& report) = 0;
};

}  // namespace eng
