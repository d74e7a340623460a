/*
 * Fills the results screen's words and swaps its pictures by outcome. Show sets every part on each
 * call, so nothing lingers from the round before; ShowRunOver replaces only the subline and
 * therefore has to follow Show.
 */
#include "run/ResultsWords.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// A label that is not wired is skipped; an empty text also switches its object off.
void Put(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) {
    t->SetText(text);
    t->object().SetActive(!text.empty());
  }
}

}  // namespace

void ResultsWords::Show(bool win, const std::string& reasonWords, const std::string& lessonWords, bool practice) {
  if (eng::Image* b = backdrop.get()) b->sprite = win ? wonBackdrop : lostBackdrop;
  if (eng::Image* c = card.get()) c->sprite = win ? wonCard : lostCard;
  Put(reason, win ? std::string() : reasonWords);
  Put(lesson, lessonWords);
  if (eng::Object* strip = lessonStrip.get()) strip->SetActive(!lessonWords.empty());
  Put(subline, practice ? "Practice" : "");
  if (eng::Object* row = lives.get()) row->SetActive(!practice);
}

void ResultsWords::ShowRunOver(int bestScore) {
  Put(subline, "The run is over \u00B7 Best score: " + std::to_string(bestScore));
}
