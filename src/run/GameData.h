#pragma once
// The run record: who played, which run, when, which build, and every mini-game played. Written to
// the log as one line of JSON at game over; never stored.
#include <string>
#include <vector>

#include "platform/core/Json.h"

struct MiniGameData {
  std::string name;
  bool win = false;
  int difficultyLevel = 0;
  float timeLimit = 0;
  std::string timeUsed;  // clock time with two decimals

  MiniGameData() = default;
  MiniGameData(std::string name, float timeLimit, int difficultyLevel);
};

struct GameData {
  std::string playerID;
  int gameNumber = 0;
  std::string timeStamp;
  bool feedbackGiven = false;
  std::string buildVersion;
  std::vector<MiniGameData> miniGames;

  // The empty record a run controller holds before its first run.
  GameData() = default;
  // Reads the version and the local date and time.
  GameData(std::string playerID, bool feedbackGiven, int gameNumber);
};

void to_json(eng::OrderedJson& j, const MiniGameData& m);
void to_json(eng::OrderedJson& j, const GameData& g);

// A clock value with two decimals, as the record keeps it ("3.47").
std::string FormatF2(float value);
