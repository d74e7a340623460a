#pragma once
// The language choice, as the parts of a row of the settings panel's table (how many choices, which
// one holds, choose one, its words).
#include "platform/i18n/Entry.h"

namespace eng {
class World;
}  // namespace eng

namespace language_control {

// The offered languages, English first.
int Count();
// Which one the player chose (the one shown, or one whose catalog is on its way).
int Current(eng::World& world);
// Keeps choice as the player's language and shows the game in it: the screen redraws at once.
void Choose(eng::World& world, int choice);
// The language's name in itself ("Español"), the same in every language.
eng::i18n::Entry Words(int choice);

}  // namespace language_control
