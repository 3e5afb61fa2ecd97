// Counts the instructions of each export under callgrind, case by case: each case zeroes the
// counters, calls one export kCalls times and dumps the totals under "export:case", so that
// scripts/instruction-counts.sh can read the export's inclusive cost per call from the dump.
// Run: valgrind --tool=callgrind instruction_counts
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/fixture_device.h"
#include "display_pp.h"

namespace {

constexpr int kCalls = 1000;
constexpr uint32_t kAllFields =
    PA_NATIVE_HUE | PA_NATIVE_SAT | PA_NATIVE_VAL | PA_NATIVE_CONT | PA_NATIVE_SAT_THRESH;
volatile int32_t g_sink;

// Runs `prepare` then `call` kCalls times, and dumps the totals under `name`.
template <typename Prepare, typename Call>
void measure(const char* name, Prepare prepare, Call call) {
  CALLGRIND_ZERO_STATS;
  for (int i = 0; i < kCalls; ++i) {
    prepare(i);
    g_sink = call();
  }
  CALLGRIND_DUMP_STATS_AT(name);
}

}  // namespace

int main() {
  dpp::bench::fill_cache();
  std::printf("calls per case: %d\n", kCalls);

  int32_t rev = 0;
  int32_t width = 0;
  auto nothing = [](int) {};
  measure("display_pp_get_hw_revision:cached", nothing,
          [&] { return display_pp_get_hw_revision(&rev); });
  measure("display_pp_get_max_mixer_width:cached", nothing,
          [&] { return display_pp_get_max_mixer_width(&width); });

  pa_glb_native_params glb_max{};
  pa_glb_native_params glb_min{};
  measure("display_pp_get_global_native_range:all", nothing,
          [&] { return display_pp_get_global_native_range(&glb_max, &glb_min); });
  pa_mem_native_params mem_max{};
  pa_mem_native_params mem_min{};
  measure("display_pp_get_mem_native_range:all", nothing,
          [&] { return display_pp_get_mem_native_range(&mem_max, &mem_min); });

  const pa_glb_native_params current{10, 20, 30, 40, 50};
  pa_glb_native_params native{};
  uint32_t bits = 0;
  pa_ker_params v1{};
  auto v1_case = [&](const char* name, uint32_t change_bits, pa_glb_native_params settings) {
    measure(
        name,
        [&](int) {
          native = settings;
          bits = change_bits;
        },
        [&] { return display_pp_pa_glb_native_to_ker_params(&v1, &native, &current, &bits); });
  };
  v1_case("display_pp_pa_glb_native_to_ker_params:all_fields", kAllFields, {30, 20, -10, 15, 40});
  v1_case("display_pp_pa_glb_native_to_ker_params:clamped_floor", kAllFields | PA_NATIVE_SAT_FLOOR,
          {500, -500, 500, -500, 500});
  v1_case("display_pp_pa_glb_native_to_ker_params:from_current", 0, {30, 20, -10, 15, 40});
  v1_case("display_pp_pa_glb_native_to_ker_params:disable", PA_NATIVE_DISABLE,
          {30, 20, -10, 15, 40});
  measure("display_pp_pa_glb_ker_to_native_params:typical", nothing,
          [&] { return display_pp_pa_glb_ker_to_native_params(&v1, &native); });

  pa_v2_ker_params v2{};
  auto v2_case = [&](const char* name, uint32_t change_bits, pa_glb_native_params settings) {
    measure(
        name, [&](int) { native = settings; },
        [&] {
          return display_pp_pa_v2_glb_native_to_ker_params(&v2, &native, &current, change_bits);
        });
  };
  v2_case("display_pp_pa_v2_glb_native_to_ker_params:all_fields", kAllFields,
          {30, 20, -10, 15, 40});
  v2_case("display_pp_pa_v2_glb_native_to_ker_params:clamped_floor",
          kAllFields | PA_NATIVE_SAT_FLOOR, {500, -500, 500, -500, 500});
  v2_case("display_pp_pa_v2_glb_native_to_ker_params:negative_sat", kAllFields,
          {-30, -40, -10, -15, 40});
  v2_case("display_pp_pa_v2_glb_native_to_ker_params:saturation_only", PA_NATIVE_SAT,
          {30, 20, -10, 15, 40});
  v2_case("display_pp_pa_v2_glb_native_to_ker_params:disable", PA_NATIVE_DISABLE,
          {30, 20, -10, 15, 40});
  measure("display_pp_pa_v2_glb_ker_to_native_params:all_valid", nothing,
          [&] { return display_pp_pa_v2_glb_ker_to_native_params(&v2, &native); });

  pa_mem_native_params mem{};
  auto mem_case = [&](const char* name, uint32_t type, uint32_t hue_adjust,
                      pa_mem_native_params settings) {
    measure(
        name,
        [&](int) {
          v2.skin.hue_adjust = hue_adjust;
          v2.foliage.hue_adjust = hue_adjust;
          mem = settings;
        },
        [&] { return display_pp_pa_mem_native_to_ker_params(&v2, &mem, type); });
  };
  mem_case("display_pp_pa_mem_native_to_ker_params:skin", PA_NATIVE_MEM_SKIN, 0x80, {10, 20, -30});
  mem_case("display_pp_pa_mem_native_to_ker_params:foliage_clamped", PA_NATIVE_MEM_FOLIAGE, 0x5,
           {-60, 150, -150});
  uint32_t* words = reinterpret_cast<uint32_t*>(&v2);
  measure(
      "display_pp_pa_mem_ker_to_native_params:typical", [&](int) { words[5] = 0x00AB0080; },
      [&] { return display_pp_pa_mem_ker_to_native_params(words, 5, &mem); });
  return 0;
}
