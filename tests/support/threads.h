// SPDX-License-Identifier: Apache-2.0
// Starts threads that all begin their work at the same moment, to make calls overlap.
#ifndef DISPLAY_PP_TESTS_SUPPORT_THREADS_H_
#define DISPLAY_PP_TESTS_SUPPORT_THREADS_H_

#include <atomic>
#include <thread>
#include <vector>

namespace dpp::testing {

// Runs work(t) on `count` threads, t = 0..count-1, released together; returns the sum of what
// they return (a count of wrong answers, say) once all have finished.
template <typename Work>
int run_together(int count, Work work) {
  std::atomic<int> waiting{count};
  std::atomic<int> total{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < count; ++t) {
    threads.emplace_back([&, t] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) {
      }
      total.fetch_add(work(t));
    });
  }
  for (std::thread& thread : threads) thread.join();
  return total.load();
}

}  // namespace dpp::testing

#endif  // DISPLAY_PP_TESTS_SUPPORT_THREADS_H_
