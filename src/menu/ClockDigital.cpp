/*
 * Turns the world's local hour and minute into a label such as 09:05, written on every update into
 * the Text that Awake took from the same object.
 */
#include "menu/ClockDigital.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"

std::string ClockDigital::LeadingZero(int n) {
  std::string digits = std::to_string(n);
  // A single digit gains a zero: 7 gives "07", while 12 stays "12".
  return digits.size() < 2 ? "0" + digits : digits;
}

void ClockDigital::Awake() {
  textClock = object().GetComponent<eng::Text>();
  if (!textClock) eng::Log::Warning("ClockDigital on " + object().Path() + " has no Text to show the time in");
}

void ClockDigital::Update() {
  eng::Text* label = textClock.get();
  if (!label) return;
  const eng::LocalTime now = world().localTime();
  label->SetText(LeadingZero(now.hour) + ":" + LeadingZero(now.minute));
}
