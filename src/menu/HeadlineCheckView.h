#pragma once
// Builds the headline check's offer card (over the home view's tip card) and its pop-up.
#include "menu/MenuArt.h"
#include "platform/ui/UiBuilder.h"

class MenuManager;
class HeadlineCheck;

HeadlineCheck& BuildHeadlineCheck(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art);
