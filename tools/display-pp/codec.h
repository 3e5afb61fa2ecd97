// SPDX-License-Identifier: Apache-2.0
// What encode, decode and diff share: the record sizes, the five global settings in the order
// every view lists them, the decoders as the tool calls them, and the text-or-JSON report.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_CODEC_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_CODEC_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "args.h"
#include "commands.h"
#include "conversion_notes.h"
#include "display_pp.h"
#include "input.h"
#include "output.h"
#include "private/mem_zones.h"
#include "records_view.h"

namespace dpp::tool::codec {

using mem_zones::kZones;
using mem_zones::Zone;
using mem_zones::zone_for;

// Record sizes in 32-bit words.
inline constexpr size_t kV1Words = sizeof(pa_ker_params) / sizeof(uint32_t);
inline constexpr size_t kV2Words = sizeof(pa_v2_ker_params) / sizeof(uint32_t);
inline constexpr size_t kBlockWords = sizeof(pa_mem_ker_params) / sizeof(uint32_t);

const Zone* find_zone(const std::string& name);

// The zone --zone names, or nullptr without one.
const Zone* zone_of(const Args& args);

// How records are read: --format's encoding, or a hex dump.
std::string encoding_of(const Args& args);

// ---- the round trip: the one encode-then-decode call of every command -------------------------

// A global encode through the library, and what its words read back as.
struct GlbRoundTrip {
  int32_t status = 0;                          // the encoder's answer
  pa_glb_native_params native{0, 0, 0, 0, 0};  // the settings in force after the call
  uint32_t bits = 0;                           // the change bits after the call (v1: disable)
  std::vector<uint32_t> before;
  std::vector<uint32_t> after;
  uint32_t valid = 0;  // the read-back record's valid fields (v1: all)
  pa_glb_native_params back{0, 0, 0, 0, 0};
  uint32_t written = 0;  // the fields the call wrote: v1 all, v2 those whose bit was set
};
// `native` under `bits` over `current`, into `record` (v2: updated in place; v1: a zero record).
GlbRoundTrip glb_round_trip(bool v2, pa_v2_ker_params& record, const pa_glb_native_params& native,
                            const pa_glb_native_params& current, uint32_t bits);

// A memory-colour encode of one zone's block through the library, and its read-back.
struct MemRoundTrip {
  int32_t status = 0;
  pa_mem_native_params native{0, 0, 0};  // as the encoder wrote it back
  std::vector<uint32_t> before;
  std::vector<uint32_t> after;
  pa_mem_native_params back{0, 0, 0};
  pa_mem_ker_params block{0, 0, 0, 0, 0};  // the zone's block as written
};
// `native` into the block `selector` chooses of `record`, updated in place.
MemRoundTrip mem_round_trip(pa_v2_ker_params& record, const pa_mem_native_params& native,
                            uint32_t selector);

// What a v2 record's global fields decode to, and which are valid.
pa_glb_native_params decode_v2_global(const std::vector<uint32_t>& words, uint32_t& valid);

pa_glb_native_params decode_v1(const std::vector<uint32_t>& words);

// One zone of a v2 record (or a lone block at 0), decoded on a copy: the caller's words stay.
pa_mem_native_params decode_block(const std::vector<uint32_t>& words, uint32_t index,
                                  bool& rewritten);

// All three zones of a v2 record (or only `only`): a line each into `text`, and their object.
Json zones_out(std::string& text, const std::vector<uint32_t>& words, const Zone* only,
               const char* indent = "");

// The generation, the first operand: one of the command's `operands` ("v1 v2 mem").
std::string generation_of(const Args& args, std::string& generation,
                          const char* operands = "v1 v2 mem");

// decode and diff: the generation first, then the command itself.
template <typename Command>
int with_generation(const Args& args, std::string& out, Command command,
                    const char* operands = "v1 v2 mem") {
  std::string generation;
  std::string error = generation_of(args, generation, operands);
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }
  return command(args, generation, out);
}

// One short line for each setting that reads back other than it was written back, and why: the
// truncating divisions, the v1 threshold's two scales, v2's negative saturation, the floor codes.
// `valid` the decoded record's valid fields; `encoded` the change bits of the fields written.
std::vector<std::string> glb_asymmetries(bool v2, const pa_glb_native_params& native,
                                         const pa_glb_native_params& back, uint32_t valid,
                                         uint32_t encoded);

// "the default offset 64 steps (15 degrees)": what the library uses for an offset below one
// degree, as encode and sweep say it.
std::string default_offset_phrase();

// A gain at either end of its 16 bits is saturated: it stands for more than it can hold (only
// the smallest offsets, where 256 * amount / degrees passes 16 bits, are encoded so).
bool gain_saturated(int32_t code);

// The same for a memory-colour block (`block` as encoded): which setting reads back as what, and
// why (its gain saturated, or decoding truncating toward zero).
std::vector<std::string> mem_asymmetries(const pa_mem_ker_params& block,
                                         const pa_mem_native_params& native,
                                         const pa_mem_native_params& back);

// Why a setting the encoder wrote back differs from the one asked for, in the words a sweep's
// row gives: "shifted" (on revision PA_V1_HUE_SHIFT_REVISION v1 writes a positive hue one turn
// lower), "clamped" into its range (a shifted hue too), or "as shifted" (a hue below the range,
// which such a revision takes as given: the shifted form of a positive hue). Only a hue is ever
// written below the range, so the rule holds for every setting and generation.
std::vector<ConversionNote> written_notes(int32_t asked, int32_t written);

// The same as sentences for encode's notes, the range `lo`..`hi` named.
std::vector<std::string> written_sentences(const char* name, int32_t asked, int32_t written,
                                           int32_t lo, int32_t hi);

// The generation's floor code when the saturation byte of `sat_word` holds it ("floor code
// 0xdf"), else "": it reads back like an ordinary setting (-25 in v2, -50 in v1), so only the
// code tells it apart.
std::string floor_code_note(bool v2, uint32_t sat_word);

// Only the hue-shift revision (PA_V1_HUE_SHIFT_REVISION) writes a v1 hue below the range: a
// positive one, one turn lower. The positive hue (1..179) whose shifted form the v1 `hue_word`
// holds, found by asking that revision's encoder for the words it writes (the decoded degrees
// truncate once more, so adding a turn to them is one too high), or none when no shifted hue is
// written so (180 shifted is -180, which reads as itself).
std::optional<int32_t> shifted_hue_of(uint32_t hue_word);
// The note for such a hue word, or "".
std::string shifted_hue_note(uint32_t hue_word);

}  // namespace dpp::tool::codec

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_CODEC_H_
