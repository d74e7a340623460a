#include "storage/Migrations.h"

#include <chrono>
#include <stdexcept>

namespace server {

namespace {

// Text, not UUID or BYTEA columns: the same statements then run on both databases.
constexpr const char* kAccountsAndScores = R"sql(
CREATE TABLE accounts (
  account_id TEXT PRIMARY KEY,
  device_hash TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  created_ms BIGINT NOT NULL
);
CREATE TABLE tokens (
  token_hash TEXT PRIMARY KEY,
  account_id TEXT NOT NULL REFERENCES accounts (account_id),
  kind TEXT NOT NULL,
  expires_ms BIGINT NOT NULL
);
CREATE INDEX tokens_by_expiry ON tokens (expires_ms);
CREATE TABLE score_reports (
  account_id TEXT NOT NULL REFERENCES accounts (account_id),
  report_id TEXT NOT NULL,
  leaderboard TEXT NOT NULL,
  score BIGINT NOT NULL,
  play_seconds BIGINT NOT NULL,
  reported_ms BIGINT NOT NULL,
  PRIMARY KEY (account_id, report_id)
);
CREATE INDEX score_reports_by_time ON score_reports (leaderboard, reported_ms);
-- minus_score makes the rank order (minus_score, reached_ms, account_id) ascending in every column,
-- so one index serves the top, the rank count and both sides of "around me".
CREATE TABLE best_scores (
  leaderboard TEXT NOT NULL,
  account_id TEXT NOT NULL REFERENCES accounts (account_id),
  score BIGINT NOT NULL,
  minus_score BIGINT NOT NULL,
  reached_ms BIGINT NOT NULL,
  PRIMARY KEY (leaderboard, account_id)
);
CREATE INDEX best_scores_by_rank ON best_scores (leaderboard, minus_score, reached_ms, account_id);
CREATE TABLE achievements (
  account_id TEXT NOT NULL REFERENCES accounts (account_id),
  achievement TEXT NOT NULL,
  steps BIGINT NOT NULL,
  unlocked_ms BIGINT NOT NULL,
  PRIMARY KEY (account_id, achievement)
);
)sql";

// Steps sent again by a client that found no answer are counted once, as score reports are.
constexpr const char* kAchievementReports = R"sql(
CREATE TABLE achievement_reports (
  account_id TEXT NOT NULL REFERENCES accounts (account_id),
  report_id TEXT NOT NULL,
  achievement TEXT NOT NULL,
  steps BIGINT NOT NULL,
  reported_ms BIGINT NOT NULL,
  PRIMARY KEY (account_id, report_id)
);
)sql";

// How many accounts hold each best score: a rank is the players of the better scores plus the
// earlier ones of the same score, so it reads a row per distinct score above instead of a row per
// player above (a million players share a few thousand scores).
constexpr const char* kScoreCounts = R"sql(
CREATE TABLE score_counts (
  leaderboard TEXT NOT NULL,
  score BIGINT NOT NULL,
  players BIGINT NOT NULL,
  PRIMARY KEY (leaderboard, score)
);
INSERT INTO score_counts (leaderboard, score, players)
  SELECT leaderboard, score, COUNT(*) FROM best_scores GROUP BY leaderboard, score;
)sql";

int AppliedVersion(SqlConnection& c) {
  auto rows = c.Query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", {});
  return rows.empty() ? 0 : std::stoi(rows[0][0]);
}

}  // namespace

const std::vector<Migration>& Migrations() {
  static const std::vector<Migration> migrations = {{1, kAccountsAndScores}, {2, kAchievementReports}, {3, kScoreCounts}};
  return migrations;
}

void Migrate(ConnectionPool& pool) {
  pool.Transaction(true, [](SqlConnection& c) {
    c.LockForMigration();
    c.Script("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_ms BIGINT NOT NULL)");
  });
  const int newest = Migrations().back().version;
  for (const Migration& m : Migrations()) {
    pool.Transaction(true, [&](SqlConnection& c) {
      c.LockForMigration();
      const int applied = AppliedVersion(c);
      if (applied > newest) {
        throw std::runtime_error("the database has schema version " + std::to_string(applied) +
                                 ", newer than this server's " + std::to_string(newest));
      }
      if (applied >= m.version) return;
      c.Script(m.sql);
      c.Execute("INSERT INTO schema_migrations (version, applied_ms) VALUES ($1, $2)",
                {int64_t{m.version}, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                   std::chrono::system_clock::now().time_since_epoch())
                                                   .count()});
    });
  }
}

}  // namespace server
