#pragma once
#include "platform/core/World.h"

// The "SatireAndSarcasm" scene: a talk-show stage with the host (the player's character) behind a
// desk, three lines of speech bubbles scrolling across it, and two cue cards that tell which pieces
// to tap.
void BuildSatireAndSarcasmScene(eng::World& world);
