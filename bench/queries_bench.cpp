// SPDX-License-Identifier: Apache-2.0
// Cost of the capability and feature queries, the range queries, and one cold capability read.
#include <benchmark/benchmark.h>

#include "bench/fixture_device.h"
#include "display_pp.h"
#include "private/display_pp_testing.h"

namespace {

// Times the library's queries against the example device, with the set-up kept outside the timed
// loops. The first fill_cache call in the process builds the device; later calls reuse it and just
// query the revision again. Getter loops therefore measure cached answers, except for the one that
// empties the cache on each pass.
void cached_hw_revision(benchmark::State& state) {
  dpp::bench::fill_cache();
  int32_t rev = 0;
  for (auto _ : state) benchmark::DoNotOptimize(display_pp_get_hw_revision(&rev));
}
BENCHMARK(cached_hw_revision);

void cached_max_mixer_width(benchmark::State& state) {
  // The revision read in here also fills the cached width, so the first timed call is already a
  // cached one.
  dpp::bench::fill_cache();
  int32_t width = 0;
  for (auto _ : state) benchmark::DoNotOptimize(display_pp_get_max_mixer_width(&width));
}
BENCHMARK(cached_max_mixer_width);

// Empties the cache before each read: open, read and close of the fixture node every time.
void cold_capability_read(benchmark::State& state) {
  // Still needed although the loop discards the cached values: it points the library at the
  // fixture node.
  dpp::bench::fill_cache();
  int32_t rev = 0;
  for (auto _ : state) {
    // Runs inside the timed loop, so the figure includes the cost of the reset.
    display_pp_testing_reset_caps_cache();
    benchmark::DoNotOptimize(display_pp_get_hw_revision(&rev));
  }
}
BENCHMARK(cold_capability_read);

void right_split(benchmark::State& state) {
  dpp::bench::fill_cache();
  for (auto _ : state) benchmark::DoNotOptimize(display_pp_has_right_split());
}
BENCHMARK(right_split);

template <typename Query>
void feature_query(benchmark::State& state, Query query) {
  dpp::bench::fill_cache();
  for (auto _ : state) benchmark::DoNotOptimize(query());
}
BENCHMARK_CAPTURE(feature_query, cabl, display_pp_cabl_supported);
BENCHMARK_CAPTURE(feature_query, foss, display_pp_foss_supported);
BENCHMARK_CAPTURE(feature_query, svi, display_pp_svi_supported);
BENCHMARK_CAPTURE(feature_query, ad, display_pp_ad_supported);
BENCHMARK_CAPTURE(feature_query, pa_v2, display_pp_pa_v2_supported);

void global_native_range(benchmark::State& state) {
  pa_glb_native_params max{};
  pa_glb_native_params min{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(display_pp_get_global_native_range(&max, &min));
    // The ranges come back through max and min, so the stores to them must count as observed, not
    // just the return value.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(global_native_range);

void mem_native_range(benchmark::State& state) {
  pa_mem_native_params max{};
  pa_mem_native_params min{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(display_pp_get_mem_native_range(&max, &min));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(mem_native_range);

}  // namespace
