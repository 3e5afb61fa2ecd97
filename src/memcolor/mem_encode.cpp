// SPDX-License-Identifier: Apache-2.0
// Native memory-colour settings into one zone block of the v2 kernel record.
#include "display_pp.h"
#include "memcolor/gain.h"
#include "memcolor/mem_scales.h"
#include "pa/scale_tables.h"
#include "platform/log.h"
#include "private/mem_zones.h"

namespace dpp::memcolor {
namespace {

using mem_zones::Zone;
using mem_zones::zone_for;

// |setting| of a clamped setting (at most 100): negating it can't overflow.
constexpr uint32_t magnitude_of(int32_t setting) {
  return static_cast<uint32_t>(setting < 0 ? -setting : setting);
}

// Saturation and value are rescaled (memcolor/mem_scales.h) before forming their gains. On the
// magnitude, since truncation toward zero is symmetric; looked up, as the global scales are.
inline constexpr pa::Range kRescaledDomain =
    pa::spanning(pa::Range{0, largest_magnitude(kMemSaturationRange)},
                 pa::Range{0, largest_magnitude(kMemValueRange)});
constexpr auto kRescaledOf =
    pa::make_scale_table<uint8_t, kRescaledDomain.min, kRescaledDomain.max>(rescaled_magnitude);
static_assert(rescaled_magnitude(pa::kNativePercent) == kRescaledPercent &&
                  rescaled_magnitude(1) == 2,
              "native 100 rescaled to the gains' scale, truncating");
constexpr uint32_t rescaled(uint32_t magnitude) {
  return static_cast<uint32_t>(kRescaledOf(static_cast<int32_t>(magnitude)));
}

// The smallest offsets (one degree, with the header's ranges: offsets of 5 to 8 steps) are the
// only ones whose gains can leave 16 bits, and they are rare, so they have an encoding of their
// own, reached out of line: the common path then carries no saturation. kMaxSaturatingDegrees
// (memcolor/gain.h) is worked out from the gains' domain, so a wider range moves the dispatch.
enum class Offset { kFitting, kSaturating };

// The register bits of a gain: gain_magnitude() of the amount's magnitude with the setting's
// sign put back, as gain_for() forms it. Where the offset is small enough for a gain to go past
// 16 bits (up to kMaxGainAmount * 256 at one degree), it saturates, as storing its low bits
// would flip its sign and turn more saturation into less.
template <Offset kOffset>
uint32_t gain_bits(bool negative, uint32_t magnitude, GainDivisor divisor) {
  auto gain = static_cast<int32_t>(gain_magnitude(magnitude, divisor));
  if constexpr (kOffset == Offset::kSaturating) {
    gain = pa::clamp(gain, pa::Range{0, negative ? -kGainRange.min : kGainRange.max});
  }
  return pa::low_half(negative ? -gain : gain);
}

constexpr char kEncoderName[] = "display_pp_pa_mem_native_to_ker_params";

// The failures and the notice are rare. An unknown zone and the notice are logged out of line,
// so that the common path saves no registers for a log call; a missing record is tested first,
// before anything is loaded, and clang emits the same common path with it inline.
int32_t invalid_params() {
  platform::log(platform::kLogError, "%s: Invalid Params", kEncoderName);
  return -1;
}

__attribute__((noinline, cold)) int32_t invalid_type(uint32_t type) {
  platform::log(platform::kLogError, "%s: Invalid type = %d", kEncoderName,
                static_cast<int32_t>(type));
  return -1;
}

// Clamps the settings, writes them back and encodes them into the block at this hue offset.
template <Offset kOffset>
inline void encode(pa_mem_ker_params& block, pa_mem_native_params& native, const Zone& zone,
                   uint32_t hue_offset, uint32_t degrees) {
  native.hue = pa::clamp(native.hue, kMemHueRange);
  native.saturation = pa::clamp(native.saturation, kMemSaturationRange);
  native.value = pa::clamp(native.value, kMemValueRange);

  const GainDivisor divisor = gain_divisor(degrees);
  const uint32_t hue_gain = gain_bits<kOffset>(native.hue < 0, magnitude_of(native.hue), divisor);
  const uint32_t sat_gain =
      gain_bits<kOffset>(native.saturation < 0, rescaled(magnitude_of(native.saturation)), divisor);
  const uint32_t val_gain =
      gain_bits<kOffset>(native.value < 0, rescaled(magnitude_of(native.value)), divisor);

  block.hue_adjust = (hue_gain << kHighGainShift) | hue_offset;
  block.sat_val_adjust = (val_gain << kHighGainShift) | sat_gain;
  if (block.hue_zone == 0) block.hue_zone = zone.default_hue_zone;
  if (block.sat_zone == 0) block.sat_zone = kDefaultSatValZone;
  if (block.val_zone == 0) block.val_zone = kDefaultSatValZone;
}

// A hue offset below one degree: the notice, then the encoding at the default offset. Out of
// line and reached as a tail call, so that the common path saves no registers for the log call.
__attribute__((noinline, cold)) int32_t encode_at_default_offset(pa_mem_ker_params& block,
                                                                 pa_mem_native_params& native,
                                                                 const Zone& zone) {
  platform::log(platform::kLogDebug, kHueOffsetNotice, kEncoderName,
                static_cast<int32_t>(kDefaultOffsetDegrees));
  encode<Offset::kFitting>(block, native, zone, kDefaultHueOffset, kDefaultOffsetDegrees);
  return 0;
}

// The offsets whose gains can exceed 16 bits and saturate: out of line, so that the common path
// carries no saturation.
__attribute__((noinline, cold)) int32_t encode_saturating(pa_mem_ker_params& block,
                                                          pa_mem_native_params& native,
                                                          const Zone& zone, uint32_t hue_offset,
                                                          uint32_t degrees) {
  encode<Offset::kSaturating>(block, native, zone, hue_offset, degrees);
  return 0;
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

  const uint32_t hue_offset = block.hue_adjust & kHueOffsetMask;
  const uint32_t degrees = offset_degrees(hue_offset);
  if (degrees == 0) return encode_at_default_offset(block, *native, *zone);
  if (degrees <= kMaxSaturatingDegrees) {
    return encode_saturating(block, *native, *zone, hue_offset, degrees);
  }
  encode<Offset::kFitting>(block, *native, *zone, hue_offset, degrees);
  return 0;
}

}  // extern "C"
