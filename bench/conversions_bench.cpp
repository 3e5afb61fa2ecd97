// SPDX-License-Identifier: Apache-2.0
// Cost of each conversion, beside a baseline that only copies the same records through an
// out-of-line call, so each result reads as a ratio to the cost of touching the record at all.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/fixture_device.h"
#include "display_pp.h"

namespace {

// Runs the library's encoders and decoders in timed loops, next to plain copies that can be called
// the same way. Each template holds one calling shape, and BENCHMARK_CAPTURE hands it a function
// with its inputs, so a baseline and a conversion go through the same loop code. The encode loops
// rebuild the settings on every pass because the functions receive them through a writable
// pointer; the decode loops keep one record throughout. Two figures compare fairly when they come
// from the same template with the same arguments.
constexpr uint32_t kAllFields =
    PA_NATIVE_HUE | PA_NATIVE_SAT | PA_NATIVE_VAL | PA_NATIVE_CONT | PA_NATIVE_SAT_THRESH;

// Baselines: the same pointers in and out, a plain copy in between.
__attribute__((noinline)) int32_t copy_glb_to_v1(pa_ker_params* ker, pa_glb_native_params* native,
                                                 const pa_glb_native_params* current,
                                                 uint32_t* bits) {
  // Replaces the caller's settings with current, then fills ker from the front of native: {10, 20,
  // 30, 40, 50} leaves 10, 20, 30, 40 in ker, and the fifth setting has no word to go to.
  std::memcpy(native, current, sizeof(*native));
  std::memcpy(ker, native, sizeof(*ker));
  // The copy has no use for the change bits; marking them as used makes the baseline load them
  // through the pointer all the same.
  benchmark::DoNotOptimize(*bits);
  return 0;
}
__attribute__((noinline)) int32_t copy_v1_to_glb(const pa_ker_params* ker,
                                                 pa_glb_native_params* native) {
  // Fills the first four settings; the fifth keeps whatever native held before the call.
  std::memcpy(native, ker, sizeof(*ker));
  return 0;
}
__attribute__((noinline)) int32_t copy_glb_to_v2(pa_v2_ker_params* ker,
                                                 pa_glb_native_params* native,
                                                 const pa_glb_native_params* current, uint32_t) {
  std::memcpy(native, current, sizeof(*native));
  // The 16 bytes are the four words from hue_word to cont_word, so flags before them and skin
  // after them stay untouched. This relies on the four lying side by side in that order.
  std::memcpy(&ker->hue_word, native, 16);
  return 0;
}
__attribute__((noinline)) int32_t copy_v2_to_glb(const pa_v2_ker_params* ker,
                                                 pa_glb_native_params* native) {
  std::memcpy(native, &ker->hue_word, 16);
  return 0;
}
__attribute__((noinline)) int32_t copy_mem_to_ker(pa_v2_ker_params* ker,
                                                  pa_mem_native_params* native, uint32_t) {
  // The last argument is ignored: the copy lands in skin, the zone mem_encode asks for.
  std::memcpy(&ker->skin, native, sizeof(*native));
  return 0;
}
__attribute__((noinline)) int32_t copy_ker_to_mem(uint32_t* words, uint32_t index,
                                                  pa_mem_native_params* native) {
  std::memcpy(native, words + index, sizeof(*native));
  return 0;
}

template <typename Encode>
void v1_encode(benchmark::State& state, Encode encode, uint32_t change_bits,
               pa_glb_native_params settings) {
  // Device set-up and the first capability read happen before the loop, so neither is timed.
  dpp::bench::fill_cache();
  const pa_glb_native_params current{10, 20, 30, 40, 50};
  pa_ker_params ker{};
  for (auto _ : state) {
    // Settings and bits are both passed by writable pointer, so fresh copies keep one pass from
    // feeding the next. The baseline pays for these copies too.
    pa_glb_native_params native = settings;
    uint32_t bits = change_bits;
    benchmark::DoNotOptimize(encode(&ker, &native, &current, &bits));
    // The result of an encode is in memory, not in its return value; this makes the compiler treat
    // those stores as observed.
    benchmark::ClobberMemory();
  }
}

template <typename Encode>
void v2_encode(benchmark::State& state, Encode encode, uint32_t change_bits,
               pa_glb_native_params settings) {
  const pa_glb_native_params current{10, 20, 30, 40, 50};
  pa_v2_ker_params ker{};
  for (auto _ : state) {
    pa_glb_native_params native = settings;
    benchmark::DoNotOptimize(encode(&ker, &native, &current, change_bits));
    benchmark::ClobberMemory();
  }
}

template <typename Record, typename Decode>
void decode(benchmark::State& state, Decode decode_fn, Record ker) {
  // Neither ker nor native is reset between passes, so a function measured here must leave the
  // record as it found it.
  pa_glb_native_params native{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(decode_fn(&ker, &native));
    benchmark::ClobberMemory();
  }
}

template <typename Encode>
void mem_encode(benchmark::State& state, Encode encode, uint32_t hue_adjust,
                pa_mem_native_params settings) {
  pa_v2_ker_params ker{};
  for (auto _ : state) {
    // The hue word is an input that sits inside the output record. The baseline overwrites skin,
    // so without this line later passes would start from a different offset than the first.
    ker.skin.hue_adjust = hue_adjust;
    pa_mem_native_params native = settings;
    benchmark::DoNotOptimize(encode(&ker, &native, PA_NATIVE_MEM_SKIN));
    benchmark::ClobberMemory();
  }
}

template <typename Decode>
void mem_decode(benchmark::State& state, Decode decode_fn, uint32_t hue_adjust,
                uint32_t sat_val_adjust) {
  uint32_t words[2] = {hue_adjust, sat_val_adjust};
  pa_mem_native_params native{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(decode_fn(words, 0, &native));
    benchmark::ClobberMemory();
  }
}

constexpr pa_glb_native_params kTypical{30, 20, -10, 15, 40};
// Alternating signs make one call ask for large settings in both directions.
constexpr pa_glb_native_params kOutOfRange{500, -500, 500, -500, 500};
// The cast is needed because 0xFFFFFFF3 does not fit int32_t and braces reject narrowing; it
// yields -13. kV2Record carries the low eight bits of the same number, 0xF3.
constexpr pa_ker_params kV1Words{0x180, 0x3319, static_cast<int32_t>(0xFFFFFFF3), 0x13};
constexpr pa_v2_ker_params kV2Record{PA_V2_GLB_FLAGS, 0x80, 0x66E0, 0xF3, 0x13, {}, {}, {}};

BENCHMARK_CAPTURE(v1_encode, copy_baseline, copy_glb_to_v1, kAllFields, kTypical);
BENCHMARK_CAPTURE(v1_encode, all_fields, display_pp_pa_glb_native_to_ker_params, kAllFields,
                  kTypical);
BENCHMARK_CAPTURE(v1_encode, clamped_with_floor, display_pp_pa_glb_native_to_ker_params,
                  kAllFields | PA_NATIVE_SAT_FLOOR, kOutOfRange);
// No change bit is set, so nothing in kTypical is marked as changed.
BENCHMARK_CAPTURE(v1_encode, from_current, display_pp_pa_glb_native_to_ker_params, 0u, kTypical);
BENCHMARK_CAPTURE(v1_encode, disable, display_pp_pa_glb_native_to_ker_params, PA_NATIVE_DISABLE,
                  kTypical);

BENCHMARK_CAPTURE(decode, v1_copy_baseline, copy_v1_to_glb, kV1Words);
BENCHMARK_CAPTURE(decode, v1, display_pp_pa_glb_ker_to_native_params, kV1Words);

BENCHMARK_CAPTURE(v2_encode, copy_baseline, copy_glb_to_v2, kAllFields, kTypical);
BENCHMARK_CAPTURE(v2_encode, all_fields, display_pp_pa_v2_glb_native_to_ker_params, kAllFields,
                  kTypical);
BENCHMARK_CAPTURE(v2_encode, clamped_with_floor, display_pp_pa_v2_glb_native_to_ker_params,
                  kAllFields | PA_NATIVE_SAT_FLOOR, kOutOfRange);
BENCHMARK_CAPTURE(v2_encode, saturation_only, display_pp_pa_v2_glb_native_to_ker_params,
                  PA_NATIVE_SAT, kTypical);
BENCHMARK_CAPTURE(v2_encode, disable, display_pp_pa_v2_glb_native_to_ker_params, PA_NATIVE_DISABLE,
                  kTypical);

BENCHMARK_CAPTURE(decode, v2_copy_baseline, copy_v2_to_glb, kV2Record);
BENCHMARK_CAPTURE(decode, v2_all_valid, display_pp_pa_v2_glb_ker_to_native_params, kV2Record);

BENCHMARK_CAPTURE(mem_encode, copy_baseline, copy_mem_to_ker, 0x80u,
                  pa_mem_native_params{10, 20, -30});
BENCHMARK_CAPTURE(mem_encode, typical, display_pp_pa_mem_native_to_ker_params, 0x80u,
                  pa_mem_native_params{10, 20, -30});
// An offset of 5 steps is the smallest that stays off the notice path, so the figure covers
// clamping without a log line.
BENCHMARK_CAPTURE(mem_encode, clamped_one_degree, display_pp_pa_mem_native_to_ker_params, 0x5u,
                  pa_mem_native_params{-60, 150, -150});

BENCHMARK_CAPTURE(mem_decode, copy_baseline, copy_ker_to_mem, 0x00AB0080u, 0xFAEF0366u);
// The low eleven bits of the first word hold the hue offset: 0x00AB0080 & 0x7FF is 0x80, or 128
// steps, which is 30 degrees.
BENCHMARK_CAPTURE(mem_decode, typical, display_pp_pa_mem_ker_to_native_params, 0x00AB0080u,
                  0xFAEF0366u);

}  // namespace
