#pragma once
// What the server keeps: accounts found by the hash of their device secret, tokens by their hash,
// each account's best score per leaderboard with the time it was reached, every score report (the
// history a weekly board reads), and achievement progress. Every operation is one transaction, so
// any number of server copies can share one database and keep nothing between requests.
//
// Ranks count from 1; of equal scores the one reached first ranks higher, and of equal times the
// smaller account id.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

class ClassStore;

// The database could not be reached or was busy: the request may be sent again.
class StorageUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TokenKind { Access, Refresh };

struct Account {
  std::string accountId;
  std::string name;
};

struct ScoreReport {
  std::string accountId;
  std::string leaderboard;
  std::string reportId;  // the client's own id: a report sent twice counts once
  int64_t score = 0;
  int64_t playSeconds = 0;
  int64_t atMs = 0;
};

struct ReportOutcome {
  bool counted = false;  // false: this report id was seen before and changed nothing
  int64_t best = 0;      // the account's best on that leaderboard after the report
};

struct RankedScore {
  int64_t rank = 0;
  std::string accountId;
  std::string name;
  int64_t score = 0;
};

struct AchievementProgress {
  std::string achievement;
  int64_t steps = 0;
  bool unlocked = false;
};

class Storage {
 public:
  virtual ~Storage() = default;

  virtual std::string Kind() const = 0;  // "sqlite" or "postgresql"
  // Throws StorageUnavailable when the database does not answer.
  virtual void Check() = 0;

  // The account of this device, made on its first sign-in with the given id and name.
  virtual Account AccountForDevice(const std::string& deviceHash, const std::string& newAccountId,
                                   const std::string& defaultName, int64_t nowMs) = 0;
  virtual std::optional<Account> FindAccount(const std::string& accountId) = 0;
  virtual void SetName(const std::string& accountId, const std::string& name) = 0;

  virtual void SaveToken(const std::string& tokenHash, const std::string& accountId, TokenKind kind,
                         int64_t expiresMs) = 0;
  // The token's account while it has not expired.
  virtual std::optional<std::string> TokenAccount(const std::string& tokenHash, TokenKind kind, int64_t nowMs) = 0;
  // Removes a refresh token and answers its account: each one can be used once.
  virtual std::optional<std::string> TakeRefreshToken(const std::string& tokenHash, int64_t nowMs) = 0;

  virtual ReportOutcome ReportScore(const ScoreReport& report) = 0;
  virtual std::vector<RankedScore> Top(const std::string& leaderboard, int64_t limit) = 0;
  // The account's entry with up to radius entries on either side; empty without a score.
  virtual std::vector<RankedScore> Around(const std::string& leaderboard, const std::string& accountId,
                                          int64_t radius) = 0;
  virtual std::optional<RankedScore> Rank(const std::string& leaderboard, const std::string& accountId) = 0;
  // How many reports of this account the history holds on that leaderboard.
  virtual int64_t ReportCount(const std::string& leaderboard, const std::string& accountId) = 0;

  // Steps add up to the total (which unlocks it) and never go past it; Set never lowers them.
  // A non-empty reportId counts once: the same id again changes nothing.
  virtual AchievementProgress AddSteps(const std::string& accountId, const std::string& achievement, int64_t steps,
                                       int64_t total, int64_t nowMs, const std::string& reportId) = 0;
  virtual AchievementProgress SetSteps(const std::string& accountId, const std::string& achievement, int64_t steps,
                                       int64_t total, int64_t nowMs) = 0;
  virtual std::vector<AchievementProgress> Achievements(const std::string& accountId) = 0;

  // Teachers, classes and what their students send (storage/ClassStore.h).
  virtual ClassStore& Classes() = 0;
};

}  // namespace server
