#pragma once
#include "platform/core/World.h"

// The "CompareURLs" scene: a corridor with two doors, a brass address plate over each, the rooms
// behind them, the enemy that waits behind a look-alike and the player's character in front.
void BuildCompareURLsScene(eng::World& world);
