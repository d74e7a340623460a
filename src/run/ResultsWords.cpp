#include "run/ResultsWords.h"

#include "platform/app/Announcer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/i18n/Marks.h"

namespace {

// A label that is not wired is skipped; an empty text also switches its object off.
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
  // The card's texts are catalog ids, read in the player's language as the labels show them.
  Sentence(out, eng::i18n::Lookup(headline));
  if (!round.win) {
    Sentence(out, eng::i18n::Lookup(round.reason));
    if (!round.answer.empty()) Sentence(out, eng::i18n::Tr(N_("Right answer: %s"), round.shownAnswer).Shown());
  }
  Sentence(out, eng::i18n::Lookup(round.lesson));
  if (round.practice) Sentence(out, _("Practice"));
  Sentence(out, LevelWords(round.level).Shown());
  // TRANSLATORS: read aloud by a screen reader after the results card's level.
  Sentence(out, eng::i18n::Tr(N_("+%1$d points, score %2$d"), round.pointsAdded, score).Shown());
  return out;
}

void ResultsWords::Show(const Round& round) {
  if (eng::Image* b = backdrop.get()) b->sprite = round.win ? wonBackdrop : lostBackdrop;
  if (eng::Image* c = card.get()) c->sprite = round.win ? wonCard : lostCard;
  if (eng::Image* v = verdict.get()) v->sprite = round.win ? wonVerdict : lostVerdict;
  Put(reason, round.win ? std::string() : round.reason);
  const std::string answerWords = round.win ? std::string() : round.shownAnswer;
  Put(answer, answerWords);
  if (eng::Object* row = answerRow.get()) row->SetActive(!answerWords.empty());
  Put(lesson, round.lesson);
  if (eng::Object* strip = lessonStrip.get()) strip->SetActive(!round.lesson.empty());
  Put(subline, round.practice ? N_("Practice") : "");
  if (eng::Object* row = lives.get()) row->SetActive(!round.practice);
  Put(level, LevelWords(round.level));
  Put(pointsAdded, "+" + std::to_string(round.pointsAdded));
  if (round.speed >= 100) {
    Put(speed, std::string());
  } else {
    Put(speed, SpeedWords(round.speed));
  }
}

eng::i18n::Entry ResultsWords::SpeedWords(int speed) {
  // TRANSLATORS: a small line on the results card of a round played without its time limit; 1 line.
  if (speed <= 0) return eng::i18n::Tr(N_("Played with no clock"));
  // TRANSLATORS: a small line on the results card of a slowed round; %d is 75, 50 or 25; 1 line.
  return eng::i18n::Tr(N_("Played at %d %% speed"), speed);
}

eng::i18n::Entry ResultsWords::LevelWords(int level) {
  // TRANSLATORS: the level in the round's top bar and on the results card; 1 line, about 9 characters.
  return eng::i18n::Tr(N_("Level %d"), level + 1);
}

void ResultsWords::ShowRunOver(int bestScore) {
  const eng::i18n::Entry words = eng::i18n::Tr(N_("The run is over \u00B7 Best score: %d"), bestScore);
  eng::announcer::Say(words.Shown());
  Put(subline, words);
}
