#pragma once
// The menu's help panel ("How to play"): how a run goes, three lives and the shop's coins, and the
// terms of service. One of the menu's closable panels, opened by the home view's help button.
#include "menu/MenuArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"

class MenuManager;

void BuildHelpPanel(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art,
                    eng::Button& helpButton);
