#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

namespace od {

// The reference count of an object handed out through raw interface pointers: the object
// deletes itself when the last reference is released.
template <typename Self>
class RefCount {
 public:
  std::uint32_t Increment() { return ++count_; }
  std::uint32_t Decrement(Self* self) {
    const std::uint32_t left = --count_;
    if (left == 0) {
      std::unique_ptr<Self> owner(self);
    }
    return left;
  }

 private:
  std::atomic<std::uint32_t> count_{1};
};

// Creates an object whose life the reference count (starting at 1) governs from now on.
template <typename T, typename... Args>
T* CreateCounted(Args&&... args) {
  return std::make_unique<T>(std::forward<Args>(args)...).release();
}

}  // namespace od
