// v1 global conversion, both directions, on arbitrary settings, change bits and kernel words,
// on the hue-shift revision and on another one.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

#include "display_pp.h"
#include "fuzz_support.h"
#include "platform/internal.h"

namespace {

using dpp::fuzz::fail;
using dpp::fuzz::in;

pa_glb_native_params consume_native(FuzzedDataProvider& data) {
  pa_glb_native_params native;
  data.ConsumeData(&native, sizeof(native));
  return native;
}

// Refills the cache from a node with the hue-shift revision 0x10010000 or with 0x10030000.
void use_revision(bool shift) {
  const char* node = shift ? "hw_rev=268500992\n" : "hw_rev=268632064\n";
  dpp::fuzz::write_node("grx/caps", reinterpret_cast<const uint8_t*>(node), std::strlen(node));
  dpp_internal_reset_caps_cache();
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
  pa_glb_native_params native = consume_native(data);
  const pa_glb_native_params current = consume_native(data);
  uint32_t bits = data.ConsumeIntegral<uint32_t>();
  pa_ker_params ker;
  data.ConsumeData(&ker, sizeof(ker));
  const pa_ker_params ker_before = ker;
  const uint32_t bits_before = bits;
  if (display_pp_pa_glb_native_to_ker_params(&ker, &native, &current, &bits) != 0) {
    fail("v1 encode result");
  }
  if (bits_before & PA_NATIVE_DISABLE) {
    if (bits != PA_KER_OP_DISABLE) fail("disable change bits");
    if (std::memcmp(&ker, &ker_before, sizeof(ker)) != 0) fail("disable touched the words");
    const pa_glb_native_params zero{};
    if (std::memcmp(&native, &zero, sizeof(native)) != 0) fail("disable native");
  } else {
    if (bits != bits_before) fail("change bits rewritten");
    const bool shifted_hue = shift && native.hue < -180;
    if (!in(native.hue, shifted_hue ? -359 : -180, shifted_hue ? -181 : 180)) fail("hue range");
    if (bits & PA_NATIVE_SAT_FLOOR) {
      if (native.saturation != PA_SAT_FLOOR_NATIVE || (ker.sat_word & 0xFF) != 0xC0) {
        fail("v1 floor");
      }
    } else if (!in(native.saturation, -50, 100)) {
      fail("saturation range");
    }
    if (!in(native.value, -100, 100) || !in(native.contrast, -100, 100)) fail("value range");
    if (!in(native.sat_thresh, 0, 100)) fail("threshold range");
    if (!in(ker.hue_word, shift ? -1531 : -768, 768)) fail("hue word");
    if ((ker.sat_word >> 16) != 0 || ((ker.sat_word >> 8) & 0xFF) > 127) fail("sat word");
    if (!in(ker.val_word, -127, 127) || !in(ker.cont_word, -127, 127)) fail("value words");
  }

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
