/*
 * Stores teachers, their sessions, classes and the students' rows through SQL on pooled
 * connections. Each public call does its work in one transaction, except Sweep, which uses one for
 * the search, one per erased class and one for sessions. Reads of a class go through ReadClass,
 * which adds the current challenge to the row. Joining, counted results and changes to a class
 * update touched_ms, and Sweep later weighs it together with ended_ms to decide which classes to
 * erase.
 */
#include "storage/ClassStore.h"

namespace server {

namespace {

// Empty text reads as 0; anything else that is not a 64-bit number throws.
int64_t Number(const std::string& text) { return text.empty() ? 0 : std::stoll(text); }

// ReadClass picks these by position, so the order here and the indexes there must change together.
constexpr const char* kClassColumns =
    "class_id, teacher_id, name, join_code, game_speed, language, check_on, created_ms, ended_ms";

// The newest challenge of the class that is not over yet.
std::optional<Challenge> CurrentChallenge(SqlConnection& c, const std::string& classId, int64_t nowMs) {
  // The end is exclusive: a challenge ending exactly now is over. At 1000, one running 100 to 2000
  // is chosen over one running 500 to 900, though the latter started later. The id breaks ties
  // between equal starts.
  auto rows = c.Query(
      "SELECT challenge_id, seed, starts_ms, ends_ms FROM class_challenges WHERE class_id = $1 AND ends_ms > $2 "
      "ORDER BY starts_ms DESC, challenge_id LIMIT 1",
      {classId, nowMs});
  if (rows.empty()) return std::nullopt;
  return Challenge{rows[0][0], Number(rows[0][1]), Number(rows[0][2]), Number(rows[0][3])};
}

// The row must come from a SELECT of kClassColumns. Runs one more query on the same connection, so
// the challenge is read in the caller's transaction.
ClassInfo ReadClass(SqlConnection& c, const SqlRow& row, int64_t nowMs) {
  ClassInfo info{row[0], row[1], row[2], row[3], {Number(row[4]), row[5], Number(row[6]) != 0},
                 Number(row[7]), Number(row[8]), std::nullopt};
  info.challenge = CurrentChallenge(c, info.id, nowMs);
  return info;
}

// Deletes the rows matching "column = value" in every class table; answers what went, per table.
RowCounts DeleteEverywhere(SqlConnection& c, const std::string& column, const std::string& value, bool withClass) {
  // A table that was visited but had no matching row still gets an entry of 0; a skipped table
  // gets none.
  RowCounts removed;
  for (const std::string& table : ClassStore::ClassTables()) {
    // These two describe the class itself, not a student, so they stay when a single account's
    // rows go.
    if (table == "classes" || table == "class_challenges") {
      if (!withClass) continue;
    }
    // Table and column names come from the fixed list above, never from a request.
    removed[table] = c.Execute("DELETE FROM " + table + " WHERE " + column + " = $1", {value});
  }
  return removed;
}

}  // namespace

// DeleteEverywhere walks this list in order, and its names become the keys of RowCounts. A new
// table with class rows belongs here, before the tables it depends on, or leaving and erasing will
// miss it.
const std::vector<std::string>& ClassStore::ClassTables() {
  static const std::vector<std::string> tables = {"class_run_games", "class_runs", "class_checks",
                                                  "class_members",   "class_challenges", "classes"};
  return tables;
}

bool ClassStore::AddTeacher(const Teacher& t, int64_t nowMs) {
  return pool_.Transaction(true, [&](SqlConnection& c) {
    // A taken name makes the insert do nothing, so the count is 0 and the answer false. Leaving
    // the check to the database means two simultaneous sign-ups cannot both win.
    return c.Execute("INSERT INTO teachers (teacher_id, user_name, password_hash, created_ms) VALUES ($1, $2, $3, $4) "
                     "ON CONFLICT (user_name) DO NOTHING",
                     {t.id, t.userName, t.passwordHash, nowMs}) == 1;
  });
}

std::optional<Teacher> ClassStore::TeacherByName(const std::string& userName) {
  return pool_.Transaction(false, [&](SqlConnection& c) -> std::optional<Teacher> {
    auto rows = c.Query("SELECT teacher_id, user_name, password_hash FROM teachers WHERE user_name = $1", {userName});
    if (rows.empty()) return std::nullopt;
    return Teacher{rows[0][0], rows[0][1], rows[0][2]};
  });
}

std::optional<std::string> ClassStore::TeacherName(const std::string& teacherId) {
  return pool_.Transaction(false, [&](SqlConnection& c) -> std::optional<std::string> {
    auto rows = c.Query("SELECT user_name FROM teachers WHERE teacher_id = $1", {teacherId});
    if (rows.empty()) return std::nullopt;
    return rows[0][0];
  });
}

// Takes the hash, so the token itself never reaches the database.
void ClassStore::SaveTeacherSession(const std::string& tokenHash, const std::string& teacherId, int64_t expiresMs) {
  pool_.Transaction(true, [&](SqlConnection& c) {
    c.Execute("INSERT INTO teacher_sessions (token_hash, teacher_id, expires_ms) VALUES ($1, $2, $3)",
              {tokenHash, teacherId, expiresMs});
  });
}

// Expiry is tested in the query, so an expired session is refused even while its row still waits
// for Sweep.
std::optional<std::string> ClassStore::SessionTeacher(const std::string& tokenHash, int64_t nowMs) {
  return pool_.Transaction(false, [&](SqlConnection& c) -> std::optional<std::string> {
    auto rows = c.Query("SELECT teacher_id FROM teacher_sessions WHERE token_hash = $1 AND expires_ms > $2",
                        {tokenHash, nowMs});
    if (rows.empty()) return std::nullopt;
    return rows[0][0];
  });
}

void ClassStore::EndTeacherSession(const std::string& tokenHash) {
  pool_.Transaction(true, [&](SqlConnection& c) {
    c.Execute("DELETE FROM teacher_sessions WHERE token_hash = $1", {tokenHash});
  });
}

bool ClassStore::AddClass(const ClassInfo& i) {
  return pool_.Transaction(true, [&](SqlConnection& c) {
    // A new class starts with ended_ms 0, which means running, and with touched_ms equal to its
    // creation time, as $8 is used twice. A challenge in the argument is not stored; AddChallenge
    // does that.
    return c.Execute("INSERT INTO classes (class_id, teacher_id, name, join_code, game_speed, language, check_on, "
                     "created_ms, ended_ms, touched_ms) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, 0, $8) "
                     "ON CONFLICT (join_code) DO NOTHING",
                     {i.id, i.teacherId, i.name, i.joinCode, i.settings.gameSpeed, i.settings.language,
                      int64_t{i.settings.checkOn ? 1 : 0}, i.createdMs}) == 1;
  });
}

// Newest first, ended classes included. Each class costs one more query for its challenge.
std::vector<ClassInfo> ClassStore::TeacherClasses(const std::string& teacherId, int64_t nowMs) {
  return pool_.Transaction(false, [&](SqlConnection& c) {
    std::vector<ClassInfo> out;
    for (const SqlRow& row : c.Query(std::string("SELECT ") + kClassColumns +
                                         " FROM classes WHERE teacher_id = $1 ORDER BY created_ms DESC, class_id",
                                     {teacherId})) {
      out.push_back(ReadClass(c, row, nowMs));
    }
    return out;
  });
}

// Finds ended classes too, unlike OpenClassByCode.
std::optional<ClassInfo> ClassStore::FindClass(const std::string& classId, int64_t nowMs) {
  return pool_.Transaction(false, [&](SqlConnection& c) -> std::optional<ClassInfo> {
    auto rows = c.Query(std::string("SELECT ") + kClassColumns + " FROM classes WHERE class_id = $1", {classId});
    if (rows.empty()) return std::nullopt;
    return ReadClass(c, rows[0], nowMs);
  });
}

std::optional<ClassInfo> ClassStore::OpenClassByCode(const std::string& code, int64_t nowMs) {
  return pool_.Transaction(false, [&](SqlConnection& c) -> std::optional<ClassInfo> {
    auto rows = c.Query(std::string("SELECT ") + kClassColumns + " FROM classes WHERE join_code = $1 AND ended_ms = 0",
                        {code});
    if (rows.empty()) return std::nullopt;
    return ReadClass(c, rows[0], nowMs);
  });
}

void ClassStore::SetSettings(const std::string& classId, const ClassSettings& s, int64_t nowMs) {
  pool_.Transaction(true, [&](SqlConnection& c) {
    c.Execute("UPDATE classes SET game_speed = $2, language = $3, check_on = $4, touched_ms = $5 WHERE class_id = $1",
              {classId, s.gameSpeed, s.language, int64_t{s.checkOn ? 1 : 0}, nowMs});
  });
}

void ClassStore::AddChallenge(const std::string& classId, const Challenge& ch) {
  pool_.Transaction(true, [&](SqlConnection& c) {
    c.Execute("INSERT INTO class_challenges (challenge_id, class_id, seed, starts_ms, ends_ms) VALUES ($1, $2, $3, $4, $5)",
              {ch.id, classId, ch.seed, ch.startsMs, ch.endsMs});
    // No clock is passed in, so the challenge's start serves as the time of the touch.
    c.Execute("UPDATE classes SET touched_ms = $2 WHERE class_id = $1", {classId, ch.startsMs});
  });
}

// Both ids must match, so another class's challenge does not pass. Time is not looked at: a
// challenge that is over still counts.
bool ClassStore::ChallengeOf(const std::string& classId, const std::string& challengeId) {
  return pool_.Transaction(false, [&](SqlConnection& c) {
    return !c.Query("SELECT 1 FROM class_challenges WHERE class_id = $1 AND challenge_id = $2", {classId, challengeId})
                .empty();
  });
}

void ClassStore::EndClass(const std::string& classId, int64_t nowMs) {
  pool_.Transaction(true, [&](SqlConnection& c) {
    // The test for 0 keeps the first ending time when a class is ended twice.
    c.Execute("UPDATE classes SET ended_ms = $2, touched_ms = $2 WHERE class_id = $1 AND ended_ms = 0", {classId, nowMs});
    // A challenge does not outlive its class.
    c.Execute("UPDATE class_challenges SET ends_ms = $2 WHERE class_id = $1 AND ends_ms > $2", {classId, nowMs});
  });
}

// Moves the time only forward, so a late call with an older time changes nothing.
void ClassStore::Touch(const std::string& classId, int64_t nowMs) {
  pool_.Transaction(true, [&](SqlConnection& c) {
    c.Execute("UPDATE classes SET touched_ms = $2 WHERE class_id = $1 AND touched_ms < $2", {classId, nowMs});
  });
}

RowCounts ClassStore::EraseClass(const std::string& classId) {
  return pool_.Transaction(true, [&](SqlConnection& c) { return DeleteEverywhere(c, "class_id", classId, true); });
}

// Both times must lie before the cutoff: with a cutoff of 1000, a class ended at 500 but touched
// at 1200 stays. The test for ended_ms above 0 is needed because a running class holds 0, which is
// below any real cutoff.
int64_t ClassStore::Sweep(int64_t cutoffMs, int64_t nowMs) {
  auto stale = pool_.Transaction(false, [&](SqlConnection& c) {
    return c.Query("SELECT class_id FROM classes WHERE ended_ms > 0 AND ended_ms < $1 AND touched_ms < $1", {cutoffMs});
  });
  // Each class goes in a transaction of its own, so a failure part way leaves earlier classes
  // erased and the rest whole.
  for (const SqlRow& row : stale) EraseClass(row[0]);
  pool_.Transaction(true, [&](SqlConnection& c) {
    c.Execute("DELETE FROM teacher_sessions WHERE expires_ms < $1", {nowMs});
  });
  return static_cast<int64_t>(stale.size());
}

// An account is in one class at a time, which is why the lookup goes by account alone.
void ClassStore::Join(const std::string& accountId, const std::string& classId, const std::string& nickname,
                      int64_t nowMs) {
  pool_.Transaction(true, [&](SqlConnection& c) {
    auto rows = c.Query("SELECT class_id FROM class_members WHERE account_id = $1", {accountId});
    if (!rows.empty() && rows[0][0] == classId) {
      // Same class: runs, checks and joined_ms stay as they are.
      c.Execute("UPDATE class_members SET nickname = $2 WHERE account_id = $1", {accountId, nickname});
    } else {
      // Clears the old membership with its runs, games and checks. It shares the transaction with
      // the insert below, so a failed join does not cost the student the old class.
      DeleteEverywhere(c, "account_id", accountId, false);
      c.Execute("INSERT INTO class_members (account_id, class_id, nickname, joined_ms) VALUES ($1, $2, $3, $4)",
                {accountId, classId, nickname, nowMs});
    }
    c.Execute("UPDATE classes SET touched_ms = $2 WHERE class_id = $1", {classId, nowMs});
  });
}

// Answers for an ended class as well; callers can tell by endedMs. Nothing comes back when the
// account has no membership or its class row is gone.
std::optional<Membership> ClassStore::MemberOf(const std::string& accountId, int64_t nowMs) {
  return pool_.Transaction(false, [&](SqlConnection& c) -> std::optional<Membership> {
    auto member = c.Query("SELECT class_id, nickname FROM class_members WHERE account_id = $1", {accountId});
    if (member.empty()) return std::nullopt;
    auto rows = c.Query(std::string("SELECT ") + kClassColumns + " FROM classes WHERE class_id = $1", {member[0][0]});
    if (rows.empty()) return std::nullopt;
    return Membership{ReadClass(c, rows[0], nowMs), member[0][1]};
  });
}

// Removes the student's games, runs, checks and membership; the class and its touched_ms stay
// unchanged.
RowCounts ClassStore::Leave(const std::string& accountId) {
  return pool_.Transaction(true, [&](SqlConnection& c) { return DeleteEverywhere(c, "account_id", accountId, false); });
}

// The key is account plus report id, so sending a report again is harmless, and two accounts may
// use the same report id.
bool ClassStore::AddRun(const ClassRun& r, int64_t nowMs) {
  return pool_.Transaction(true, [&](SqlConnection& c) {
    const bool counted =
        c.Execute("INSERT INTO class_runs (account_id, report_id, class_id, challenge_id, score, played_ms) "
                  "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (account_id, report_id) DO NOTHING",
                  {r.accountId, r.reportId, r.classId, r.challengeId, r.score, r.playedMs}) == 1;
    // Leaves before the games are written, so a repeated report neither doubles them nor touches
    // the class.
    if (!counted) return false;
    int64_t position = 0;
    for (const GamePlayed& g : r.games) {
      // The position, counted from 0, keeps the order of play, which Runs sorts by.
      c.Execute("INSERT INTO class_run_games (account_id, report_id, position, class_id, game, level, won) "
                "VALUES ($1, $2, $3, $4, $5, $6, $7)",
                {r.accountId, r.reportId, position++, r.classId, g.game, g.level, int64_t{g.won ? 1 : 0}});
    }
    c.Execute("UPDATE classes SET touched_ms = $2 WHERE class_id = $1", {r.classId, nowMs});
    return true;
  });
}

// Counts a report once, like AddRun. The nickname in the argument is not stored; Checks reads it
// from the membership.
bool ClassStore::AddCheck(const ClassCheck& k, int64_t nowMs) {
  return pool_.Transaction(true, [&](SqlConnection& c) {
    const bool counted =
        c.Execute("INSERT INTO class_checks (account_id, report_id, class_id, number, form, correct, real_detected, "
                  "fake_detected, distrust, naivety, d_prime_milli, c_milli, taken_ms) "
                  "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13) "
                  "ON CONFLICT (account_id, report_id) DO NOTHING",
                  {k.accountId, k.reportId, k.classId, k.number, k.form, k.correct, k.realDetected, k.fakeDetected,
                   k.distrust, k.naivety, k.dPrimeMilli, k.cMilli, k.takenMs}) == 1;
    // A repeated report does not extend the time the class is kept.
    if (counted) c.Execute("UPDATE classes SET touched_ms = $2 WHERE class_id = $1", {k.classId, nowMs});
    return counted;
  });
}

}  // namespace server
