// SPDX-License-Identifier: Apache-2.0
// First-generation global picture adjustment: native settings to the four kernel words and back.
// The encoder rewrites all four words on every call.
#include "caps/caps_cache.h"
#include "display_pp.h"
#include "pa/pa_v1_encode.h"

namespace dpp::pa {
namespace {

// Fields whose change bit is clear are the settings in force.
void merge_unchanged(pa_glb_native_params& native, const pa_glb_native_params& current,
                     uint32_t change_bits) {
  if ((change_bits & PA_NATIVE_HUE) == 0) native.hue = current.hue;
  if ((change_bits & PA_NATIVE_SAT) == 0) native.saturation = current.saturation;
  if ((change_bits & PA_NATIVE_CONT) == 0) native.contrast = current.contrast;
  if ((change_bits & PA_NATIVE_VAL) == 0) native.value = current.value;
  if ((change_bits & PA_NATIVE_SAT_THRESH) == 0) native.sat_thresh = current.sat_thresh;
}

// The first conversion of a process, or every one while the capability node can't be read: the
// revision comes from the node (and why it can't is logged, as the getter logs it). Out of line
// and reached as a tail call, so that the cached path neither calls nor saves registers.
__attribute__((noinline, cold)) int32_t encode_reading_revision(pa_ker_params& ker,
                                                                pa_glb_native_params& native,
                                                                uint32_t bits) {
  const int32_t rev = caps::read_hw_revision();
  if (rev == 0) return -1;
  v1::encode(ker, native, bits, rev);
  return 0;
}

// Everything but the disable request, out of line: the registers it needs are then saved only
// on its own path, and the disable answer stays a few stores.
__attribute__((noinline)) int32_t merge_and_encode(pa_ker_params& ker, pa_glb_native_params& native,
                                                   const pa_glb_native_params& current,
                                                   uint32_t bits) {
  merge_unchanged(native, current, bits);
  const int32_t rev = caps::cached_hw_rev();
  if (rev == 0) return encode_reading_revision(ker, native, bits);
  v1::encode(ker, native, bits, rev);
  return 0;
}

}  // namespace

}  // namespace dpp::pa

extern "C" {

int32_t display_pp_pa_glb_native_to_ker_params(pa_ker_params* ker, pa_glb_native_params* native,
                                               const pa_glb_native_params* current,
                                               uint32_t* change_bits) {
  using namespace dpp::pa;
  if (ker == nullptr || current == nullptr || native == nullptr || change_bits == nullptr) {
    return -1;
  }
  const uint32_t bits = *change_bits;
  if ((bits & PA_NATIVE_DISABLE) != 0) {
    // The driver is told to disable through the operation word; the kernel words stay.
    *change_bits = PA_KER_OP_DISABLE;
    *native = pa_glb_native_params{0, 0, 0, 0, 0};
    return 0;
  }
  return merge_and_encode(*ker, *native, *current, bits);
}

int32_t display_pp_pa_glb_ker_to_native_params(const pa_ker_params* ker,
                                               pa_glb_native_params* native) {
  using namespace dpp::pa;
  if (ker == nullptr || native == nullptr) return -1;
  // The driver reads only the low 12 bits of the hue word and the low byte of the others.
  native->hue = steps_to_hue(signed_field(static_cast<uint32_t>(ker->hue_word), kHueFieldBits));
  native->saturation = decode_byte(kSignedStepNative, ker->sat_word);
  native->sat_thresh = decode_byte(kThreshByteNative, ker->sat_word >> kThreshShift);
  native->value = decode_byte(kSignedStepNative, static_cast<uint32_t>(ker->val_word));
  native->contrast = decode_byte(kSignedStepNative, static_cast<uint32_t>(ker->cont_word));
  return 0;
}

}  // extern "C"
