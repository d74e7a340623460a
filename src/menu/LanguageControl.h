#pragma once
// The language choice. Its parts have the shape of a row of a table of settings (how many choices,
// which one holds, choose one, its words), so a settings panel takes it with one entry; until there
// is one, How to play shows it as a pill naming the language in itself, each press the next one.
#include "platform/core/Math.h"
#include "platform/i18n/Entry.h"

namespace eng {
class Button;
class Object;
class UiBuilder;
class World;
}  // namespace eng
class MenuManager;
struct MenuArt;

namespace language_control {

// The offered languages, English first.
int Count();
// Which one the player chose (the one shown, or one whose catalog is on its way).
int Current(eng::World& world);
// Keeps choice as the player's language and shows the game in it: the screen redraws at once.
void Choose(eng::World& world, int choice);
// The language's name in itself ("Español"), the same in every language.
eng::i18n::Entry Words(int choice);

eng::Button& BuildPill(eng::UiBuilder& ui, eng::Object& card, const MenuArt& art, MenuManager& menu, eng::Vec2 at,
                       eng::Vec2 size);

}  // namespace language_control
