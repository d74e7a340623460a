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

// Teachers and their classes. A student belongs to one class at a time (the member row's key is the
// account). Every class row carries class_id, so erasing a class is one DELETE per table. Runs and
// checks are keyed by the client's report id, as score reports are. Fractions (d', c) are kept in
// thousandths, so both databases store the same whole numbers.
constexpr const char* kClasses = R"sql(
CREATE TABLE teachers (
  teacher_id TEXT PRIMARY KEY,
  user_name TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  created_ms BIGINT NOT NULL
);
CREATE TABLE teacher_sessions (
  token_hash TEXT PRIMARY KEY,
  teacher_id TEXT NOT NULL REFERENCES teachers (teacher_id),
  expires_ms BIGINT NOT NULL
);
CREATE INDEX teacher_sessions_by_expiry ON teacher_sessions (expires_ms);
CREATE TABLE classes (
  class_id TEXT PRIMARY KEY,
  teacher_id TEXT NOT NULL REFERENCES teachers (teacher_id),
  name TEXT NOT NULL,
  join_code TEXT NOT NULL UNIQUE,
  game_speed BIGINT NOT NULL,
  language TEXT NOT NULL,
  check_on BIGINT NOT NULL,
  created_ms BIGINT NOT NULL,
  ended_ms BIGINT NOT NULL,
  touched_ms BIGINT NOT NULL
);
CREATE INDEX classes_by_teacher ON classes (teacher_id);
CREATE TABLE class_challenges (
  challenge_id TEXT PRIMARY KEY,
  class_id TEXT NOT NULL REFERENCES classes (class_id),
  seed BIGINT NOT NULL,
  starts_ms BIGINT NOT NULL,
  ends_ms BIGINT NOT NULL
);
CREATE INDEX class_challenges_by_class ON class_challenges (class_id, ends_ms);
CREATE TABLE class_members (
  account_id TEXT PRIMARY KEY REFERENCES accounts (account_id),
  class_id TEXT NOT NULL REFERENCES classes (class_id),
  nickname TEXT NOT NULL,
  joined_ms BIGINT NOT NULL
);
CREATE INDEX class_members_by_class ON class_members (class_id);
CREATE TABLE class_runs (
  account_id TEXT NOT NULL REFERENCES accounts (account_id),
  report_id TEXT NOT NULL,
  class_id TEXT NOT NULL REFERENCES classes (class_id),
  challenge_id TEXT NOT NULL,
  score BIGINT NOT NULL,
  played_ms BIGINT NOT NULL,
  PRIMARY KEY (account_id, report_id)
);
CREATE INDEX class_runs_by_class ON class_runs (class_id, challenge_id);
CREATE TABLE class_run_games (
  account_id TEXT NOT NULL REFERENCES accounts (account_id),
  report_id TEXT NOT NULL,
  position BIGINT NOT NULL,
  class_id TEXT NOT NULL REFERENCES classes (class_id),
  game TEXT NOT NULL,
  level BIGINT NOT NULL,
  won BIGINT NOT NULL,
  PRIMARY KEY (account_id, report_id, position)
);
CREATE INDEX class_run_games_by_class ON class_run_games (class_id);
CREATE TABLE class_checks (
  account_id TEXT NOT NULL REFERENCES accounts (account_id),
  report_id TEXT NOT NULL,
  class_id TEXT NOT NULL REFERENCES classes (class_id),
  number BIGINT NOT NULL,
  form TEXT NOT NULL,
  correct BIGINT NOT NULL,
  real_detected BIGINT NOT NULL,
  fake_detected BIGINT NOT NULL,
  distrust BIGINT NOT NULL,
  naivety BIGINT NOT NULL,
  d_prime_milli BIGINT NOT NULL,
  c_milli BIGINT NOT NULL,
  taken_ms BIGINT NOT NULL,
  PRIMARY KEY (account_id, report_id)
);
CREATE INDEX class_checks_by_class ON class_checks (class_id);
)sql";

int AppliedVersion(SqlConnection& c) {
  auto rows = c.Query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", {});
  return rows.empty() ? 0 : std::stoi(rows[0][0]);
}

}  // namespace

const std::vector<Migration>& Migrations() {
  static const std::vector<Migration> migrations = {{1, kAccountsAndScores}, {2, kAchievementReports}, {3, kScoreCounts}, {4, kClasses}};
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
