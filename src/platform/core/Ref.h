#pragma once
// Weak references to objects and components. The world owns everything; every other holder keeps a
// Ref, which reads as empty once its target has been freed, so nobody is left with a dangling pointer.
#include <memory>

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
  Ref(T* target) : token_(target ? target->TrackToken() : nullptr) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (!token_ || !*token_) return nullptr;
    return dynamic_cast<T*>(*token_);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { token_.reset(); }

 private:
  std::shared_ptr<Tracked*> token_;
};

}  // namespace eng
