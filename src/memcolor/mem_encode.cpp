// Native memory-colour settings into one zone block of the v2 kernel record.
#include "display_pp.h"
#include "memcolor/mem_scales.h"
#include "platform/log.h"

namespace dpp::memcolor {
namespace {

struct Zone {
  uint32_t selector;
  pa_mem_ker_params pa_v2_ker_params::*block;
  uint32_t default_hue_zone;  // two 16-bit halves in hue steps, each zone 90 degrees wide
};

// Tested in this order: the first selector bit found wins.
constexpr Zone kZones[] = {
    {PA_NATIVE_MEM_SKIN, &pa_v2_ker_params::skin, 0x00C00540u},        // 315..45 degrees
    {PA_NATIVE_MEM_SKY, &pa_v2_ker_params::sky, 0x04C00340u},          // 195..285 degrees
    {PA_NATIVE_MEM_FOLIAGE, &pa_v2_ker_params::foliage, 0x02C00140u},  // 75..165 degrees
};

// Round to nearest, halves away from zero, without libm. q - trunc(q) is exact in float.
int32_t round_half_away(float q) {
  int32_t whole = static_cast<int32_t>(q);
  const float fraction = q - static_cast<float>(whole);
  if (fraction >= 0.5f) ++whole;
  if (fraction <= -0.5f) --whole;
  return whole;
}

// Gain = 256 * amount / degrees, formed in single precision and rounded to nearest. Gains that
// don't fit the 16-bit register (only at one degree of offset) saturate: storing their low
// bits would flip their sign and turn more saturation into less.
uint32_t gain_bits(int32_t amount, uint32_t degrees) {
  const float quotient = static_cast<float>(amount) / static_cast<float>(degrees);
  return pa::low_half(pa::clamp(round_half_away(quotient * kGainOne), kGainRange));
}

int32_t rescaled(int32_t native) { return native * kGainAmountMax / kNativePercent; }

}  // namespace
}  // namespace dpp::memcolor

extern "C" int32_t display_pp_pa_mem_native_to_ker_params(pa_v2_ker_params* ker,
                                                          pa_mem_native_params* native,
                                                          uint32_t type) {
  using namespace dpp::memcolor;
  if (ker == nullptr || native == nullptr) {
    dpp::platform::log(dpp::platform::kLogError, "%s: Invalid Params", __func__);
    return -1;
  }
  const Zone* zone = nullptr;
  for (const Zone& candidate : kZones) {
    if ((type & candidate.selector) != 0) {
      zone = &candidate;
      break;
    }
  }
  if (zone == nullptr) {
    dpp::platform::log(dpp::platform::kLogError, "%s: Invalid type = %d", __func__,
                       static_cast<int32_t>(type));
    return -1;
  }
  pa_mem_ker_params& block = ker->*(zone->block);

  uint32_t hue_offset = block.hue_adjust & kHueOffsetMask;
  uint32_t degrees = offset_degrees(hue_offset);
  if (degrees == 0) {
    dpp::platform::log(dpp::platform::kLogDebug, kHueOffsetNotice, __func__,
                       static_cast<int32_t>(kDefaultOffsetDegrees));
    hue_offset = kDefaultHueOffset;
    degrees = kDefaultOffsetDegrees;
  }

  native->hue = dpp::pa::clamp(native->hue, kHueRange);
  native->saturation = dpp::pa::clamp(native->saturation, kSaturationRange);
  native->value = dpp::pa::clamp(native->value, kValueRange);

  const uint32_t hue_gain = gain_bits(native->hue, degrees);
  const uint32_t sat_gain = gain_bits(rescaled(native->saturation), degrees);
  const uint32_t val_gain = gain_bits(rescaled(native->value), degrees);

  block.hue_adjust = (hue_gain << kHighGainShift) | hue_offset;
  block.sat_val_adjust = (val_gain << kHighGainShift) | sat_gain;
  if (block.hue_zone == 0) block.hue_zone = zone->default_hue_zone;
  if (block.sat_zone == 0) block.sat_zone = kDefaultSatValZone;
  if (block.val_zone == 0) block.val_zone = kDefaultSatValZone;
  return 0;
}
