/*
 * Gives a speech bubble its look and width, then shows its verdict once. Dress needs the label's
 * text and boldness set beforehand, as they decide font size, colours and width. Mark leaves the
 * label's own colour to the caller.
 */
#include "minigames/satire/TalkPiece.h"

#include "platform/gfx/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"

void TalkPiece::Dress() {
  eng::Text* text = label.get();
  if (!text) return;
  const Look& look = text->bold ? joke : plainTalk;
  text->fontSize = look.fontSize;
  text->color = look.text;
  if (eng::Image* b = bubble.get()) b->color = look.bubble;
  if (eng::Image* t = tail.get()) t->color = look.bubble;
  if (auto* box = object().GetComponent<eng::RectTransform>()) {
    // The words as shown, in the player's language, without their markup.
    std::string shown;
    for (const eng::TextRun& run : text->runs()) shown += run.text;
    box->sizeDelta = {eng::LineWidth(shown, look.fontSize, text->bold) + 2 * paddingX, height};
  }
}

void TalkPiece::Mark(bool right) {
  // A piece already marked keeps its first outline and sign, and its animator is not triggered
  // again.
  if (marked_) return;
  marked_ = true;
  if (eng::Image* b = bubble.get()) {
    b->color = markedBubble;
    b->outlineColor = right ? rightOutline : wrongOutline;
  }
  if (eng::Image* t = tail.get()) t->color = markedBubble;
  if (eng::Animator* a = animator.get()) a->SetTrigger(right ? kRight : kWrong);
}
