// SPDX-License-Identifier: Apache-2.0
#include "records_view.h"

#include "display_pp/mem_zones.h"

namespace dpp::tool {

std::string glb_text(const pa_glb_native_params& n) {
  return format("hue %d, saturation %d, value %d, contrast %d, sat_thresh %d", n.hue, n.saturation,
                n.value, n.contrast, n.sat_thresh);
}

Json glb_json(const pa_glb_native_params& n) {
  return Json::object()
      .set("hue", Json::number(n.hue))
      .set("saturation", Json::number(n.saturation))
      .set("value", Json::number(n.value))
      .set("contrast", Json::number(n.contrast))
      .set("sat_thresh", Json::number(n.sat_thresh));
}

std::string mem_text(const pa_mem_native_params& n) {
  return format("hue %d, saturation %d, value %d", n.hue, n.saturation, n.value);
}

Json mem_json(const pa_mem_native_params& n) {
  return Json::object()
      .set("hue", Json::number(n.hue))
      .set("saturation", Json::number(n.saturation))
      .set("value", Json::number(n.value));
}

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
  result.member("words", std::move(words))
      .member("word_values", std::move(values))
      .member("changed", std::move(changed));
  if (text) result.lines(std::string(heading) + "\n" + words_text(names, before, after));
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
    for (const char* field : {"hue_adjust", "sat_val_adjust", "hue_zone", "sat_zone", "val_zone"}) {
      names.push_back(std::string(zone.name) + "." + field);
    }
  }
  return names;
}

}  // namespace dpp::tool
