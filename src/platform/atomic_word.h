// SPDX-License-Identifier: Apache-2.0
// A word shared between threads, on the compiler's __atomic builtins. The device library is
// built without a C++ standard library (it must load into any process), so std::atomic is not
// available to it; these builtins are what std::atomic compiles to.
#ifndef DISPLAY_PP_PLATFORM_ATOMIC_WORD_H_
#define DISPLAY_PP_PLATFORM_ATOMIC_WORD_H_

namespace dpp::platform {

// T is an integer or a pointer of a size the target loads, stores and swaps lock-free, inline:
// the library links no atomic runtime.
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
  // Aligned to its size: a 64-bit word is then lock-free on 32-bit targets too (ldrexd on
  // armv7, cmpxchg8b on x86), where the ABI would align it to 4 inside a structure.
  static_assert(__atomic_always_lock_free(sizeof(T), 0), "a word the target handles lock-free");
  alignas(sizeof(T)) T value_;
};

}  // namespace dpp::platform

#endif  // DISPLAY_PP_PLATFORM_ATOMIC_WORD_H_
