#pragma once
#include "platform/core/World.h"

// The "Biases" scene: a quiz-show studio with the question board, the answer desk with its four
// answer buttons, and the contestant at a podium who presses the chosen button.
void BuildBiasesScene(eng::World& world);
