#pragma once
// One fill-in-the-blank question of Biases: the start of a sentence, the answer that completes it
// sensibly, three tempting wrong ones, and the topic it teaches (the key of its loss reason in
// content/minigames/Biases.json). The list lives in content/biases/questions.json:
//
//   [ { "topic": "sources",
//       "sentence": "How can you validate the site you are reading? I'm supposed to",
//       "right": "RESEARCH THE SOURCES OF THE SITE",
//       "wrong": ["CHECK IF THE SITE HAS PROFESSIONAL DESIGN", "...", "..."] }, ... ]
#include <array>
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct BiasesQuestion {
  // Column 0 of the question table: the sentence before its blank.
  std::string sentence;
  // Columns 1 to 4: the right answer first, then the three wrong ones in table order.
  std::array<std::string, 4> answers;
  std::string topic;

  const std::string& right() const { return answers[0]; }

  static constexpr const char* kFile = "biases/questions.json";
  // Longer answers do not fit their buttons in two lines; longer sentences not the board.
  static constexpr size_t kMaxAnswerBytes = 56;
  static constexpr size_t kMaxSentenceBytes = 120;

  // One entry of the file, or nothing with the reason in error (missing or over-long texts, not
  // exactly three wrong answers, two answers alike).
  static std::optional<BiasesQuestion> Parse(const nlohmann::json& entry, std::string& error);
  // The list, or the built-in questions when the file gives none.
  static std::vector<BiasesQuestion> Load(const std::filesystem::path& file = kFile);
  // The three questions every build knows, so a missing file still gives a round.
  static std::vector<BiasesQuestion> BuiltIn();
};
