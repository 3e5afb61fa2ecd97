// SPDX-License-Identifier: Apache-2.0
// Showing the library's records as text and JSON.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_RECORDS_VIEW_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_RECORDS_VIEW_H_

#include <cstdint>
#include <string>
#include <vector>

#include "display_pp.h"
#include "output.h"

namespace dpp::tool {

std::string glb_text(const pa_glb_native_params& n);
Json glb_json(const pa_glb_native_params& n);
std::string mem_text(const pa_mem_native_params& n);
Json mem_json(const pa_mem_native_params& n);

// One line per word, "index name 0x........", with "(was 0x........)" where it changed; the
// first line is numbered `first`.
std::string words_text(const std::vector<std::string>& names, const std::vector<uint32_t>& before,
                       const std::vector<uint32_t>& after, size_t first = 0);
// A record's words under its heading in the text ("pa_v2_ker_params", then a line per word) and
// as words, word_values and changed in the JSON.
// `text` false: the JSON members only.
void record_words(Result& result, const char* heading, const std::vector<std::string>& names,
                  const std::vector<uint32_t>& before, const std::vector<uint32_t>& after,
                  bool text = true);
// The words as one line of hex, as another command reads them back.
std::string words_line(const std::vector<uint32_t>& words);

// Word names of each record, in order.
std::vector<std::string> v1_word_names();
std::vector<std::string> v2_word_names();

template <typename Record>
std::vector<uint32_t> words_of(const Record& record) {
  const uint32_t* words = reinterpret_cast<const uint32_t*>(&record);
  return std::vector<uint32_t>(words, words + sizeof(Record) / sizeof(uint32_t));
}

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_RECORDS_VIEW_H_
