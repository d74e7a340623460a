/*
 * Rebuilds the visible caption from the hidden number every LateUpdate, with "coin" for exactly
 * "1".
 */
#include "run/CoinsCaption.h"

#include "platform/ui/Text.h"

void CoinsCaption::LateUpdate() {
  const eng::Text* from = count.get();
  eng::Text* to = shown.get();
  if (!from || !to) return;
  const std::string& number = from->text;
  to->SetText("+" + number + (number == "1" ? " coin" : " coins"));
}
