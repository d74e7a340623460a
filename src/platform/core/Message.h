#pragma once
// By-name messages carry at most one argument of these kinds.
#include <string>
#include <variant>

#include "platform/core/Ref.h"

namespace eng {

class Object;

using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

const char* MessageArgKind(const MessageArg& arg);

// Reads an argument as the receiver's type. An int is accepted where a float is expected.
template <class A>
const A* MessageArgAs(const MessageArg& arg) {
  return std::get_if<A>(&arg);
}

}  // namespace eng
