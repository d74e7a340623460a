/*
 * Keeps accounts, tokens, scores and achievements in a SQL database, each call in one transaction
 * on a connection borrowed from pool_. A score goes first into score_reports, where a repeated
 * report id stops it, then through KeepBest into best_scores and through MoveCount into
 * score_counts. Ranks are computed from the last two tables, so both must change in the same
 * transaction. Achievement steps go through ChangeSteps, which takes the UPDATE to run as an
 * argument and turns repeats away in the same manner.
 */
#include "storage/SqlStorage.h"

#include "storage/Migrations.h"

namespace server {

namespace {

// These words are stored in the tokens table, so changing one would stop the tokens already saved
// from matching.
const char* KindName(TokenKind kind) { return kind == TokenKind::Access ? "access" : "refresh"; }

// An empty text, which is also how NULL reads, counts as 0.
int64_t Number(const std::string& text) { return text.empty() ? 0 : std::stoll(text); }

// Rows of (account_id, name, score) in rank order, numbered from first on.
std::vector<RankedScore> Numbered(const std::vector<SqlRow>& rows, int64_t first, int64_t step) {
  std::vector<RankedScore> out;
  int64_t rank = first;
  for (const SqlRow& row : rows) {
    out.push_back({rank, row[0], row[1], Number(row[2])});
    // A step of -1 numbers rows that were read upwards from a player: starting at 6 they get 6, 5,
    // 4.
    rank += step;
  }
  return out;
}

// The account's entry and its place in the rank order: rank, account, name, score, minus_score, reached.
// The players of every better score, from score_counts, then those who reached the same score first.
constexpr const char* kRankOf = R"sql(
SELECT (SELECT COALESCE(SUM(c.players), 0) FROM score_counts c
         WHERE c.leaderboard = m.leaderboard AND c.score > m.score)
       + (SELECT COUNT(*) FROM best_scores o
           WHERE o.leaderboard = m.leaderboard AND o.minus_score = m.minus_score
             AND (o.reached_ms, o.account_id) < (m.reached_ms, m.account_id)) + 1,
       m.account_id, a.name, m.score, m.minus_score, m.reached_ms
  FROM best_scores m JOIN accounts a ON a.account_id = m.account_id
 WHERE m.leaderboard = $1 AND m.account_id = $2)sql";

// The descending order makes LIMIT keep the entries closest to the player; ascending, it would
// keep the leaders. The rows come out nearest first, and Around turns them round.
constexpr const char* kAbove = R"sql(
SELECT b.account_id, a.name, b.score FROM best_scores b JOIN accounts a ON a.account_id = b.account_id
 WHERE b.leaderboard = $1 AND (b.minus_score, b.reached_ms, b.account_id) < ($2, $3, $4)
 ORDER BY b.minus_score DESC, b.reached_ms DESC, b.account_id DESC LIMIT $5)sql";

// The comparison is strict on the whole key, here and in kAbove, so the player's own entry is in
// neither result.
constexpr const char* kBelow = R"sql(
SELECT b.account_id, a.name, b.score FROM best_scores b JOIN accounts a ON a.account_id = b.account_id
 WHERE b.leaderboard = $1 AND (b.minus_score, b.reached_ms, b.account_id) > ($2, $3, $4)
 ORDER BY b.minus_score, b.reached_ms, b.account_id LIMIT $5)sql";

// $3 steps to add or to reach, $4 the total, $5 the time of an unlock. Steps stay within the total.
constexpr const char* kAddSteps = R"sql(
UPDATE achievements
   SET steps = CASE WHEN steps + $3 > $4 THEN $4 ELSE steps + $3 END,
       unlocked_ms = CASE WHEN unlocked_ms = 0 AND steps + $3 >= $4 THEN $5 ELSE unlocked_ms END
 WHERE account_id = $1 AND achievement = $2)sql";

// Progress never goes down: with 7 steps stored, setting 5 leaves 7. An unlock time of 0 means
// still locked, so the time is written once and later calls keep it. The cap at the total is
// applied by SetSteps before the statement runs.
constexpr const char* kSetSteps = R"sql(
UPDATE achievements
   SET steps = CASE WHEN $3 > steps THEN $3 ELSE steps END,
       unlocked_ms = CASE WHEN unlocked_ms = 0 AND $3 >= $4 THEN $5 ELSE unlocked_ms END
 WHERE account_id = $1 AND achievement = $2)sql";

// Each try is used up only when another transaction changed the entry between the read and the
// write.
constexpr int kBestTries = 50;

