/*
 * Gives checked access to the two ends of a line; reads and writes share one index test, which
 * logs what it rejects.
 */
#include "platform/gfx/LineRenderer.h"

#include "platform/core/Log.h"
#include "platform/gfx/CreationOrder.h"

namespace eng {
namespace {

bool ValidIndex(const LineRenderer& line, int index) {
  if (index == 0 || index == 1) return true;
  Log::Error("LineRenderer on " + line.object().Path() + " has two points; index " + std::to_string(index) +
             " ignored");
  return false;
}

}  // namespace

LineRenderer::LineRenderer() : creationOrder_(NextCreationOrder()) {}

void LineRenderer::SetPosition(int index, Vec3 point) {
  // The check comes before the cast, which would turn a negative index into a huge one.
  if (ValidIndex(*this, index)) points[static_cast<size_t>(index)] = point;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return ValidIndex(*this, index) ? points[static_cast<size_t>(index)] : Vec3{};
}

Vec3 LineRenderer::WorldPosition(int index) const {
  const Vec3 p = GetPosition(index);
  // For local points, a bad index gives the transformed origin, not the world's.
  return useWorldSpace ? p : object().TransformPoint(p);
}

}  // namespace eng
