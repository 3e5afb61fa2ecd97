// One zone block of the kernel record back into native memory-colour settings.
#include "display_pp.h"
#include "memcolor/mem_scales.h"
#include "platform/log.h"

namespace dpp::memcolor {
namespace {

// gain * degrees / 256, in double precision (every product exact), truncated toward zero.
int32_t amount(uint32_t gain_field, uint32_t degrees) {
  const int32_t gain = pa::signed_field(gain_field, 16);
  return static_cast<int32_t>(static_cast<double>(gain) * kGainStep * static_cast<double>(degrees));
}

}  // namespace
}  // namespace dpp::memcolor

extern "C" int32_t display_pp_pa_mem_ker_to_native_params(uint32_t* words, uint32_t word_index,
                                                          pa_mem_native_params* native) {
  using namespace dpp::memcolor;
  if (words == nullptr || native == nullptr) return -1;
  uint32_t* block = words + word_index;

  uint32_t degrees = offset_degrees(block[0]);
  if (degrees == 0) {
    dpp::platform::log(dpp::platform::kLogDebug, kHueOffsetNotice, __func__,
                       static_cast<int32_t>(kDefaultOffsetDegrees));
    // The caller's record takes the default offset, its gain kept and bits 11-15 cleared.
    block[0] = (block[0] & (kGainMask << kHighGainShift)) | kDefaultHueOffset;
    degrees = kDefaultOffsetDegrees;
  }
  const uint32_t hue_adjust = block[0];
  const uint32_t sat_val_adjust = block[1];

  // Saturation and value come back on the 255 scale and are rescaled to native 100. No clamping:
  // what the kernel holds is reported as it is.
  native->hue = amount(hue_adjust >> kHighGainShift, degrees);
  native->saturation =
      amount(sat_val_adjust & kGainMask, degrees) * kNativePercent / kGainAmountMax;
  native->value =
      amount(sat_val_adjust >> kHighGainShift, degrees) * kNativePercent / kGainAmountMax;
  return 0;
}
