// SPDX-License-Identifier: Apache-2.0
// v2 global conversion, both directions, on arbitrary settings, change bits and records: flags
// are only ever set (except by disable, which clears exactly the global ones), only the words
// of changed fields change and only in their bits, and bytes 20-79 are never touched.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

#include "display_pp.h"
#include "fuzz_support.h"
#include "support/invariants.h"

namespace {

using dpp::fuzz::fail;
using dpp::fuzz::in;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  pa_v2_ker_params ker;
  data.ConsumeData(&ker, sizeof(ker));
  pa_glb_native_params native;
  data.ConsumeData(&native, sizeof(native));
  pa_glb_native_params current;
  data.ConsumeData(&current, sizeof(current));
  const uint32_t bits = data.ConsumeIntegral<uint32_t>();
  const pa_v2_ker_params before = ker;

  dpp::testing::V2Encoding e{bits, before, before, current, native};
  if (display_pp_pa_v2_glb_native_to_ker_params(&e.ker_after, &e.native_after, &e.current, bits) !=
      0) {
    fail("v2 encode result");
  }
  if (const char* fault = dpp::testing::v2_encoding_fault(e)) fail(fault);

  // Kernel to native: only the fields whose valid bit is set are written.
  pa_glb_native_params decoded;
  std::memcpy(&decoded, &current, sizeof(decoded));
  if (display_pp_pa_v2_glb_ker_to_native_params(&before, &decoded) != 0) fail("decode result");
  if (!(before.flags & PA_V2_HUE_VALID) && decoded.hue != current.hue) fail("hue written");
  if (!(before.flags & PA_V2_SAT_VALID) &&
      (decoded.saturation != current.saturation || decoded.sat_thresh != current.sat_thresh)) {
    fail("saturation written");
  }
  if ((before.flags & PA_V2_SAT_VALID) && decoded.saturation != PA_SAT_FLOOR_NATIVE &&
      !in(decoded.saturation, -50, 100)) {
    fail("decoded saturation");
  }
  if (!(before.flags & PA_V2_VAL_VALID) && decoded.value != current.value) fail("value written");
  if (!(before.flags & PA_V2_CONT_VALID) && decoded.contrast != current.contrast) {
    fail("contrast written");
  }
  return 0;
}
