/*
 * Implements Storage on top of one ConnectionPool, whose opener and connection count come in
 * through the constructor, so this class names no database library itself. Account, token, score
 * and achievement calls are answered here, while class data is left to a ClassStore built on the
 * same pool. Callers see only the Storage interface and its rules on ranks, expiry and repeated
 * reports.
 */
#pragma once
// The storage on a SQL database: one set of statements for SQLite and PostgreSQL, run through a pool
// of connections that the two databases open their own way.
#include <memory>
#include <string>

#include "storage/ClassStore.h"
#include "storage/ConnectionPool.h"
#include "storage/Storage.h"

namespace server {

class SqlStorage : public Storage {
 public:
  // Applies the migrations the database lacks; throws std::runtime_error when it cannot.
  SqlStorage(std::string kind, ConnectionPool::Opener open, size_t connections);

  std::string Kind() const override { return kind_; }
  void Check() override;
  Account AccountForDevice(const std::string& deviceHash, const std::string& newAccountId,
                           const std::string& defaultName, int64_t nowMs) override;
  std::optional<Account> FindAccount(const std::string& accountId) override;
  void SetName(const std::string& accountId, const std::string& name) override;
  void SaveToken(const std::string& tokenHash, const std::string& accountId, TokenKind kind,
                 int64_t expiresMs) override;
  std::optional<std::string> TokenAccount(const std::string& tokenHash, TokenKind kind, int64_t nowMs) override;
  std::optional<std::string> TakeRefreshToken(const std::string& tokenHash, int64_t nowMs) override;
  ReportOutcome ReportScore(const ScoreReport& report) override;
  std::vector<RankedScore> Top(const std::string& leaderboard, int64_t limit) override;
  std::vector<RankedScore> Around(const std::string& leaderboard, const std::string& accountId,
                                  int64_t radius) override;
  std::optional<RankedScore> Rank(const std::string& leaderboard, const std::string& accountId) override;
  int64_t ReportCount(const std::string& leaderboard, const std::string& accountId) override;
  AchievementProgress AddSteps(const std::string& accountId, const std::string& achievement, int64_t steps,
                               int64_t total, int64_t nowMs, const std::string& reportId) override;
  AchievementProgress SetSteps(const std::string& accountId, const std::string& achievement, int64_t steps,
                               int64_t total, int64_t nowMs) override;
  std::vector<AchievementProgress> Achievements(const std::string& accountId) override;
  // The reference points at a member, so it is good only as long as this storage lives.
  ClassStore& Classes() override { return classes_; }

 private:
  // The SQL update is an argument, so adding and setting steps can share the rest. SetSteps takes
  // no report id, which the empty default allows for: by Storage's rule only a non-empty id is
  // counted once.
  AchievementProgress ChangeSteps(const char* update, const std::string& accountId, const std::string& achievement,
                                  int64_t steps, int64_t total, int64_t nowMs, const std::string& reportId = "");

  std::string kind_;
  ConnectionPool pool_;
  // Has to stay below pool_: members are built in the order declared and destroyed in reverse, so
  // the pool is there before this store takes it and is still there when the store goes.
  ClassStore classes_{pool_};
};

}  // namespace server
