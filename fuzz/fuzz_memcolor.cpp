// Memory-colour conversion, both directions, on arbitrary records, settings, selectors and word
// positions: only the chosen block changes, settings end clamped, gains carry their setting's
// sign, and the decoder writes only the one word it may rewrite.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

#include "display_pp.h"
#include "fuzz_support.h"

namespace {

using dpp::fuzz::fail;
using dpp::fuzz::in;

int sign(int32_t x) { return (x > 0) - (x < 0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const bool quiet = (dpp::fuzz::sysfs_root(), true);  // silences the debug notices
  (void)quiet;
  FuzzedDataProvider data(bytes, size);
  pa_v2_ker_params ker;
  data.ConsumeData(&ker, sizeof(ker));
  pa_mem_native_params native;
  data.ConsumeData(&native, sizeof(native));
  const uint32_t type = data.ConsumeIntegral<uint32_t>();
  const uint32_t word_index = data.PickValueInArray({0u, 5u, 10u, 15u});
  const pa_v2_ker_params before = ker;
  const pa_mem_native_params native_before = native;
  const uint32_t* words = reinterpret_cast<const uint32_t*>(&ker);
  const uint32_t* old_words = reinterpret_cast<const uint32_t*>(&before);

  const int32_t result = display_pp_pa_mem_native_to_ker_params(&ker, &native, type);
  const uint32_t block = (type & PA_NATIVE_MEM_SKIN)      ? 5
                         : (type & PA_NATIVE_MEM_SKY)     ? 10
                         : (type & PA_NATIVE_MEM_FOLIAGE) ? 15
                                                          : 0;
  if (block == 0) {
    if (result != -1) fail("selector without zone accepted");
    if (std::memcmp(&ker, &before, sizeof(ker)) != 0 ||
        std::memcmp(&native, &native_before, sizeof(native)) != 0) {
      fail("rejected call wrote");
    }
  } else {
    if (result != 0) fail("encode result");
    for (uint32_t i = 0; i < 20; ++i) {
      if ((i < block || i >= block + 5) && words[i] != old_words[i]) fail("foreign word changed");
    }
    if (!in(native.hue, -45, 45) || !in(native.saturation, -100, 100) ||
        !in(native.value, -100, 100)) {
      fail("native range");
    }
    const uint32_t hue_adjust = words[block];
    const uint32_t sat_val = words[block + 1];
    if (hue_adjust & 0xF800) fail("bits 11-15 of hue_adjust");
    if (sign(static_cast<int16_t>(hue_adjust >> 16)) != sign(native.hue)) fail("hue gain sign");
    if (sign(static_cast<int16_t>(sat_val & 0xFFFF)) != sign(native.saturation)) fail("sat sign");
    if (sign(static_cast<int16_t>(sat_val >> 16)) != sign(native.value)) fail("value gain sign");
    for (uint32_t i = block + 2; i < block + 5; ++i) {
      if (old_words[i] != 0 && words[i] != old_words[i]) fail("non-zero zone word replaced");
      if (words[i] == 0) fail("zone word left 0");
    }
  }

  // Kernel to native on the untouched record: only words[word_index] may change, and only to
  // the default hue offset with its gain kept.
  pa_v2_ker_params record = before;
  uint32_t* record_words = reinterpret_cast<uint32_t*>(&record);
  pa_mem_native_params decoded;
  if (display_pp_pa_mem_ker_to_native_params(record_words, word_index, &decoded) != 0) {
    fail("decode result");
  }
  for (uint32_t i = 0; i < 20; ++i) {
    if (record_words[i] == old_words[i]) continue;
    const bool below_one_degree = ((old_words[i] & 0x7FF) * 180 / 768) == 0;
    if (i != word_index || !below_one_degree ||
        record_words[i] != ((old_words[i] & 0xFFFF0000u) | 0x40)) {
      fail("decoder wrote a word it doesn't own");
    }
  }
  return 0;
}
