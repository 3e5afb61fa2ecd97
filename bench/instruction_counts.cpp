// SPDX-License-Identifier: Apache-2.0
// Counts the instructions of each export under callgrind, case by case: each case zeroes the
// counters, calls one export kCalls times and dumps the totals under "export:case", so that
// scripts/instruction-counts.sh can read the export's inclusive cost per call from the dump.
//
// Every case sets up its own records before each call and checks that they are what its name
// says (the valid bits a decoder case claims, the change bits of an encoder case, a hue offset
// that takes no notice path), and that the call succeeded: a case must never measure what an
// earlier case left behind.
// Run: valgrind --tool=callgrind instruction_counts
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>

#include "bench/fixture_device.h"
#include "display_pp.h"
#include "private/display_pp_testing.h"

namespace {

constexpr int kCalls = 1000;
constexpr uint32_t kAllFields =
    PA_NATIVE_HUE | PA_NATIVE_SAT | PA_NATIVE_VAL | PA_NATIVE_CONT | PA_NATIVE_SAT_THRESH;
constexpr uint32_t kAllValid =
    PA_V2_HUE_VALID | PA_V2_SAT_VALID | PA_V2_VAL_VALID | PA_V2_CONT_VALID;
volatile int32_t g_sink;

void expect(bool holds, const char* name, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "%s: %s\n", name, what);
  std::exit(1);
}

// Runs `prepare` then `call` kCalls times and dumps the totals under `name`. `prepare(i)` sets up
// the case's records and returns whether they are what the case claims; every call must return
// `expected`.
template <typename Prepare, typename Call>
void measure(const char* name, Prepare prepare, Call call, int32_t expected = 0) {
  CALLGRIND_ZERO_STATS;
  for (int i = 0; i < kCalls; ++i) {
    expect(prepare(), name, "the case's records are not what its name says");
    const int32_t result = call();
    expect(result == expected, name, "unexpected result");
    g_sink = result;
  }
  CALLGRIND_DUMP_STATS_AT(name);
}

// A v2 record whose every word holds a pattern, so no case starts from zeroes by accident.
pa_v2_ker_params patterned_v2(uint32_t flags) {
  pa_v2_ker_params ker{};
  uint32_t* words = reinterpret_cast<uint32_t*>(&ker);
  for (uint32_t i = 1; i < sizeof(ker) / sizeof(uint32_t); ++i) words[i] = 0x01010000u * i + i;
  ker.flags = flags;
  return ker;
}

void count_queries() {
  int32_t rev = 0;
  int32_t width = 0;
  measure(
      "display_pp_get_hw_revision:cached", [] { return true; },
      [&] { return display_pp_get_hw_revision(&rev); });
  measure(
      "display_pp_get_max_mixer_width:cached", [] { return true; },
      [&] { return display_pp_get_max_mixer_width(&width); });
  display_pp_testing_caps_reading node;
  display_pp_testing_read_caps_node(&node);
  expect(rev == node.hw_rev && width == node.width && node.width_line != 0, "getters",
         "the example device's caps");

  pa_glb_native_params glb_max;
  pa_glb_native_params glb_min;
  measure(
      "display_pp_get_global_native_range:all", [] { return true; },
      [&] { return display_pp_get_global_native_range(&glb_max, &glb_min); });
  pa_mem_native_params mem_max;
  pa_mem_native_params mem_min;
  measure(
      "display_pp_get_mem_native_range:all", [] { return true; },
      [&] { return display_pp_get_mem_native_range(&mem_max, &mem_min); });

  // The example device sets every property these read.
  measure(
      "display_pp_cabl_supported:set", [] { return true; },
      [] { return display_pp_cabl_supported(); }, 2);
  measure(
      "display_pp_svi_supported:set", [] { return true; },
      [] { return display_pp_svi_supported(); }, 0);
  measure(
      "display_pp_pa_v2_supported:cached", [] { return true; },
      [] { return display_pp_pa_v2_supported(); }, 1);
}

void count_v1() {
  auto encode_case = [](const char* name, uint32_t change_bits, pa_glb_native_params settings) {
    const pa_glb_native_params current{10, 20, 30, 40, 50};
    pa_glb_native_params native;
    pa_ker_params ker;
    uint32_t bits;
    measure(
        name,
        [&] {
          native = settings;
          ker = pa_ker_params{0x11, 0x22, 0x33, 0x44};
          bits = change_bits;
          return true;
        },
        [&] { return display_pp_pa_glb_native_to_ker_params(&ker, &native, &current, &bits); });
  };
  encode_case("display_pp_pa_glb_native_to_ker_params:all_fields", kAllFields,
              {30, 20, -10, 15, 40});
  encode_case("display_pp_pa_glb_native_to_ker_params:clamped_floor",
              kAllFields | PA_NATIVE_SAT_FLOOR, {500, -500, 500, -500, 500});
  encode_case("display_pp_pa_glb_native_to_ker_params:from_current", 0, {30, 20, -10, 15, 40});
  encode_case("display_pp_pa_glb_native_to_ker_params:disable", PA_NATIVE_DISABLE,
              {30, 20, -10, 15, 40});

  // Words as the encoder writes them for (30, 20, -10, 15, 40): every field non-zero.
  const pa_ker_params words{128, 0x3219, -12, 19};
  pa_glb_native_params native;
  measure(
      "display_pp_pa_glb_ker_to_native_params:typical",
      [&] {
        native = pa_glb_native_params{7, 7, 7, 7, 7};
        return true;
      },
      [&] { return display_pp_pa_glb_ker_to_native_params(&words, &native); });
  expect(native.hue == 30 && native.saturation == 19 && native.value == -9, "v1 decode",
         "the decoded settings");
}

