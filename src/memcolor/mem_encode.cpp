// Native memory-colour settings into one zone block of the v2 kernel record.
#include "display_pp.h"
#include "memcolor/gain.h"
#include "memcolor/mem_scales.h"
#include "memcolor/zones.h"
#include "platform/log.h"

namespace dpp::memcolor {
namespace {

// The gain's register bits. Gains that don't fit the 16-bit register (only at one degree of
// offset) saturate: storing their low bits would flip their sign and turn more saturation into
// less.
uint32_t gain_bits(int32_t amount, uint32_t degrees) {
  return pa::low_half(pa::clamp(gain_for(amount, degrees), kGainRange));
}

int32_t rescaled(int32_t native) { return native * kGainAmountMax / pa::kNativePercent; }

constexpr char kEncoderName[] = "display_pp_pa_mem_native_to_ker_params";

// The failures and the notice are rare: each is logged out of line, so that the common path
// saves no registers for a log call.
__attribute__((noinline, cold)) int32_t invalid_params() {
  platform::log(platform::kLogError, "%s: Invalid Params", kEncoderName);
  return -1;
}

__attribute__((noinline, cold)) int32_t invalid_type(uint32_t type) {
  platform::log(platform::kLogError, "%s: Invalid type = %d", kEncoderName,
                static_cast<int32_t>(type));
  return -1;
}

__attribute__((noinline, cold)) void default_offset_notice() {
  platform::log(platform::kLogDebug, kHueOffsetNotice, kEncoderName,
                static_cast<int32_t>(kDefaultOffsetDegrees));
}

}  // namespace
}  // namespace dpp::memcolor

extern "C" {

int32_t display_pp_pa_mem_native_to_ker_params(pa_v2_ker_params* ker, pa_mem_native_params* native,
                                               uint32_t type) {
  using namespace dpp::memcolor;
  if (ker == nullptr || native == nullptr) return invalid_params();
  const Zone* zone = zone_for(type);
  if (zone == nullptr) return invalid_type(type);
  pa_mem_ker_params& block = ker->*(zone->block);

  uint32_t hue_offset = block.hue_adjust & kHueOffsetMask;
  uint32_t degrees = offset_degrees(hue_offset);
  if (degrees == 0) {
    default_offset_notice();
    hue_offset = kDefaultHueOffset;
    degrees = kDefaultOffsetDegrees;
  }

  native->hue = dpp::pa::clamp(native->hue, kMemHueRange);
  native->saturation = dpp::pa::clamp(native->saturation, kMemSaturationRange);
  native->value = dpp::pa::clamp(native->value, kMemValueRange);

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

}  // extern "C"
