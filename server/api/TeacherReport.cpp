/*
 * Turns what ClassStore returns for one class into JSON for the teacher's page and the board, and
 * into a single CSV. The report and the CSV take their averages from the same CheckMeans, so their
 * means follow the same rule. Both boards are cut and numbered by Ranked. TeacherClassJson is the
 * common form of a class, used alone and inside the larger answers.
 */
#include "api/TeacherReport.h"

#include <cstdio>
#include <map>

#include "api/Rfc3339.h"

namespace server {

namespace {

using nlohmann::json;

// Zero stands for "has not happened", as with a class still running, and must not show as a date
// in 1970.
json TimeOrNull(int64_t ms) { return ms > 0 ? json(FormatTime(ms)) : json(nullptr); }

// The rank is just the position, so the entries must come in sorted with the best first. Equal
// scores get different ranks.
json Ranked(const std::vector<ClassEntry>& board, size_t top) {
  json list = json::array();
  for (size_t i = 0; i < board.size() && i < top; ++i) {
    list.push_back({{"rank", i + 1}, {"nickname", board[i].nickname}, {"score", board[i].score}});
  }
  return list;
}

// Used twice in CheckMeans: first the four doubles hold sums over students, then, in the returned
// copies, averages.
struct Mean {
  int64_t number = 0;
  int64_t students = 0;
  double real = 0, fake = 0, dPrime = 0, c = 0;
};

// Each student's newest check of each number, averaged over the students who took it.
std::vector<Mean> CheckMeans(const std::vector<ClassCheck>& checks) {
  // Keyed by account and not by nickname, so two students with the same nickname count separately.
  // The pointers lead into checks, which must stay unchanged while they are used.
  std::map<std::pair<int64_t, std::string>, const ClassCheck*> newest;
  for (const ClassCheck& k : checks) newest[{k.number, k.accountId}] = &k;  // oldest first: the last one stays
  // If one student took check 1 twice with realDetected 6, then 8, and another once with 5, the
  // sum is 13 over 2 students and the mean 6.5. The 6 is left out. Being a map, it also puts the
  // result in order of check number.
  std::map<int64_t, Mean> sums;
  for (const auto& [key, k] : newest) {
    Mean& m = sums[key.first];
    m.number = key.first;
    ++m.students;
    m.real += static_cast<double>(k->realDetected);
    m.fake += static_cast<double>(k->fakeDetected);
    // Stored in thousandths: 1500 counts as 1.5.
    m.dPrime += static_cast<double>(k->dPrimeMilli) / 1000.0;
    m.c += static_cast<double>(k->cMilli) / 1000.0;
  }
  std::vector<Mean> out;
  for (auto& [number, m] : sums) {
    // Never 0, because an entry in sums comes into being only together with its first student.
    const double n = static_cast<double>(m.students);
    out.push_back({m.number, m.students, m.real / n, m.fake / n, m.dPrime / n, m.c / n});
  }
  return out;
}

// Three decimals, the precision of the values stored in thousandths; a mean of 2/3 is written
// 0.667.
std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// Quoted, quotes doubled, and a leading =, +, - or @ defused so a spreadsheet shows it as text.
std::string Cell(const std::string& text) {
  std::string out = "\"";
  // The apostrophe goes inside the quotes: the text =a"b becomes "'=a""b". Commas and line breaks
  // need no change, as the quotes enclose them.
  if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@')) out += '\'';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// The position of a name here is the index that ReportCsv gives Row, from 0 for record to 18 for
// c. Inserting a column shifts all the later indexes, so new ones are easiest to add at the end.
constexpr const char* kCsvHeader =
    "record,nickname,time,score,runs,games_played,challenge,game,level,won,check,form,correct,real_detected,"
    "fake_detected,distrust,naivety,d_prime,c\n";
// Must equal the number of names in the header: Row stops at this count and drops cells with a
// higher index.
constexpr size_t kCsvColumns = 19;

// Cells left out become empty fields, so each row has 18 commas. Cells 0 "run" and 3 "42" give
// run,,,42 and then 15 more commas. Column 1, the nickname, is the one put through Cell; the
// others are written as they are.
std::string Row(const std::map<size_t, std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < kCsvColumns; ++i) {
    if (i > 0) line += ',';
    auto it = cells.find(i);
    if (it != cells.end()) line += i == 1 ? Cell(it->second) : it->second;
  }
  return line + "\n";
}

}  // namespace

json TeacherClassJson(const ClassInfo& info) {
  // Stays null without a challenge, so the key is present either way.
  json challenge = nullptr;
  if (info.challenge) {
    challenge = {{"id", info.challenge->id},
                 {"seed", info.challenge->seed},
                 {"starts_at", FormatTime(info.challenge->startsMs)},
                 {"ends_at", FormatTime(info.challenge->endsMs)}};
  }
  return {{"id", info.id},
          {"name", info.name},
          {"code", info.joinCode},
          {"settings",
           {{"game_speed", info.settings.gameSpeed}, {"language", info.settings.language}, {"check_on", info.settings.checkOn}}},
          {"challenge", challenge},
          {"created_at", FormatTime(info.createdMs)},
          {"ended_at", TimeOrNull(info.endedMs)}};
}

json ReportJson(ClassStore& classes, const ClassInfo& info) {
  json students = json::array();
  for (const StudentSummary& s : classes.Students(info.id)) {
    students.push_back({{"nickname", s.nickname}, {"runs", s.runs}, {"games_played", s.gamesPlayed}, {"best", s.best},
                        {"last_played", TimeOrNull(s.lastPlayedMs)}});
  }
  json rates = json::array();
  for (const WinRate& w : classes.WinRates(info.id)) {
    rates.push_back({{"game", w.game}, {"level", w.level}, {"played", w.played}, {"won", w.won}});
  }
  // Read once for both the list and the means, so the two describe the same checks.
  const std::vector<ClassCheck> all = classes.Checks(info.id);
  json checks = json::array();
  for (const ClassCheck& k : all) {
    checks.push_back({{"nickname", k.nickname}, {"number", k.number}, {"form", k.form}, {"correct", k.correct},
                      {"real_detected", k.realDetected}, {"fake_detected", k.fakeDetected}, {"distrust", k.distrust},
                      {"naivety", k.naivety}, {"d_prime", static_cast<double>(k.dPrimeMilli) / 1000.0},
                      {"c", static_cast<double>(k.cMilli) / 1000.0}, {"taken_at", FormatTime(k.takenMs)}});
  }
  json means = json::array();
  for (const Mean& m : CheckMeans(all)) {
    means.push_back({{"number", m.number}, {"students", m.students}, {"real_detected", m.real},
                     {"fake_detected", m.fake}, {"d_prime", m.dPrime}, {"c", m.c}});
  }
  // An empty challenge id asks Board for the whole class. Without a challenge, challenge_board is
  // null, which differs from the empty list of a challenge nobody has played.
  return {{"class", TeacherClassJson(info)},
          {"students", students},
          {"board", Ranked(classes.Board(info.id, ""), kBoardTop)},
          {"challenge_board", info.challenge ? Ranked(classes.Board(info.id, info.challenge->id), kBoardTop) : json(nullptr)},
          {"win_rates", rates},
          {"checks", checks},
          {"check_means", means}};
}

json BoardJson(ClassStore& classes, const ClassInfo& info) {
  const std::string challenge = info.challenge ? info.challenge->id : "";
  // The join code is shown only while the class is running. The challenge is taken from
  // TeacherClassJson so that it has the same form in both answers.
  return {{"name", info.name},
          {"code", info.endedMs == 0 ? json(info.joinCode) : json(nullptr)},
          {"challenge", TeacherClassJson(info)["challenge"]},
          {"entries", Ranked(classes.Board(info.id, challenge), kBoardTop)}};
}

std::string ReportCsv(ClassStore& classes, const ClassInfo& info) {
  // All kinds of row share one header, and the record column tells them apart. Some columns change
  // meaning with it, so a sum over a column makes sense only within one kind.
  std::string csv = kCsvHeader;
  for (const StudentSummary& s : classes.Students(info.id)) {
    // The score column holds the student's best here, but a single result in the run rows. The
    // time stays empty for a student who has not played.
    csv += Row({{0, "student"}, {1, s.nickname}, {2, s.lastPlayedMs ? FormatTime(s.lastPlayedMs) : ""},
                {3, std::to_string(s.best)}, {4, std::to_string(s.runs)}, {5, std::to_string(s.gamesPlayed)}});
  }
  for (const ClassRun& r : classes.Runs(info.id)) {
    const std::string when = FormatTime(r.playedMs);
    csv += Row({{0, "run"}, {1, r.nickname}, {2, when}, {3, std::to_string(r.score)}, {6, r.challengeId}});
    // Each game repeats the nickname, time and challenge of its run, so its row can be read alone
    // after sorting or filtering.
    for (const GamePlayed& g : r.games) {
      csv += Row({{0, "game"}, {1, r.nickname}, {2, when}, {6, r.challengeId}, {7, g.game},
                  {8, std::to_string(g.level)}, {9, g.won ? "1" : "0"}});
    }
  }
  const std::vector<ClassCheck> checks = classes.Checks(info.id);
  for (const ClassCheck& k : checks) {
    csv += Row({{0, "check"}, {1, k.nickname}, {2, FormatTime(k.takenMs)}, {10, std::to_string(k.number)}, {11, k.form},
                {12, std::to_string(k.correct)}, {13, std::to_string(k.realDetected)},
                {14, std::to_string(k.fakeDetected)}, {15, std::to_string(k.distrust)}, {16, std::to_string(k.naivety)},
                {17, Fixed(static_cast<double>(k.dPrimeMilli) / 1000.0)}, {18, Fixed(static_cast<double>(k.cMilli) / 1000.0)}});
  }
  for (const Mean& m : CheckMeans(checks)) {
    // Here the runs column carries the number of students behind the mean, and the nickname stays
    // empty.
    csv += Row({{0, "check_mean"}, {4, std::to_string(m.students)}, {10, std::to_string(m.number)}, {13, Fixed(m.real)},
                {14, Fixed(m.fake)}, {17, Fixed(m.dPrime)}, {18, Fixed(m.c)}});
  }
  for (const WinRate& w : classes.WinRates(info.id)) {
    // The won column is a count here, not the 1 or 0 of a game row: 12 played and 7 won puts 12
    // under games_played and 7 under won.
    csv += Row({{0, "win_rate"}, {5, std::to_string(w.played)}, {7, w.game}, {8, std::to_string(w.level)},
                {9, std::to_string(w.won)}});
  }
  return csv;
}

}  // namespace server
