#pragma once
#include "platform/core/World.h"

// The "ReadBeyond" scene: a kitchen table with the newspaper on it, cover on top; the gesture
// tutorial beside it and the tick that pops up with the points of a false page ripped out.
void BuildReadBeyondScene(eng::World& world);
