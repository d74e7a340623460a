// What the teacher's page and the boards read of a class.
#include <algorithm>

#include "storage/ClassStore.h"

namespace server {

namespace {

// Empty text counts as 0; text that is no number, or too large for 64 bits, makes stoll throw.
int64_t Number(const std::string& text) { return text.empty() ? 0 : std::stoll(text); }

}  // namespace

// Works in two passes: a map keeps one best run per account, then a sort ranks those. An empty
// class gives an empty board.
std::vector<ClassEntry> ClassStore::Board(const std::string& classId, const std::string& challengeId) {
  // A class has tens of students: each one's best is picked here rather than in SQL that both
  // databases would have to read alike.
  auto rows = pool_.Transaction(false, [&](SqlConnection& c) {
    // The join needs account and class to match, so runs without a current member of this class
    // drop out and the nickname is the one used here.
    const std::string sql =
        "SELECT r.account_id, m.nickname, r.score, r.played_ms, r.report_id FROM class_runs r "
        "JOIN class_members m ON m.account_id = r.account_id AND m.class_id = r.class_id WHERE r.class_id = $1";
    // The second parameter is bound only when the text has a $2, as the number of values must
    // match the statement.
    return challengeId.empty() ? c.Query(sql, {classId}) : c.Query(sql + " AND r.challenge_id = $2", {classId, challengeId});
  });
  struct Best {
    ClassEntry entry;
    int64_t atMs;
  };
  std::map<std::string, Best> best;
  for (const SqlRow& row : rows) {
    const int64_t score = Number(row[2]), at = Number(row[3]);
    // When the account is already in the map, try_emplace leaves its entry alone and the iterator
    // points to it, so the next line compares the new run with the held one.
    auto [it, added] = best.try_emplace(row[0], Best{{row[0], row[1], score}, at});
    // On equal scores the earlier run wins, whatever order the rows come in. Runs of 300 at 10,
    // 500 at 30 and 500 at 20 leave 500 at 20.
    if (!added && (score > it->second.entry.score || (score == it->second.entry.score && at < it->second.atMs))) {
      it->second = Best{{row[0], row[1], score}, at};
    }
  }
  std::vector<Best> order;
  for (auto& [account, b] : best) order.push_back(b);
  // The account id settles full ties, so the order is the same on every call. With A 500 at 20, B
  // 500 at 10 and C 700 at 90, the result is C, B, A.
  std::sort(order.begin(), order.end(), [](const Best& a, const Best& b) {
    if (a.entry.score != b.entry.score) return a.entry.score > b.entry.score;
    if (a.atMs != b.atMs) return a.atMs < b.atMs;
    return a.entry.accountId < b.entry.accountId;
  });
  std::vector<ClassEntry> out;
  for (Best& b : order) out.push_back(std::move(b.entry));
  return out;
}

// Starts from the members, so a student without runs is still listed, with zeros. Each figure has
// its own subquery because joining runs and games together would multiply rows: 2 runs and 10
// games of one student would count as 20.
std::vector<StudentSummary> ClassStore::Students(const std::string& classId) {
  return pool_.Transaction(false, [&](SqlConnection& c) {
    std::vector<StudentSummary> out;
    const auto rows = c.Query(
        "SELECT m.account_id, m.nickname, "
        "  (SELECT COUNT(*) FROM class_runs r WHERE r.account_id = m.account_id AND r.class_id = m.class_id), "
        "  (SELECT COUNT(*) FROM class_run_games g WHERE g.account_id = m.account_id AND g.class_id = m.class_id), "
        "  (SELECT COALESCE(MAX(r.score), 0) FROM class_runs r WHERE r.account_id = m.account_id AND r.class_id = m.class_id), "
        "  (SELECT COALESCE(MAX(r.played_ms), 0) FROM class_runs r WHERE r.account_id = m.account_id AND r.class_id = m.class_id) "
        "FROM class_members m WHERE m.class_id = $1 ORDER BY m.nickname, m.account_id",
        {classId});
    // Columns map to the fields of StudentSummary by position; change the SELECT and the struct
    // together.
    for (const SqlRow& row : rows) {
      out.push_back({row[0], row[1], Number(row[2]), Number(row[3]), Number(row[4]), Number(row[5])});
    }
    return out;
  });
}

// AddRun stores won as 0 or 1, so the sum is the number of wins: 1, 0, 1 gives 3 played and 2 won.
// A game and level nobody played has no row, so played is at least 1.
std::vector<WinRate> ClassStore::WinRates(const std::string& classId) {
  return pool_.Transaction(false, [&](SqlConnection& c) {
    std::vector<WinRate> out;
    for (const SqlRow& row : c.Query("SELECT game, level, COUNT(*), SUM(won) FROM class_run_games WHERE class_id = $1 "
                                     "GROUP BY game, level ORDER BY game, level",
                                     {classId})) {
      out.push_back({row[0], Number(row[1]), Number(row[2]), Number(row[3])});
    }
    return out;
  });
}

std::vector<ClassCheck> ClassStore::Checks(const std::string& classId) {
  return pool_.Transaction(false, [&](SqlConnection& c) {
    std::vector<ClassCheck> out;
    for (const SqlRow& r : c.Query(
             "SELECT k.account_id, k.report_id, k.number, k.form, k.correct, k.real_detected, k.fake_detected, "
             "k.distrust, k.naivety, k.d_prime_milli, k.c_milli, k.taken_ms, m.nickname FROM class_checks k "
             "JOIN class_members m ON m.account_id = k.account_id AND m.class_id = k.class_id WHERE k.class_id = $1 "
             "ORDER BY k.taken_ms, k.account_id, k.report_id",
             {classId})) {
      // Filled by position: the class id comes from the argument, and the nickname, last in the
      // SELECT, lands in the last field.
      out.push_back({r[0], r[1], classId, Number(r[2]), r[3], Number(r[4]), Number(r[5]), Number(r[6]), Number(r[7]),
                     Number(r[8]), Number(r[9]), Number(r[10]), Number(r[11]), r[12]});
    }
    return out;
  });
}

// Reads runs and games separately and matches them in memory, so a run without games still
// appears, with an empty list.
std::vector<ClassRun> ClassStore::Runs(const std::string& classId) {
  return pool_.Transaction(false, [&](SqlConnection& c) {
    std::vector<ClassRun> out;
    // Maps account and report id to a place in out; a pointer would not survive the vector
    // growing.
    std::map<std::pair<std::string, std::string>, size_t> index;
    for (const SqlRow& r : c.Query("SELECT r.account_id, r.report_id, r.challenge_id, r.score, r.played_ms, m.nickname "
                                   "FROM class_runs r JOIN class_members m ON m.account_id = r.account_id "
                                   "AND m.class_id = r.class_id WHERE r.class_id = $1 "
                                   "ORDER BY r.played_ms, r.account_id, r.report_id",
                                   {classId})) {
      // Taken before the push, when the size equals the place the new run is about to get.
      index[{r[0], r[1]}] = out.size();
      out.push_back({r[0], r[1], classId, r[2], Number(r[3]), Number(r[4]), {}, r[5]});
    }
    for (const SqlRow& g : c.Query("SELECT account_id, report_id, game, level, won FROM class_run_games "
                                   "WHERE class_id = $1 ORDER BY account_id, report_id, position",
                                   {classId})) {
      // Games whose run the member join left out are skipped. The sort by position puts the others
      // in the order AddRun numbered them.
      auto it = index.find({g[0], g[1]});
      if (it != index.end()) out[it->second].games.push_back({g[2], Number(g[3]), Number(g[4]) != 0});
    }
    return out;
  });
}

}  // namespace server
