// SPDX-License-Identifier: Apache-2.0
// v1 global conversion, both directions, on arbitrary settings, change bits and kernel words,
// on the hue-shift revision and on another one.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "display_pp.h"
#include "fuzz_support.h"
#include "private/display_pp_testing.h"
#include "support/invariants.h"

namespace {

using dpp::fuzz::fail;
using dpp::fuzz::in;

pa_glb_native_params consume_native(FuzzedDataProvider& data) {
  pa_glb_native_params native;
  data.ConsumeData(&native, sizeof(native));
  return native;
}

// Refills the cache from a node with the hue-shift revision or with 0x10030000 (PA v2's first).
void use_revision(bool shift) {
  char node[32];
  const int length = std::snprintf(node, sizeof(node), "hw_rev=%d\n",
                                   shift ? PA_V1_HUE_SHIFT_REVISION : INT32_C(0x10030000));
  dpp::fuzz::write_node(DISPLAY_PP_CAPS_NODE_LEAF, reinterpret_cast<const uint8_t*>(node),
                        static_cast<size_t>(length));
  display_pp_testing_reset_caps_cache();
  int32_t rev = 0;
  if (display_pp_get_hw_revision(&rev) != 0) fail("fixture revision");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  dpp::fuzz::sysfs_root();
  const bool shift = data.ConsumeBool();
  use_revision(shift);

  // Native to kernel.
  dpp::testing::V1Encoding e{shift, 0, 0, {}, {}, consume_native(data)};
  const pa_glb_native_params current = consume_native(data);
  e.bits_before = e.bits_after = data.ConsumeIntegral<uint32_t>();
  data.ConsumeData(&e.ker_before, sizeof(e.ker_before));
  e.ker_after = e.ker_before;
  if (display_pp_pa_glb_native_to_ker_params(&e.ker_after, &e.native_after, &current,
                                             &e.bits_after) != 0) {
    fail("v1 encode result");
  }
  if (const char* fault = dpp::testing::v1_encoding_fault(e)) fail(fault);

  // Kernel to native, on words the encoder never wrote.
  pa_ker_params words;
  data.ConsumeData(&words, sizeof(words));
  pa_glb_native_params decoded;
  if (display_pp_pa_glb_ker_to_native_params(&words, &decoded) != 0) fail("v1 decode result");
  if (!in(decoded.hue, -480, 479) || !in(decoded.saturation, -100, 100) ||
      !in(decoded.value, -100, 100) || !in(decoded.contrast, -100, 100) ||
      !in(decoded.sat_thresh, 0, 100)) {
    fail("v1 decoded range");
  }
  return 0;
}
