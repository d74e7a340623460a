/*
 * Compares boxes by their centres alone and answers with indices into the caller's vector, keeping
 * no state between calls. Ties go to the lower index in both functions, so equal input gives equal
 * focus moves.
 */
#include "platform/ui/FocusGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace eng::focus {
namespace {

// Sideways distance weighs more than distance ahead, so the box in line wins over a diagonal one.
constexpr float kAcrossWeight = 2;
constexpr float kRowHeight = 60;

}  // namespace

int NearestInDirection(const std::vector<Rect>& boxes, int from, Vec2 direction) {
  if (from < 0 || from >= static_cast<int>(boxes.size())) return -1;
  const Vec2 start = boxes[static_cast<size_t>(from)].center();
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
    if (i == from) continue;
    const Vec2 d = boxes[static_cast<size_t>(i)].center() - start;
    const float ahead = d.x * direction.x + d.y * direction.y;
    // Drops boxes behind, level with, or no more than one pixel ahead of the start.
    if (ahead <= 1) continue;
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Going right, a box at offset (100, 0) scores 100 and one at (60, 30) scores 60 + 2 * 30 =
    // 120, so the farther box in line wins.
    const float score = ahead + kAcrossWeight * across;
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

std::vector<int> ReadingOrder(const std::vector<Rect>& boxes) {
  std::vector<int> order(boxes.size());
  std::iota(order.begin(), order.end(), 0);
  // Rows are grouped walking down from the top, so a row never splits on a fixed grid line.
  std::vector<int> byTop = order;
  std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) {
    return boxes[static_cast<size_t>(a)].center().y > boxes[static_cast<size_t>(b)].center().y;
  });
  std::vector<int> row(boxes.size(), 0);
  int current = 0;
  float rowTop = byTop.empty() ? 0 : boxes[static_cast<size_t>(byTop.front())].center().y;
  for (int i : byTop) {
    const float y = boxes[static_cast<size_t>(i)].center().y;
    // Measured from the row's first box, not the previous one, so a row cannot drift downwards:
    // centres at 500, 450 and 430 give rows 0, 0 and 1, since 500 - 430 is 70.
    if (rowTop - y >= kRowHeight) {
      ++current;
      rowTop = y;
    }
    row[static_cast<size_t>(i)] = current;
  }
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (row[static_cast<size_t>(a)] != row[static_cast<size_t>(b)]) return row[static_cast<size_t>(a)] < row[static_cast<size_t>(b)];
    return boxes[static_cast<size_t>(a)].center().x < boxes[static_cast<size_t>(b)].center().x;
  });
  return order;
}

}  // namespace eng::focus
