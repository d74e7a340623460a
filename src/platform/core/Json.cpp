/*
 * Converts through decimal text, because a plain cast to double would keep the float's rounding
 * digits.
 */
#include "platform/core/Json.h"

#include <charconv>
#include <cstdlib>

namespace eng {

double JsonFloat(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  *result.ptr = '\0';
  // strtod needs the terminator written above, since to_chars adds none.
  return std::strtod(buffer, nullptr);
}

}  // namespace eng