// Moves one player from one score's count to another's (old < 0: a new player).
void MoveCount(SqlConnection& c, const std::string& leaderboard, int64_t old, int64_t now) {
  // A negative old stands for no earlier entry, so the counts hold only for scores of 0 or more. A
  // count that drops to 0 keeps its row, which adds nothing to the sum in kRankOf.
  if (old >= 0) {
    c.Execute("UPDATE score_counts SET players = players - 1 WHERE leaderboard = $1 AND score = $2", {leaderboard, old});
  }
  c.Execute(
      "INSERT INTO score_counts (leaderboard, score, players) VALUES ($1, $2, 1) "
      "ON CONFLICT (leaderboard, score) DO UPDATE SET players = score_counts.players + 1",
      {leaderboard, now});
}

// Only a better score moves the entry, so the time kept is when the best was first reached. Each
// step changes the row only if it is still as read, so two copies reporting for one account at
// once keep the counts right: the one that finds it changed reads again.
void KeepBest(SqlConnection& c, const ScoreReport& r) {
  for (int tries = 0; tries < kBestTries; ++tries) {
    auto rows = c.Query("SELECT score FROM best_scores WHERE leaderboard = $1 AND account_id = $2",
                        {r.leaderboard, r.accountId});
    if (rows.empty()) {
      // No row inserted means another report created the entry after the read; the next round
      // compares with that score instead.
      if (c.Execute("INSERT INTO best_scores (leaderboard, account_id, score, minus_score, reached_ms) "
                    "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (leaderboard, account_id) DO NOTHING",
                    {r.leaderboard, r.accountId, r.score, -r.score, r.atMs}) == 1) {
        MoveCount(c, r.leaderboard, -1, r.score);
        return;
      }
      continue;
    }
    const int64_t old = Number(rows[0][0]);
    // An equal score stops here too, so the earlier reached_ms stays and the player keeps the
    // place among ties.
    if (r.score <= old) return;
    // The condition on the old score is the check that nothing moved. If 100 was read and another
    // report has since made it 120, a report of 110 changes no row, reads 120 on the next round
    // and returns.
    if (c.Execute("UPDATE best_scores SET score = $3, minus_score = $4, reached_ms = $5 "
                  "WHERE leaderboard = $1 AND account_id = $2 AND score = $6",
                  {r.leaderboard, r.accountId, r.score, -r.score, r.atMs, old}) == 1) {
      MoveCount(c, r.leaderboard, old, r.score);
      return;
    }
  }
  // The throw rolls back the whole transaction, the score_reports row included, so the same report
  // can be sent again and still count.
  throw StorageUnavailable("the best score kept changing under the report");
}

}  // namespace

SqlStorage::SqlStorage(std::string kind, ConnectionPool::Opener open, size_t connections)
    : kind_(std::move(kind)), pool_(std::move(open), connections) {
  // Runs before the object can be used, and a failed migration throws out of the constructor, so
  // no storage exists on an outdated schema.
  Migrate(pool_);
}

void SqlStorage::Check() {
  // The answer is dropped: the check passes when borrowing a connection, beginning, querying and
  // committing all finish without throwing.
  pool_.Transaction(false, [](SqlConnection& c) { c.Query("SELECT 1", {}); });
}

Account SqlStorage::AccountForDevice(const std::string& deviceHash, const std::string& newAccountId,
                                     const std::string& defaultName, int64_t nowMs) {
  return pool_.Transaction(true, [&](SqlConnection& c) {
    // For a known device the insert does nothing, and newAccountId and defaultName are ignored.
    // The SELECT below goes by device_hash, so it finds the row whether it was made now, earlier
    // or by a request racing with this one.
    c.Execute(
        "INSERT INTO accounts (account_id, device_hash, name, created_ms) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (device_hash) DO NOTHING",
        {newAccountId, deviceHash, defaultName, nowMs});
    // Sign-in is rare next to reports: a good moment to forget expired tokens.
    c.Execute("DELETE FROM tokens WHERE expires_ms < $1", {nowMs});
    auto rows = c.Query("SELECT account_id, name FROM accounts WHERE device_hash = $1", {deviceHash});
    return Account{rows.at(0)[0], rows.at(0)[1]};
  });
}

std::optional<Account> SqlStorage::FindAccount(const std::string& accountId) {
  return pool_.Transaction(false, [&](SqlConnection& c) -> std::optional<Account> {
    auto rows = c.Query("SELECT account_id, name FROM accounts WHERE account_id = $1", {accountId});
    if (rows.empty()) return std::nullopt;
    return Account{rows[0][0], rows[0][1]};
  });
}

