// SPDX-License-Identifier: Apache-2.0
// A word shared between threads, on the compiler's __atomic builtins. The device library is
// built without a C++ standard library (it must load into any process), so std::atomic is not
// available to it; these builtins are what std::atomic compiles to.
#ifndef DISPLAY_PP_PLATFORM_ATOMIC_WORD_H_
#define DISPLAY_PP_PLATFORM_ATOMIC_WORD_H_

namespace dpp::platform {

// T is a 32-bit integer or a pointer: a size every target loads and stores lock-free.
template <typename T>
class AtomicWord {
 public:
  // constexpr, so that a global word is constant-initialised: no initialiser runs at load.
  constexpr explicit AtomicWord(T initial) : value_(initial) {}
  AtomicWord(const AtomicWord&) = delete;
  AtomicWord& operator=(const AtomicWord&) = delete;

  T load_acquire() const { return __atomic_load_n(&value_, __ATOMIC_ACQUIRE); }
  T load_relaxed() const { return __atomic_load_n(&value_, __ATOMIC_RELAXED); }
  void store_release(T value) { __atomic_store_n(&value_, value, __ATOMIC_RELEASE); }
  void store_relaxed(T value) { __atomic_store_n(&value_, value, __ATOMIC_RELAXED); }

  // Replaces the word by `desired` if it still holds `expected`; otherwise loads it into
  // `expected`. May fail spuriously, so callers loop.
  bool compare_exchange_weak_relaxed(T& expected, T desired) {
    return __atomic_compare_exchange_n(&value_, &expected, desired, true, __ATOMIC_RELAXED,
                                       __ATOMIC_RELAXED);
  }

 private:
  static_assert(sizeof(T) <= sizeof(void*), "a word the target handles lock-free");
  T value_;
};

}  // namespace dpp::platform

#endif  // DISPLAY_PP_PLATFORM_ATOMIC_WORD_H_
