#pragma once
// Builds the class control on the home view and its pop-up: the code pad, the nickname and the board.
#include "menu/MenuArt.h"
#include "platform/ui/UiBuilder.h"

class MenuManager;
class ClassPanel;

ClassPanel& BuildClassPanel(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art);
