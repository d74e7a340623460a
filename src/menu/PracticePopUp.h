#pragma once
// The menu's practice pop-up: one control per mini-game scene of this build, each starting a practice
// game of it, and "Play a full run". Opened by the home view's Practice control and, once, by Play.
#include "menu/MenuArt.h"
#include "menu/MenuContent.h"
#include "platform/ui/UiBuilder.h"

class MenuManager;

// Sets menu.practicePopUp and menu.practiceHeadline; the run controller is menu.globalManager by the
// time a control is pressed.
void BuildPracticePopUp(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu, const MenuContent& content,
                        const MenuArt& art);
