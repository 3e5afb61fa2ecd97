// SPDX-License-Identifier: Apache-2.0
#include "records_view.h"

#include "private/mem_zones.h"

namespace dpp::tool {

// Saturation and sat_thresh share PA_V2_SAT_VALID, so clearing that one bit leaves both without a
// value. A setting without one keeps its place in the list, so the order still follows kGlbFields.
NamedValues glb_values(const pa_glb_native_params& n, uint32_t valid) {
  NamedValues values;
  for (const GlbField& f : kGlbFields) {
    values.emplace_back(
        f.name, (valid & f.valid_bit) != 0 ? std::optional<int32_t>(n.*(f.field)) : std::nullopt);
  }
  return values;
}

NamedValues mem_values(const pa_mem_native_params& n) {
  NamedValues values;
  for (const MemField& f : kMemFields) values.emplace_back(f.name, n.*(f.field));
  return values;
}

std::string values_text(const NamedValues& values, bool valid_only) {
  std::string text;
  for (const auto& [name, value] : values) {
    if (!value && valid_only) continue;
    // The separator depends on the text so far, not on the position, so skipping the first
    // settings leaves no leading comma.
    text += (text.empty() ? "" : ", ") + std::string(name) +
            (value ? " " + std::to_string(*value) : " (not valid)");
  }
  return text;
}

// A setting without a value gets no key at all, where values_text by default writes "(not valid)".
Json values_json(const NamedValues& values) {
  Json object = Json::object();
  for (const auto& [name, value] : values) {
    if (value) object.set(name, Json::number(*value));
  }
  return object;
}

// `names` and `before` need at least as many entries as `after`, whose size alone bounds the loop.
// `first` shifts only the printed number, not the indexing.
std::string words_text(const std::vector<std::string>& names, const std::vector<uint32_t>& before,
                       const std::vector<uint32_t>& after, size_t first) {
  std::string out;
  for (size_t i = 0; i < after.size(); ++i) {
    out += format("  %-2zu %-22s %s", first + i, names[i].c_str(), hex_word(after[i]).c_str());
    if (after[i] != before[i]) out += "  (was " + hex_word(before[i]) + ")";
    out += "\n";
  }
  return out;
}

void record_words(Result& result, const char* heading, const std::vector<std::string>& names,
                  const std::vector<uint32_t>& before, const std::vector<uint32_t>& after,
                  bool text) {
  Json words = Json::array();
  Json values = Json::array();
  Json changed = Json::array();
  for (size_t i = 0; i < after.size(); ++i) {
    words.push(Json::hex(after[i]));
    values.push(Json::number(after[i]));
    if (after[i] != before[i]) changed.push(Json::number(static_cast<int64_t>(i)));
  }
  result.block(
      {{"words", std::move(words)},
       {"word_values", std::move(values)},
       {"changed", std::move(changed)}},
      text ? std::string(heading) + "\n" + words_text(names, before, after) : std::string());
}

std::string words_line(const std::vector<uint32_t>& words) {
  std::string line;
  for (size_t i = 0; i < words.size(); ++i) line += (i ? " " : "") + hex_word(words[i]);
  return line + "\n";
}

std::vector<std::string> v1_word_names() {
  return {"hue_word", "sat_word", "val_word", "cont_word"};
}

std::vector<std::string> v2_word_names() {
  std::vector<std::string> names = {"flags", "hue_word", "sat_word", "val_word", "cont_word"};
  for (const mem_zones::Zone& zone : mem_zones::kZones) {
    for (const char* field : kBlockWordNames) {
      names.push_back(std::string(zone.name) + "." + field);
    }
  }
  return names;
}

}  // namespace dpp::tool
