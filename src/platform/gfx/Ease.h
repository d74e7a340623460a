#pragma once
// Easing curves for animation: each maps 0..1 to 0..1 (OutBack overshoots on the way).
namespace eng {

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutBack, OutBounce };

float ApplyEase(Ease ease, float t);

}  // namespace eng
