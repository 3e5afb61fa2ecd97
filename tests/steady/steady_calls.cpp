// SPDX-License-Identifier: Apache-2.0
#include "steady/steady_calls.h"

#include "display_pp.h"

namespace dpp::testing {

// Each decode takes the record its encode just filled: native goes into v1, is read back from it,
// and that result is what gets encoded into v2. A failing call adds one and the chain carries on.
int run_steady_calls(int32_t seed) {
  int failures = 0;
  auto expect_ok = [&failures](int32_t result) { failures += result != 0; };

  int32_t rev = 0;
  int32_t width = 0;
  expect_ok(display_pp_get_hw_revision(&rev));
  expect_ok(display_pp_get_max_mixer_width(&width));

  pa_glb_native_params max{};
  pa_glb_native_params min{};
  expect_ok(display_pp_get_global_native_range(&max, &min));

  const pa_glb_native_params current{seed % 181, seed % 101, seed % 57, -(seed % 99), seed % 77};
  // The ranges hold for a seed of 0 or more, because % keeps the sign of its left operand: seed
  // 300 gives hue 50 - 125 = -75, but -300 would give -175.
  pa_glb_native_params native{seed % 250 - 125, seed % 160 - 60, 200 - seed % 400, seed % 90,
                              seed % 130};
  uint32_t bits = PA_NATIVE_HUE | PA_NATIVE_SAT | PA_NATIVE_VAL | PA_NATIVE_CONT |
                  PA_NATIVE_SAT_THRESH | (static_cast<uint32_t>(seed) & PA_NATIVE_SAT_FLOOR);
  pa_ker_params v1{};
  expect_ok(display_pp_pa_glb_native_to_ker_params(&v1, &native, &current, &bits));
  expect_ok(display_pp_pa_glb_ker_to_native_params(&v1, &native));

  pa_v2_ker_params v2{};
  expect_ok(display_pp_pa_v2_glb_native_to_ker_params(&v2, &native, &current, bits));
  expect_ok(display_pp_pa_v2_glb_ker_to_native_params(&v2, &native));

  pa_mem_native_params mem_max{};
  pa_mem_native_params mem_min{};
  expect_ok(display_pp_get_mem_native_range(&mem_max, &mem_min));
  // A real hue offset (at least 5 steps), so that no notice is logged.
  v2.sky.hue_adjust = 5 + static_cast<uint32_t>(seed) % 2043;
  pa_mem_native_params mem{seed % 100 - 50, seed % 220 - 110, 110 - seed % 220};
  // Needs the sky hue offset already stored in v2, so it must stay below that assignment.
  expect_ok(display_pp_pa_mem_native_to_ker_params(&v2, &mem, PA_NATIVE_MEM_SKY));
  expect_ok(display_pp_pa_mem_ker_to_native_params(reinterpret_cast<uint32_t*>(&v2), 10, &mem));
  return failures;
}

}  // namespace dpp::testing
