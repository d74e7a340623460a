#include "run/ResultsWords.h"

#include "platform/app/Announcer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

void Put(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) {
    t->SetText(text);
    t->object().SetActive(!text.empty());
  }
}

// Pieces read one after another, each closed as a sentence.
void Sentence(std::string& out, const std::string& piece) {
  if (piece.empty()) return;
  if (!out.empty()) out += ' ';
  out += piece;
  const char last = piece.back();
  if (last != '.' && last != '!' && last != '?') out += '.';
}

}  // namespace

std::string ResultsWords::Spoken(const Round& round, const std::string& headline, int score) {
  std::string out;
  Sentence(out, headline);
  if (!round.win) {
    Sentence(out, round.reason);
    if (!round.answer.empty()) Sentence(out, "Right answer: " + round.answer);
  }
  Sentence(out, round.lesson);
  if (round.practice) Sentence(out, "Practice");
  Sentence(out, LevelWords(round.level) + ", +" + std::to_string(round.pointsAdded) + " points, score " +
                    std::to_string(score));
  return out;
}

void ResultsWords::Show(const Round& round) {
  if (eng::Image* b = backdrop.get()) b->sprite = round.win ? wonBackdrop : lostBackdrop;
  if (eng::Image* c = card.get()) c->sprite = round.win ? wonCard : lostCard;
  Put(reason, round.win ? std::string() : round.reason);
  const std::string answerWords = round.win ? std::string() : round.answer;
  Put(answer, answerWords);
  if (eng::Object* row = answerRow.get()) row->SetActive(!answerWords.empty());
  Put(lesson, round.lesson);
  if (eng::Object* strip = lessonStrip.get()) strip->SetActive(!round.lesson.empty());
  Put(subline, round.practice ? "Practice" : "");
  if (eng::Object* row = lives.get()) row->SetActive(!round.practice);
  Put(level, LevelWords(round.level));
  Put(pointsAdded, "+" + std::to_string(round.pointsAdded));
}

std::string ResultsWords::LevelWords(int level) { return "Level " + std::to_string(level + 1); }

void ResultsWords::ShowRunOver(int bestScore) {
  Put(subline, "The run is over \u00B7 Best score: " + std::to_string(bestScore));
  eng::announcer::Say("The run is over. Best score: " + std::to_string(bestScore));
}
