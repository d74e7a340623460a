#pragma once
// One stretch of a label in one colour and weight, as the painter takes it.
#include <string>

#include "platform/core/Math.h"

namespace eng {

struct LabelRun {
  std::string text;
  Color color;
  bool bold = false;
  bool operator==(const LabelRun&) const = default;
};

}  // namespace eng
