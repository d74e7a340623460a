#pragma once
#include "platform/core/World.h"

// The "DontShare" scene: a sensational post on a phone in a living room, the share control and the
// player's character beside it.
void BuildDontShareScene(eng::World& world);
