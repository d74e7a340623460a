#include "platform/ui/PointerDownTrigger.h"

namespace eng {
namespace {

void InvokeAll(const std::vector<std::function<void()>>& callbacks) {
  const auto copy = callbacks;  // a callback may change the list
  for (const auto& fn : copy) {
    if (fn) fn();
  }
}

}  // namespace

void PointerDownTrigger::PointerDown() { InvokeAll(onPointerDown); }

void PointerDownTrigger::PointerUp() { InvokeAll(onPointerUp); }

}  // namespace eng
