#pragma once
// Scores, coins and counters are 32-bit; a sum past the range stops at its end instead of wrapping
// around (a balance of 2147483647 plus 1 stays 2147483647, it never turns negative).
#include <algorithm>
#include <climits>

inline int SaturatingAdd(int value, long long amount) {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(value) + amount, INT_MIN, INT_MAX));
}
