/*
 * Measures a point against a polyline by the least distance to its segments. The points are taken
 * to world units first, so the object's scale does not affect edgeRadius.
 */
#include "platform/gfx/EdgeCollider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
  float t = 0;
  // Clamping makes points past an end measure to that end: for (0, 0) to (4, 0), point (6, 0)
  // gives 1.5, cut to 1, and distance 2. Coinciding ends keep t at 0 and avoid a division by zero.
  if (lengthSquared > 0) t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared, 0.0f, 1.0f);
  return (p - (a + ab * t)).Length();
}

}  // namespace

std::vector<Vec2> EdgeCollider2D::WorldPoints() const {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (Vec2 p : points) out.push_back(object().TransformPoint(p + offset).xy());
  return out;
}

float EdgeCollider2D::Distance(Vec2 worldPoint) const {
  const std::vector<Vec2> line = WorldPoints();
  if (line.empty()) return std::numeric_limits<float>::infinity();
  // A lone point forms no segment, so the loop below would leave the distance infinite.
  if (line.size() == 1) return (worldPoint - line[0]).Length();
  float best = std::numeric_limits<float>::infinity();
  for (size_t i = 1; i < line.size(); ++i) best = std::min(best, SegmentDistance(worldPoint, line[i - 1], line[i]));
  return best;
}

bool EdgeCollider2D::OverlapPoint(Vec2 worldPoint) const {
  // A hair of slack so a point computed on the line still counts when edgeRadius is 0.
  return Distance(worldPoint) <= std::max(0.0f, edgeRadius) + 1e-5f;
}

}  // namespace eng
