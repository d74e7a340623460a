#pragma once
// What the teacher's page shows of a class, as JSON and as one CSV of everything.
#include <string>

#include <nlohmann/json.hpp>

#include "storage/ClassStore.h"

namespace server {

inline constexpr size_t kBoardTop = 10;

// {"id", "name", "code", "settings", "challenge", "created_at", "ended_at"}
nlohmann::json TeacherClassJson(const ClassInfo& info);
// The class, its students, both boards, win rates by game and level, every check and the means.
nlohmann::json ReportJson(ClassStore& classes, const ClassInfo& info);
// The projector board: the running challenge's top entries, or the whole class's without one.
nlohmann::json BoardJson(ClassStore& classes, const ClassInfo& info);
// One row per student, run, game played, check, check mean and win rate, under one header.
std::string ReportCsv(ClassStore& classes, const ClassInfo& info);

}  // namespace server
