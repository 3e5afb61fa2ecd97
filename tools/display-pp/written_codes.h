// SPDX-License-Identifier: Apache-2.0
// The codes the library's encoders write, learnt by running them over every setting of each
// field's range: a decoded code outside them is one no encoder writes, even where it reads back
// as a setting inside the range (a v1 threshold byte of 0xdf reads as 87, but v1 writes the
// threshold on 127 steps).
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_WRITTEN_CODES_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_WRITTEN_CODES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "conversion_notes.h"
#include "display_pp.h"
#include "output.h"
#include "records_view.h"

namespace dpp::tool {

// A global field's code in its record word: the whole word where v1 writes the setting
// sign-extended over it (hue, value, contrast), else the field's own bits.
uint32_t glb_code(bool v2, const GlbField& field, uint32_t word);

// Whether a v1 (on either kind of revision) or v2 encoder writes `code` for `field`, from any
// setting of its range, the saturation floor included.
bool glb_code_written(bool v2, const GlbField& field, uint32_t code);

// Where a field's code sits, for a note: "sat_word bits 8-15", "hue_word".
std::string glb_code_place(bool v2, const GlbField& field);

// Whether the memory-colour encoder, on a block with the hue offset `block` holds, writes the
// gain `block` holds for `field`, from any setting of its range. Always true for an offset the
// encoder does not keep (below 5 it writes the default): it never wrote such a block's gains.
bool mem_gain_written(const MemField& field, const pa_mem_ker_params& block);

// The note for a decoded global setting that no encoder writes, or "": outside its range
// `min`..`max`, or a code (in the record's `words`) that no encoder writes.
std::string glb_unwritten_note(bool v2, const GlbField& field, int32_t value,
                               const std::vector<uint32_t>& words, int32_t min, int32_t max);

// The same for a decoded memory-colour setting of `block`.
std::string mem_unwritten_note(const MemField& field, int32_t value,
                               const pa_mem_ker_params& block);

// Every such note of the block at `index` of `words`, decoded as `native`, and the settings'
// names.
std::vector<std::string> block_unwritten(const std::vector<uint32_t>& words, uint32_t index,
                                         const pa_mem_native_params& native, Json& names);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_WRITTEN_CODES_H_
