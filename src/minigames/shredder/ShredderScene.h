#pragma once
#include "platform/core/World.h"

// The "Shredder" scene: the desk with the calendar, the shredder and its lamps, the archive box, the
// pile of newspapers and the player's hand on it.
void BuildShredderScene(eng::World& world);
