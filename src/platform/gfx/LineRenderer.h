#pragma once
// A straight stroke between two points, drawn in the world with the sprites (same ordering rules).
#include <array>
#include <cstdint>

#include "platform/core/World.h"

namespace eng {

class LineRenderer : public Component {
 public:
  static constexpr int positionCount = 2;

  LineRenderer();

  // An index other than 0 or 1 logs an error and is ignored (GetPosition gives the origin).
  void SetPosition(int index, Vec3 point);
  Vec3 GetPosition(int index) const;
  // The point in world units, through the object's transform when !useWorldSpace.
  Vec3 WorldPosition(int index) const;

  std::array<Vec3, 2> points{};
  float width = 0.1f;  // world units
  Color color;
  int sortingOrder = 0;
  bool useWorldSpace = true;

  uint64_t creationOrder() const { return creationOrder_; }

 private:
  uint64_t creationOrder_;
};

}  // namespace eng
