#include "run/ResultsWords.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/i18n/Marks.h"

namespace {

void Put(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) {
    t->SetText(text);
    t->object().SetActive(!text.empty());
  }
}

void Put(const eng::Ref<eng::Text>& label, eng::i18n::Entry entry) {
  if (eng::Text* t = label.get()) {
    t->SetText(std::move(entry));
    t->object().SetActive(true);
  }
}

}  // namespace

void ResultsWords::Show(const Round& round) {
  if (eng::Image* b = backdrop.get()) b->sprite = round.win ? wonBackdrop : lostBackdrop;
  if (eng::Image* c = card.get()) c->sprite = round.win ? wonCard : lostCard;
  Put(reason, round.win ? std::string() : round.reason);
  const std::string answerWords = round.win ? std::string() : round.answer;
  Put(answer, answerWords);
  if (eng::Object* row = answerRow.get()) row->SetActive(!answerWords.empty());
  Put(lesson, round.lesson);
  if (eng::Object* strip = lessonStrip.get()) strip->SetActive(!round.lesson.empty());
  Put(subline, round.practice ? N_("Practice") : "");
  if (eng::Object* row = lives.get()) row->SetActive(!round.practice);
  Put(level, LevelWords(round.level));
  Put(pointsAdded, "+" + std::to_string(round.pointsAdded));
}

eng::i18n::Entry ResultsWords::LevelWords(int level) {
  // TRANSLATORS: the level in the round's top bar and on the results card; 1 line, about 9 characters.
  return eng::i18n::Tr(N_("Level %d"), level + 1);
}

void ResultsWords::ShowRunOver(int bestScore) {
  Put(subline, eng::i18n::Tr(N_("The run is over \u00B7 Best score: %d"), bestScore));
}
