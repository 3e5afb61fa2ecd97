// SPDX-License-Identifier: Apache-2.0
// Memory-colour conversion, both directions, on arbitrary records, settings, selectors and word
// positions: only the chosen block changes, settings end clamped, gains carry their setting's
// sign, and the decoder writes only the one word it may rewrite.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

#include "display_pp.h"
#include "fuzz_support.h"
#include "support/invariants.h"

namespace {

using dpp::fuzz::fail;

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
  // A lone block (0), or one of the record's zones.
  const uint32_t word_index = data.PickValueInArray(
      {0u, PA_MEM_SKIN_WORD_INDEX, PA_MEM_SKY_WORD_INDEX, PA_MEM_FOLIAGE_WORD_INDEX});
  const pa_v2_ker_params before = ker;
  const pa_mem_native_params native_before = native;
  const uint32_t* old_words = reinterpret_cast<const uint32_t*>(&before);

  dpp::testing::MemEncoding e{type, 0, before, before, native_before, native_before};
  e.result = display_pp_pa_mem_native_to_ker_params(&e.ker_after, &e.native_after, type);
  if (const char* fault = dpp::testing::mem_encoding_fault(e)) fail(fault);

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