void SqlStorage::SetName(const std::string& accountId, const std::string& name) {
  pool_.Transaction(true, [&](SqlConnection& c) {
    // An unknown account changes no row and raises no error.
    c.Execute("UPDATE accounts SET name = $2 WHERE account_id = $1", {accountId, name});
  });
}

void SqlStorage::SaveToken(const std::string& tokenHash, const std::string& accountId, TokenKind kind,
                           int64_t expiresMs) {
  pool_.Transaction(true, [&](SqlConnection& c) {
    // The hash is the primary key, so saving the same one twice throws.
    c.Execute("INSERT INTO tokens (token_hash, account_id, kind, expires_ms) VALUES ($1, $2, $3, $4)",
              {tokenHash, accountId, std::string(KindName(kind)), expiresMs});
  });
}

std::optional<std::string> SqlStorage::TokenAccount(const std::string& tokenHash, TokenKind kind, int64_t nowMs) {
  return pool_.Transaction(false, [&](SqlConnection& c) -> std::optional<std::string> {
    // The kind is part of the match, so a refresh token does not pass as an access token. A token
    // is already refused in the millisecond it expires.
    auto rows = c.Query("SELECT account_id FROM tokens WHERE token_hash = $1 AND kind = $2 AND expires_ms > $3",
                        {tokenHash, std::string(KindName(kind)), nowMs});
    if (rows.empty()) return std::nullopt;
    return rows[0][0];
  });
}

std::optional<std::string> SqlStorage::TakeRefreshToken(const std::string& tokenHash, int64_t nowMs) {
  return pool_.Transaction(true, [&](SqlConnection& c) -> std::optional<std::string> {
    // Reading by kind first means that the hash of an access token is neither accepted nor deleted
    // here.
    auto rows = c.Query("SELECT account_id FROM tokens WHERE token_hash = $1 AND kind = $2 AND expires_ms > $3",
                        {tokenHash, std::string(KindName(TokenKind::Refresh)), nowMs});
    // Only the request that removes the token gets the account, when two race with one token.
    if (rows.empty() || c.Execute("DELETE FROM tokens WHERE token_hash = $1", {tokenHash}) != 1) return std::nullopt;
    return rows[0][0];
  });
}

ReportOutcome SqlStorage::ReportScore(const ScoreReport& r) {
  return pool_.Transaction(true, [&](SqlConnection& c) {
    ReportOutcome outcome;
    // The inserted row is both the record and the guard: a repeated report id inserts nothing,
    // counted is false and KeepBest is skipped, but the caller still gets the current best.
    outcome.counted =
        c.Execute(
            "INSERT INTO score_reports (account_id, report_id, leaderboard, score, play_seconds, reported_ms) "
            "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (account_id, report_id) DO NOTHING",
            {r.accountId, r.reportId, r.leaderboard, r.score, r.playSeconds, r.atMs}) == 1;
    if (outcome.counted) KeepBest(c, r);
    auto rows = c.Query("SELECT score FROM best_scores WHERE leaderboard = $1 AND account_id = $2",
                        {r.leaderboard, r.accountId});
    // There may be no entry when a repeated report id comes with a different leaderboard; best is
    // then 0.
    outcome.best = rows.empty() ? 0 : Number(rows[0][0]);
    return outcome;
  });
}

std::vector<RankedScore> SqlStorage::Top(const std::string& leaderboard, int64_t limit) {
  return pool_.Transaction(false, [&](SqlConnection& c) {
    // Ascending minus_score puts the highest score first, and equal scores go to whoever reached
    // them earlier. Ranks are therefore 1, 2, 3 without shared places.
    return Numbered(c.Query("SELECT b.account_id, a.name, b.score FROM best_scores b "
                            "JOIN accounts a ON a.account_id = b.account_id WHERE b.leaderboard = $1 "
                            "ORDER BY b.minus_score, b.reached_ms, b.account_id LIMIT $2",
                            {leaderboard, limit}),
                    1, 1);
  });
}

std::vector<RankedScore> SqlStorage::Around(const std::string& leaderboard, const std::string& accountId,
                                            int64_t radius) {
  return pool_.Transaction(false, [&](SqlConnection& c) {
    std::vector<RankedScore> out;
    // The rank and the sort key come from one query, and the key then anchors the reads on both
    // sides.
    auto me = c.Query(kRankOf, {leaderboard, accountId});
    if (me.empty()) return out;
    const SqlRow& m = me[0];
    const int64_t rank = Number(m[0]);
    const SqlParams key = {leaderboard, Number(m[4]), Number(m[5]), m[1], radius};
    // With rank 7 and radius 2, the rows above are numbered 6 and 5 and reversed to 5, 6; then
    // come the player at 7 and the rows below at 8 and 9. Near either end of the board the list is
    // simply shorter.
    auto above = Numbered(c.Query(kAbove, key), rank - 1, -1);
    out.assign(above.rbegin(), above.rend());
    out.push_back({rank, m[1], m[2], Number(m[3])});
    for (RankedScore& s : Numbered(c.Query(kBelow, key), rank + 1, 1)) out.push_back(std::move(s));
    return out;
  });
}

