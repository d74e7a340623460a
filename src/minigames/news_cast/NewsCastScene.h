#pragma once
#include "platform/core/World.h"

// The "NewsCast" scene: a TV studio shortly before a broadcast. A mixing board with four sliders and
// their target numbers on the left, the on-air sign above it, the anchor (the player's character)
// behind the desk on the right under a studio monitor whose news ticker creeps along a scroll bar.
void BuildNewsCastScene(eng::World& world);
