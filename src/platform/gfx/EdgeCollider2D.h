#pragma once
// A polyline, thickened by edgeRadius on every side. Used for walls and borders rather than areas:
// with edgeRadius 0 a point only overlaps if it lies on the line.
#include <vector>

#include "platform/gfx/Collider2D.h"

namespace eng {

class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;  // local units, offset applied
  float edgeRadius = 0;      // world units

  bool OverlapPoint(Vec2 worldPoint) const override;
  // Distance from a world point to the line itself (before edgeRadius); infinity with no points.
  float Distance(Vec2 worldPoint) const;
  std::vector<Vec2> WorldPoints() const;
};

}  // namespace eng