std::optional<RankedScore> SqlStorage::Rank(const std::string& leaderboard, const std::string& accountId) {
  return pool_.Transaction(false, [&](SqlConnection& c) -> std::optional<RankedScore> {
    // Say two players hold 300 and three hold 200. The second to reach 200 gets 2 for the better
    // scores, 1 for the earlier tie and 1 more, so rank 4.
    auto rows = c.Query(kRankOf, {leaderboard, accountId});
    if (rows.empty()) return std::nullopt;
    return RankedScore{Number(rows[0][0]), rows[0][1], rows[0][2], Number(rows[0][3])};
  });
}

int64_t SqlStorage::ReportCount(const std::string& leaderboard, const std::string& accountId) {
  return pool_.Transaction(false, [&](SqlConnection& c) {
    // COUNT gives one row even when nothing matches, so at(0) holds. Repeated reports were stored
    // once and count once.
    return Number(c.Query("SELECT COUNT(*) FROM score_reports WHERE leaderboard = $1 AND account_id = $2",
                          {leaderboard, accountId})
                      .at(0)[0]);
  });
}

// Both UPDATE statements take the same five parameters in the same order, which is what lets
// either be passed in; a new one has to keep to that.
AchievementProgress SqlStorage::ChangeSteps(const char* update, const std::string& accountId,
                                            const std::string& achievement, int64_t steps, int64_t total,
                                            int64_t nowMs, const std::string& reportId) {
  return pool_.Transaction(true, [&](SqlConnection& c) {
    // The UPDATE needs a row to change, so one with 0 steps is made first. It also ensures that
    // the SELECT at the end finds something.
    c.Execute(
        "INSERT INTO achievements (account_id, achievement, steps, unlocked_ms) VALUES ($1, $2, 0, 0) "
        "ON CONFLICT (account_id, achievement) DO NOTHING",
        {accountId, achievement});
    // An empty report id skips the repeat check. Otherwise the key is the account and the report
    // id without the achievement, so an id already used for one achievement is a repeat for every
    // other.
    const bool fresh = reportId.empty() ||
                       c.Execute("INSERT INTO achievement_reports (account_id, report_id, achievement, steps, reported_ms) "
                                 "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (account_id, report_id) DO NOTHING",
                                 {accountId, reportId, achievement, steps, nowMs}) == 1;
    if (fresh) c.Execute(update, {accountId, achievement, steps, total, nowMs});
    auto rows = c.Query("SELECT steps, unlocked_ms FROM achievements WHERE account_id = $1 AND achievement = $2",
                        {accountId, achievement});
    return AchievementProgress{achievement, Number(rows.at(0)[0]), Number(rows.at(0)[1]) != 0};
  });
}

AchievementProgress SqlStorage::AddSteps(const std::string& accountId, const std::string& achievement,
                                         int64_t steps, int64_t total, int64_t nowMs, const std::string& reportId) {
  // With 8 of 10 steps stored, adding 5 stores 10 and unlocks, since 13 reaches the total. Sending
  // that again would add again, hence the report id.
  return ChangeSteps(kAddSteps, accountId, achievement, steps, total, nowMs, reportId);
}

AchievementProgress SqlStorage::SetSteps(const std::string& accountId, const std::string& achievement,
                                         int64_t steps, int64_t total, int64_t nowMs) {
  // Setting 15 of 10 steps stores 10. No report id is passed, because setting the same value twice
  // changes nothing further.
  return ChangeSteps(kSetSteps, accountId, achievement, steps < total ? steps : total, total, nowMs);
}

std::vector<AchievementProgress> SqlStorage::Achievements(const std::string& accountId) {
  return pool_.Transaction(false, [&](SqlConnection& c) {
    std::vector<AchievementProgress> out;
    // An achievement without a row is left out, not listed with 0 steps.
    for (const SqlRow& row : c.Query("SELECT achievement, steps, unlocked_ms FROM achievements "
                                     "WHERE account_id = $1 ORDER BY achievement",
                                     {accountId})) {
      out.push_back({row[0], Number(row[1]), Number(row[2]) != 0});
    }
    return out;
  });
}

}  // namespace server
