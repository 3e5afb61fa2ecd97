// SPDX-License-Identifier: Apache-2.0
// Every call that must cost no more than its arithmetic once the capability cache is filled: the
// two cached getters and every conversion, on inputs that log nothing.
#ifndef DISPLAY_PP_TESTS_STEADY_STEADY_CALLS_H_
#define DISPLAY_PP_TESTS_STEADY_STEADY_CALLS_H_

#include <cstdint>

namespace dpp::testing {

// Calls each of them once with inputs derived from `seed`; returns how many failed.
int run_steady_calls(int32_t seed);

}  // namespace dpp::testing

#endif  // DISPLAY_PP_TESTS_STEADY_STEADY_CALLS_H_
