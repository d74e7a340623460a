#pragma once
// The menu's feedback prompt (shown once after the first run: open the form, play again, or close)
// and the data panel (reached from the help panel: erase everything, after a confirming press),
// with the AskForFeedback component that drives both. Both panels close with Back.
#include "platform/core/World.h"
#include "services/Settings.h"

class MenuManager;

namespace eng {
class UiBuilder;
}

// Needs menu.globalManager set, and the help panel ("HelpPanel") built on the canvas.
void BuildFeedbackPanels(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu, const Settings& settings);