void count_v2() {
  auto encode_case = [](const char* name, uint32_t change_bits, pa_glb_native_params settings) {
    const pa_glb_native_params current{10, 20, 30, 40, 50};
    pa_glb_native_params native;
    pa_v2_ker_params ker;
    measure(
        name,
        [&] {
          native = settings;
          ker = patterned_v2(0);
          return true;
        },
        [&] {
          return display_pp_pa_v2_glb_native_to_ker_params(&ker, &native, &current, change_bits);
        });
  };
  encode_case("display_pp_pa_v2_glb_native_to_ker_params:all_fields", kAllFields,
              {30, 20, -10, 15, 40});
  encode_case("display_pp_pa_v2_glb_native_to_ker_params:clamped_floor",
              kAllFields | PA_NATIVE_SAT_FLOOR, {500, -500, 500, -500, 500});
  encode_case("display_pp_pa_v2_glb_native_to_ker_params:negative_sat", kAllFields,
              {-30, -40, -10, -15, 40});
  encode_case("display_pp_pa_v2_glb_native_to_ker_params:saturation_only", PA_NATIVE_SAT,
              {30, 20, -10, 15, 40});
  encode_case("display_pp_pa_v2_glb_native_to_ker_params:disable", PA_NATIVE_DISABLE,
              {30, 20, -10, 15, 40});

  auto decode_case = [](const char* name, uint32_t valid) {
    pa_v2_ker_params ker = patterned_v2(valid);
    ker.hue_word = 0x080;  // 30 degrees
    ker.sat_word = 0x66E6;
    ker.val_word = 0xF4;
    ker.cont_word = 0x13;
    pa_glb_native_params native;
    measure(
        name,
        [&] {
          native = pa_glb_native_params{7, 7, 7, 7, 7};
          return (ker.flags & kAllValid) == valid;
        },
        [&] { return display_pp_pa_v2_glb_ker_to_native_params(&ker, &native); });
  };
  decode_case("display_pp_pa_v2_glb_ker_to_native_params:all_valid", kAllValid);
  decode_case("display_pp_pa_v2_glb_ker_to_native_params:none_valid", 0);
}

void count_memcolor() {
  auto encode_case = [](const char* name, uint32_t type, uint32_t hue_adjust,
                        pa_mem_native_params settings, bool notice) {
    pa_v2_ker_params ker;
    pa_mem_native_params native;
    measure(
        name,
        [&] {
          ker = patterned_v2(0);
          ker.skin.hue_adjust = hue_adjust;
          ker.foliage.hue_adjust = hue_adjust;
          native = settings;
          // Offsets below 5 steps are less than one degree and take the notice path.
          return ((hue_adjust & 0x7FF) < 5) == notice;
        },
        [&] { return display_pp_pa_mem_native_to_ker_params(&ker, &native, type); });
  };
  encode_case("display_pp_pa_mem_native_to_ker_params:skin", PA_NATIVE_MEM_SKIN, 0x80,
              {10, 20, -30}, false);
  encode_case("display_pp_pa_mem_native_to_ker_params:foliage_clamped", PA_NATIVE_MEM_FOLIAGE, 0x5,
              {-60, 150, -150}, false);

  pa_v2_ker_params ker = patterned_v2(0);
  uint32_t* words = reinterpret_cast<uint32_t*>(&ker);
  pa_mem_native_params native;
  measure(
      "display_pp_pa_mem_ker_to_native_params:typical",
      [&] {
        words[5] = 0x00AB0080;  // hue offset 128 steps (30 degrees), a hue gain
        words[6] = 0xFAEF0366;
        native = pa_mem_native_params{7, 7, 7};
        return (words[5] & 0x7FF) >= 5;
      },
      [&] { return display_pp_pa_mem_ker_to_native_params(words, 5, &native); });
}

}  // namespace

int main() {
  dpp::bench::fill_cache();
  std::printf("calls per case: %d\n", kCalls);
  count_queries();
  count_v1();
  count_v2();
  count_memcolor();
  return 0;
}
