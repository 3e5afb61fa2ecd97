// v2 global conversion, both directions, on arbitrary settings, change bits and records: flags
// are only ever set (except by disable, which clears exactly the global ones), only the words
// of changed fields change and only in their bits, and bytes 20-79 are never touched.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

#include "display_pp.h"
#include "fuzz_support.h"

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

  if (display_pp_pa_v2_glb_native_to_ker_params(&ker, &native, &current, bits) != 0) {
    fail("v2 encode result");
  }
  if (std::memcmp(&ker.skin, &before.skin, 60) != 0) fail("bytes 20-79 touched");
  if (bits & PA_NATIVE_DISABLE) {
    if (ker.flags != (before.flags & ~PA_V2_GLB_FLAGS)) fail("disable flags");
    if (ker.hue_word | ker.sat_word | ker.val_word | ker.cont_word) fail("disable words");
    return 0;
  }
  if ((before.flags & ~ker.flags) != 0) fail("a flag was cleared");
  if ((ker.flags & ~before.flags & ~PA_V2_GLB_FLAGS) != 0) fail("a foreign flag was set");

  const bool hue = bits & PA_NATIVE_HUE;
  const bool sat = bits & (PA_NATIVE_SAT | PA_NATIVE_SAT_FLOOR);
  const bool thresh = bits & PA_NATIVE_SAT_THRESH;
  const bool val = bits & PA_NATIVE_VAL;
  const bool cont = bits & PA_NATIVE_CONT;
  if (hue ? (ker.hue_word >> 12) != 0 : ker.hue_word != before.hue_word) fail("hue word");
  if (val ? (ker.val_word >> 8) != 0 : ker.val_word != before.val_word) fail("value word");
  if (cont ? (ker.cont_word >> 8) != 0 : ker.cont_word != before.cont_word) fail("contrast");
  if (sat || thresh) {
    if ((ker.sat_word >> 16) != 0) fail("sat word high bits");
    if (!sat && (ker.sat_word & 0xFF) != (before.sat_word & 0xFF)) fail("sat byte changed");
    if (!thresh && (ker.sat_word & 0xFF00) != (before.sat_word & 0xFF00)) fail("thresh byte");
  } else if (ker.sat_word != before.sat_word) {
    fail("sat word changed");
  }
  if (hue ? !in(native.hue, -180, 180) : native.hue != current.hue) fail("native hue");
  if (val ? !in(native.value, -100, 100) : native.value != current.value) fail("native value");
  if (cont ? !in(native.contrast, -100, 100) : native.contrast != current.contrast) {
    fail("native contrast");
  }
  if (thresh ? !in(native.sat_thresh, 0, 100) : native.sat_thresh != current.sat_thresh) {
    fail("native threshold");
  }
  if (bits & PA_NATIVE_SAT_FLOOR) {
    if (native.saturation != PA_SAT_FLOOR_NATIVE || (ker.sat_word & 0xFF) != 0xDF) fail("floor");
  } else if (sat ? !in(native.saturation, -50, 100) : native.saturation != current.saturation) {
    fail("native saturation");
  }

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
