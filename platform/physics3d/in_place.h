// Room for one Bullet object kept with a collider slot or body record. Make() destroys what is
// there and constructs anew in the same bytes, so a reused object starts exactly as a new one
// would (Bullet's constructors of these types allocate nothing) and no heap is touched.
#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

namespace ql {

template <class Base, class... Types>
class InPlace {
 public:
  InPlace() = default;
  InPlace(const InPlace&) = delete;
  // Taking another (empty) holder's value, as resetting a record to a new one does, empties this
  // one and keeps its bytes.
  InPlace& operator=(InPlace&&) noexcept {
    Reset();
    return *this;
  }
  ~InPlace() { Reset(); }

  template <class T, class... Args>
  T& Make(Args&&... args) {
    static_assert(sizeof(T) <= sizeof(bytes_) && alignof(T) <= kAlign);
    Reset();
    T* made = ::new (static_cast<void*>(bytes_)) T(std::forward<Args>(args)...);
    live_ = made;
    return *made;
  }
  void Reset() {
    if (!live_) return;
    live_->~Base();
    live_ = nullptr;
  }
  Base* get() const { return live_; }
  Base* operator->() const { return live_; }
  Base& operator*() const { return *live_; }
  explicit operator bool() const { return live_ != nullptr; }

 private:
  static constexpr size_t kAlign = std::max({alignof(Types)...});
  alignas(kAlign) std::byte bytes_[std::max({sizeof(Types)...})];
  Base* live_ = nullptr;
};

}  // namespace ql
