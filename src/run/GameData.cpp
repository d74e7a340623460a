/*
 * Fills the run record and turns it into JSON. The run's constructor stamps time and version, so
 * the time is that of the run's start and not of its end.
 */
#include "run/GameData.h"

#include <cstdio>

#include "platform/app/AppInfo.h"

MiniGameData::MiniGameData(std::string name_, float timeLimit_, int difficultyLevel_)
    : name(std::move(name_)), difficultyLevel(difficultyLevel_), timeLimit(timeLimit_) {}

GameData::GameData(std::string playerID_, bool feedbackGiven_, int gameNumber_)
    : playerID(std::move(playerID_)),
      gameNumber(gameNumber_),
      timeStamp(eng::LocalDateTimeText()),
      feedbackGiven(feedbackGiven_),
      buildVersion(eng::AppVersion()) {}

void to_json(eng::OrderedJson& j, const MiniGameData& m) {
  // The limit is written as a number but timeUsed as text, so its two decimals survive.
  j = eng::OrderedJson{{"name", m.name},
                       {"win", m.win},
                       {"difficultyLevel", m.difficultyLevel},
                       {"timeLimit", eng::JsonFloat(m.timeLimit)},
                       {"timeUsed", m.timeUsed}};
}

void to_json(eng::OrderedJson& j, const GameData& g) {
  // The list is converted entry by entry through the MiniGameData overload above.
  j = eng::OrderedJson{{"playerID", g.playerID},         {"gameNumber", g.gameNumber},
                       {"timeStamp", g.timeStamp},       {"feedbackGiven", g.feedbackGiven},
                       {"buildVersion", g.buildVersion}, {"miniGames", g.miniGames}};
}

std::string FormatF2(float value) {
  char text[32];
  // Rounds, so 3.468 gives "3.47"; the buffer size caps the text at 31 characters.
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}
