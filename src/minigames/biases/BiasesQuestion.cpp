/*
 * Turns JSON entries into questions and supplies a built-in list to fall back on. Parse stops at
 * the first field that fails and returns nothing, with the reason in error. Load passes Parse and
 * the built-in list to the shared list reader.
 */
#include "minigames/biases/BiasesQuestion.h"

#include <algorithm>

#include "platform/app/ContentFile.h"

std::optional<BiasesQuestion> BiasesQuestion::Parse(const nlohmann::json& entry, std::string& error) {
  namespace content = eng::content;
  BiasesQuestion question;
  auto topic = content::TextField(entry, "topic", error);
  if (!topic) return std::nullopt;
  auto sentence = content::TextField(entry, "sentence", error, kMaxSentenceBytes);
  if (!sentence) return std::nullopt;
  auto right = content::TextField(entry, "right", error, kMaxAnswerBytes);
  if (!right) return std::nullopt;
  question.topic = std::move(*topic);
  question.sentence = std::move(*sentence);
  question.answers[0] = std::move(*right);

  const auto wrong = entry.find("wrong");
  // The tests run in this order so that size is asked only of an array that was found; the loop
  // below then has exactly three elements to read.
  if (wrong == entry.end() || !wrong->is_array() || wrong->size() != 3) {
    error = "\"wrong\" must be a list of three answers";
    return std::nullopt;
  }
  for (size_t i = 0; i < 3; ++i) {
    auto answer = content::Text((*wrong)[i], error, kMaxAnswerBytes);
    if (!answer) {
      // Puts the position in front of the reason Text left in error. It counts from 0, so the
      // second wrong answer is reported as 1.
      error = "wrong answer " + std::to_string(i) + " " + error;
      return std::nullopt;
    }
    // Shifted by one because slot 0 holds the right answer.
    question.answers[i + 1] = std::move(*answer);
  }

  // The answer is judged by its text: two alike would make a wrong button right.
  std::array<std::string, 4> sorted = question.answers;
  // Sorting brings equal texts side by side for adjacent_find. It works on a copy, since
  // question.answers must keep the right answer first.
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
    error = "has two answers alike";
    return std::nullopt;
  }
  return question;
}

std::vector<BiasesQuestion> BiasesQuestion::Load(const std::filesystem::path& file) {
  return eng::content::ReadList<BiasesQuestion>(file, Parse, BuiltIn());
}

std::vector<BiasesQuestion> BiasesQuestion::BuiltIn() {
  // These entries do not pass through Parse, so an edit here must itself keep the right answer
  // first, the four answers different and the texts within the length limits.
  return {
      {"How can you validate the site you are reading? I'm supposed to",
       {"RESEARCH THE SOURCES OF THE SITE", "CHECK IF THE SITE HAS PROFESSIONAL DESIGN",
        "CHECK THE COMMENT SECTION FOR ANSWERS", "CHECK HOW MANY SHARES THIS SITE HAS"},
       "sources"},
      {"You read an outlandish article and you are not sure if it is a satire or not I'm supposed to",
       {"RESEARCH THE AUTHOR AND SITE TO BE SURE", "BELIEVE EVERY WORD YOU READ", "SHARE AND HAVE A LAUGH",
        "START DISTRIBUTING THE INFORMATION WITHOUT RESEARCH"},
       "satire"},
      {"When I see an article talking about politics and it's against my beliefs I'm supposed to",
       {"CHECK MY BIASES", "CALL IT FAKE", "THREATEN THE AUTHOR", "MAKE A HATE TWEET"},
       "beliefs"},
  };
}
