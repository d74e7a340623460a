#pragma once
#include "platform/core/World.h"

// The "PreventSpread" scene: a town square seen from above with rooftops along the top, the
// controller on /LocalManager and the person template with its looks, ring, line and hints.
void BuildPreventSpreadScene(eng::World& world);
