#pragma once
// Weak references to objects and components. The world owns everything; every other holder keeps a
// Ref, which reads as empty once its target has been freed, so nobody is left with a dangling pointer.
//
// A Ref keeps the typed pointer next to its target's liveness token, so the type is checked once, when
// the Ref is made, and a read only tests the token: frame code follows Refs all the time. A
// Ref<Derived> converts to a Ref<Base> implicitly; the other way is explicit and checked
// (dynamic_cast): the new Ref is empty unless its target is a Derived.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace eng {

class Tracked {
 public:
  Tracked() : token_(std::make_shared<Tracked*>(this)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { *token_ = nullptr; }
  const std::shared_ptr<Tracked*>& TrackToken() const { return token_; }

 private:
  std::shared_ptr<Tracked*> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : token_(target ? target->TrackToken() : nullptr), target_(target) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  template <class U>
    requires(!std::is_convertible_v<U*, T*> && std::is_polymorphic_v<U>)
  explicit Ref(const Ref<U>& other) : Ref(dynamic_cast<T*>(other.get())) {}

  T* get() const { return token_ && *token_ ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    token_.reset();
    target_ = nullptr;
  }

 private:
  std::shared_ptr<Tracked*> token_;
  T* target_ = nullptr;  // valid while *token_ is set
};

}  // namespace eng
