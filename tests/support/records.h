// SPDX-License-Identifier: Apache-2.0
// Comparison and printing of the library's records, so tests can compare them whole.
// They live in the global namespace beside the records, where gtest finds them.
#ifndef DISPLAY_PP_TESTS_SUPPORT_RECORDS_H_
#define DISPLAY_PP_TESTS_SUPPORT_RECORDS_H_

#include <cstring>
#include <ostream>

#include "display_pp.h"

inline bool operator==(const pa_glb_native_params& a, const pa_glb_native_params& b) {
  return a.hue == b.hue && a.saturation == b.saturation && a.value == b.value &&
         a.contrast == b.contrast && a.sat_thresh == b.sat_thresh;
}
inline void PrintTo(const pa_glb_native_params& n, std::ostream* out) {
  *out << "{hue " << n.hue << ", sat " << n.saturation << ", val " << n.value << ", cont "
       << n.contrast << ", thresh " << n.sat_thresh << "}";
}

inline bool operator==(const pa_ker_params& a, const pa_ker_params& b) {
  return a.hue_word == b.hue_word && a.sat_word == b.sat_word && a.val_word == b.val_word &&
         a.cont_word == b.cont_word;
}
inline void PrintTo(const pa_ker_params& k, std::ostream* out) {
  *out << std::hex << "{hue 0x" << static_cast<uint32_t>(k.hue_word) << ", sat 0x" << k.sat_word
       << ", val 0x" << static_cast<uint32_t>(k.val_word) << ", cont 0x"
       << static_cast<uint32_t>(k.cont_word) << "}" << std::dec;
}

inline bool operator==(const pa_mem_native_params& a, const pa_mem_native_params& b) {
  return a.hue == b.hue && a.saturation == b.saturation && a.value == b.value;
}
inline void PrintTo(const pa_mem_native_params& n, std::ostream* out) {
  *out << "{hue " << n.hue << ", sat " << n.saturation << ", val " << n.value << "}";
}

inline bool operator==(const pa_mem_ker_params& a, const pa_mem_ker_params& b) {
  return std::memcmp(&a, &b, sizeof(a)) == 0;
}
inline void PrintTo(const pa_mem_ker_params& m, std::ostream* out) {
  *out << std::hex << "{0x" << m.hue_adjust << ", 0x" << m.sat_val_adjust << ", 0x" << m.hue_zone
       << ", 0x" << m.sat_zone << ", 0x" << m.val_zone << "}" << std::dec;
}

inline bool operator==(const pa_v2_ker_params& a, const pa_v2_ker_params& b) {
  return std::memcmp(&a, &b, sizeof(a)) == 0;
}
inline void PrintTo(const pa_v2_ker_params& k, std::ostream* out) {
  const uint32_t* words = reinterpret_cast<const uint32_t*>(&k);
  *out << std::hex << "{";
  for (size_t i = 0; i < sizeof(k) / sizeof(uint32_t); ++i) *out << (i ? " " : "") << words[i];
  *out << "}" << std::dec;
}

// What the decoders make of a record: v1 writes every field (into a record of -7s here), v2 only
// the valid ones (into `into`).
inline pa_glb_native_params decoded_v1(const pa_ker_params& ker) {
  pa_glb_native_params out{-7, -7, -7, -7, -7};
  return display_pp_pa_glb_ker_to_native_params(&ker, &out) == 0 ? out : pa_glb_native_params{};
}
inline pa_glb_native_params decoded_v2(const pa_v2_ker_params& ker, pa_glb_native_params into) {
  return display_pp_pa_v2_glb_ker_to_native_params(&ker, &into) == 0 ? into
                                                                     : pa_glb_native_params{};
}

// A round trip through a kernel encoding may truncate: the value comes back unchanged or at
// most one step nearer zero, never further and never past zero.
inline bool within_one_step_toward_zero(int32_t original, int32_t decoded) {
  const int32_t sign = (original > 0) - (original < 0);
  return decoded == original || decoded == original - sign;
}

#endif  // DISPLAY_PP_TESTS_SUPPORT_RECORDS_H_
