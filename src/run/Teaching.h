#pragma once
// What a mini-game says to the player: the instruction shown as the round starts, the reason named
// when it is lost and the one-line lesson shown afterwards. Each mini-game's words live in
// content/minigames/<Scene>.json:
//
//   { "instruction": "Shred the old news!",
//     "lesson": "Old stories come back around: check the date.",
//     "reasons": { "timeUp": "Time ran out", "shreddedNew": "That paper was from this year" },
//     "answers": { "shreddedNew": "It said {year}: this year's news, keep it" } }
//
// A mini-game names the reason of a loss by its key when it reports (MiniGame::ReportFail); the
// clock's time-up uses kTimeUp. An answer says what was right in that round, under the reason: its
// {name} fields are filled from the round (MiniGame::AnswerFields); the key "*" serves every reason
// without an answer of its own.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct Teaching {
  static constexpr std::string_view kTimeUp = "timeUp";

  std::string instruction;
  std::string lesson;
  std::map<std::string, std::string, std::less<>> reasons;
  std::map<std::string, std::string, std::less<>> answers;

  using Fields = std::map<std::string, std::string, std::less<>>;
  static constexpr std::string_view kAnyReason = "*";

  // The words of a loss reason; empty for no key, and an error line for a key the file lacks.
  std::string Reason(std::string_view key) const;
  // The right answer of a loss, its fields filled in; empty for no key, no answer, or an answer
  // whose fields the round could not give (never a half-filled sentence).
  std::string Answer(std::string_view key, const Fields& fields) const;
  // The same in the player's language: the words and each field looked up in the catalog first (the
  // log keeps Answer's English).
  std::string ShownAnswer(std::string_view key, const Fields& fields) const;
  // Fills each {name} of words from fields; nullopt when a field is missing.
  static std::optional<std::string> Fill(std::string_view words, const Fields& fields);

  // The file of a scene (content/minigames/<sceneName>.json). Missing words are errors naming the
  // file; the record then holds what was usable.
  static Teaching Load(std::string_view sceneName);
  static Teaching LoadFile(const std::filesystem::path& file);
};
