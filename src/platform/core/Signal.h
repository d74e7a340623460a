#pragma once
// A list of listeners to tell of a change. Each listener belongs to a component and is dropped once
// that component is gone, so a service that outlives a scene never calls into a freed screen.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {

template <class... Args>
class Signal {
 public:
  void Connect(Component& owner, std::function<void(Args...)> listener) {
    listeners_.push_back({Ref<Component>(&owner), std::move(listener)});
  }

  // Returns how many listeners were told.
  size_t Emit(Args... args) {
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    // A copy: a listener may connect another while being told.
    const std::vector<Listener> now = listeners_;
    size_t told = 0;
    for (const Listener& l : now) {
      if (!l.owner) continue;
      l.call(args...);
      ++told;
    }
    return told;
  }

  size_t listenerCount() const { return listeners_.size(); }

 private:
  struct Listener {
    Ref<Component> owner;
    std::function<void(Args...)> call;
  };
  std::vector<Listener> listeners_;
};

}  // namespace eng
