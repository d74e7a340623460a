#pragma once
// What the server keeps for classes: teachers (a user name and an Argon2id hash, nothing else),
// their sessions by token hash, classes with their join codes, settings and challenges, and the
// students' nicknames, runs and checks. A student's rows are found by account, a class's by
// class_id: leaving and erasing each remove every row in one transaction.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "storage/ConnectionPool.h"

namespace server {

struct ClassSettings {
  int64_t gameSpeed = 100;  // percent
  std::string language;     // empty: each student's own
  bool checkOn = true;
};

struct Challenge {
  std::string id;
  int64_t seed = 0;
  int64_t startsMs = 0;
  int64_t endsMs = 0;
};

struct ClassInfo {
  std::string id;
  std::string teacherId;
  std::string name;
  std::string joinCode;
  ClassSettings settings;
  int64_t createdMs = 0;
  int64_t endedMs = 0;  // 0 while the class runs
  std::optional<Challenge> challenge;  // the newest one not yet over
};

struct Membership {
  ClassInfo info;
  std::string nickname;
};

struct GamePlayed {
  std::string game;
  int64_t level = 0;
  bool won = false;
};

struct ClassRun {
  std::string accountId;
  std::string reportId;
  std::string classId;
  std::string challengeId;  // empty: not a challenge run
  int64_t score = 0;
  int64_t playedMs = 0;
  std::vector<GamePlayed> games;
  std::string nickname;  // filled when read back
};

struct ClassCheck {
  std::string accountId;
  std::string reportId;
  std::string classId;
  int64_t number = 0;  // 1 before, 2 after, 3 later
  std::string form;
  int64_t correct = 0, realDetected = 0, fakeDetected = 0, distrust = 0, naivety = 0;
  int64_t dPrimeMilli = 0, cMilli = 0;
  int64_t takenMs = 0;
  std::string nickname;  // filled when read back
};

struct ClassEntry {
  std::string accountId;
  std::string nickname;
  int64_t score = 0;
};

struct StudentSummary {
  std::string accountId;
  std::string nickname;
  int64_t runs = 0;
  int64_t gamesPlayed = 0;
  int64_t best = 0;
  int64_t lastPlayedMs = 0;  // 0: not yet
};

struct WinRate {
  std::string game;
  int64_t level = 0;
  int64_t played = 0;
  int64_t won = 0;
};

struct Teacher {
  std::string id;
  std::string userName;
  std::string passwordHash;
};

// Rows removed, per table.
using RowCounts = std::map<std::string, int64_t>;

class ClassStore {
 public:
  explicit ClassStore(ConnectionPool& pool) : pool_(pool) {}

  // False when the user name is taken.
  bool AddTeacher(const Teacher& teacher, int64_t nowMs);
  std::optional<Teacher> TeacherByName(const std::string& userName);
  std::optional<std::string> TeacherName(const std::string& teacherId);
  void SaveTeacherSession(const std::string& tokenHash, const std::string& teacherId, int64_t expiresMs);
  std::optional<std::string> SessionTeacher(const std::string& tokenHash, int64_t nowMs);
  void EndTeacherSession(const std::string& tokenHash);

  // False when the join code is taken (draw another).
  bool AddClass(const ClassInfo& info);
  std::vector<ClassInfo> TeacherClasses(const std::string& teacherId, int64_t nowMs);
  std::optional<ClassInfo> FindClass(const std::string& classId, int64_t nowMs);
  // A class still running with this code; nothing for an unknown or an ended one alike.
  std::optional<ClassInfo> OpenClassByCode(const std::string& code, int64_t nowMs);
  void SetSettings(const std::string& classId, const ClassSettings& settings, int64_t nowMs);
  void AddChallenge(const std::string& classId, const Challenge& challenge);
  bool ChallengeOf(const std::string& classId, const std::string& challengeId);
  void EndClass(const std::string& classId, int64_t nowMs);
  void Touch(const std::string& classId, int64_t nowMs);
  RowCounts EraseClass(const std::string& classId);
  // Erases every class that ended and was last touched before cutoffMs, and forgets expired
  // teacher sessions; answers how many classes went.
  int64_t Sweep(int64_t cutoffMs, int64_t nowMs);

  // Joining a class leaves any other first; joining the same one again changes the nickname only.
  void Join(const std::string& accountId, const std::string& classId, const std::string& nickname, int64_t nowMs);
  std::optional<Membership> MemberOf(const std::string& accountId, int64_t nowMs);
  RowCounts Leave(const std::string& accountId);
  // False when the report id was counted before.
  bool AddRun(const ClassRun& run, int64_t nowMs);
  bool AddCheck(const ClassCheck& check, int64_t nowMs);

  // Each student's best score, of the challenge's runs (or of all when challengeId is empty), in
  // rank order: higher first, then who reached it first.
  std::vector<ClassEntry> Board(const std::string& classId, const std::string& challengeId);
  std::vector<StudentSummary> Students(const std::string& classId);
  std::vector<WinRate> WinRates(const std::string& classId);
  // Oldest first.
  std::vector<ClassCheck> Checks(const std::string& classId);
  std::vector<ClassRun> Runs(const std::string& classId);

  // The tables holding a class's rows, children first.
  static const std::vector<std::string>& ClassTables();

 private:
  ConnectionPool& pool_;
};

}  // namespace server
