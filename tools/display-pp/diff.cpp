// SPDX-License-Identifier: Apache-2.0
// display-pp diff: the words two records differ in, and what each decodes to.
#include <cstring>
#include <optional>
#include <sstream>

#include "codec.h"
#include "commands.h"
#include "input.h"
#include "records_view.h"

namespace dpp::tool {
namespace {

using namespace codec;

// One setting of a record as a diff shows it: its value (absent when its valid bit is clear),
// what only the code tells (a floor code, a shifted hue, the default hue offset), and the words
// it is read from, so that a word that differs with no setting changed is listed on its own.
struct Setting {
  std::string name;  // "global saturation", "skin hue offset"
  std::optional<int32_t> value;
  std::string note;
  std::vector<size_t> words;
};

std::vector<Setting> settings_of(const std::string& generation, const std::vector<uint32_t>& w) {
  const bool v2 = generation == "v2";
  std::vector<Setting> settings;
  uint32_t valid = kAllValid;
  const pa_glb_native_params native = v2 ? decode_v2_global(w, valid) : decode_v1(w);
  // Where each global field is read from: v1's four words, or v2's after the flags word.
  const size_t base = v2 ? 1 : 0;
  const size_t word_of[] = {base, base + 1, base + 2, base + 3,
                            base + 1};  // hue sat val cont thresh
  size_t i = 0;
  for (const GlbField& f : kGlbFields) {
    Setting setting{std::string("global ") + f.name, std::nullopt, std::string(), {word_of[i++]}};
    if (v2) setting.words.push_back(0);  // the valid bits
    if ((valid & f.valid_bit) != 0) {
      setting.value = native.*(f.field);
      if (f.bit == PA_NATIVE_SAT) setting.note = floor_code_note(v2, w[base + 1]);
      if (!v2 && f.bit == PA_NATIVE_HUE) setting.note = shifted_hue_note(*setting.value);
    }
    settings.push_back(setting);
  }
  if (!v2) return settings;
  for (const Zone& zone : kZones) {
    bool rewritten = false;
    const pa_mem_native_params mem = decode_block(w, zone.word_index, rewritten);
    const std::vector<size_t> block{zone.word_index, zone.word_index + 1};
    const std::string name = zone.name;
    settings.push_back({name + " hue", mem.hue, std::string(), block});
    settings.push_back({name + " saturation", mem.saturation, std::string(), block});
    settings.push_back({name + " value", mem.value, std::string(), block});
    const auto offset = static_cast<int32_t>(PA_MEM_OFFSET_DEGREES(
        rewritten ? PA_MEM_DEFAULT_HUE_OFFSET : w[zone.word_index] & PA_MEM_HUE_OFFSET_MASK));
    settings.push_back({name + " hue offset", offset,
                        rewritten ? "below one degree: the default" : std::string(), block});
  }
  return settings;
}

std::string setting_text(const Setting& setting) {
  if (!setting.value) return "(not valid)";
  std::string text = std::to_string(*setting.value);
  if (!setting.note.empty()) text += " (" + setting.note + ")";
  return text;
}

Json setting_json(const Setting& setting) {
  return setting.value ? Json::number(*setting.value) : Json::null();
}

int diff(const Args& args, const std::string& generation, std::string& out) {
  std::string encoding;
  std::string error = encoding_of(args, encoding);
  if (error.empty() && generation == "mem") error = "diff compares v1 or v2 records";
  if (error.empty() && args.positional.size() != 3) error = "diff takes two records: A B";
  if (error.empty() && args.positional[1] == "-" && args.positional[2] == "-") {
    error = "only one of A and B can be standard input";
  }
  const size_t count = generation == "v1" ? kV1Words : kV2Words;
  std::vector<uint32_t> a;
  std::vector<uint32_t> b;
  if (error.empty()) error = read_record(args.positional[1], encoding, count, "record A", a);
  if (error.empty()) error = read_record(args.positional[2], encoding, count, "record B", b);
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }
  Result report("diff", args.flags.count("json") != 0);
  const bool registers = args.flags.count("registers") != 0;
  if (report.json() && args.flags.count("quiet")) {
    note("--json has no effect with --quiet: nothing is printed");
  } else if (report.json() && registers) {
    note("--registers has no effect with --json: the JSON holds the words and the settings");
  }
  const std::vector<std::string> names = generation == "v1" ? v1_word_names() : v2_word_names();
  Json differing = Json::array();
  if (registers) report.lines("word                       A           B\n");
  for (size_t i = 0; i < count; ++i) {
    if (a[i] == b[i]) continue;
    if (registers) {
      report.lines(format("  %-2zu %-22s %s  %s\n", i, names[i].c_str(), hex_word(a[i]).c_str(),
                          hex_word(b[i]).c_str()));
    }
    differing.push(Json::object()
                       .set("index", Json::number(static_cast<int64_t>(i)))
                       .set("name", Json::string(names[i]))
                       .set("a", Json::hex(a[i]))
                       .set("b", Json::hex(b[i])));
  }

  // What changed, one line per setting, then each differing word that no changed setting
  // accounts for (a zone's bounds, the flag bits nobody decodes, a floor code beside -50).
  const std::vector<Setting> from = settings_of(generation, a);
  const std::vector<Setting> to = settings_of(generation, b);
  Json changes = Json::array();
  std::vector<bool> explained(count, false);
  for (size_t i = 0; i < from.size(); ++i) {
    if (from[i].value == to[i].value && from[i].note == to[i].note) continue;
    for (const size_t word : from[i].words) explained[word] = true;
    const std::string line = format("%-22s %s -> %s", from[i].name.c_str(),
                                    setting_text(from[i]).c_str(), setting_text(to[i]).c_str());
    if (!registers) report.lines(line + "\n");
    changes.push(Json::object()
                     .set("setting", Json::string(from[i].name))
                     .set("a", setting_json(from[i]))
                     .set("b", setting_json(to[i]))
                     .set("text", Json::string(line)));
  }
  const size_t sat_word = generation == "v1" ? 1 : 2;
  const bool v2 = generation == "v2";
  for (size_t i = 0; i < count; ++i) {
    if (a[i] == b[i] || explained[i]) continue;
    const auto word_text = [&](uint32_t word) {
      const std::string floor = i == sat_word ? floor_code_note(v2, word) : std::string();
      return hex_word(word) + (floor.empty() ? "" : " (" + floor + ")");
    };
    const std::string line = format("%-22s %s -> %s", names[i].c_str(), word_text(a[i]).c_str(),
                                    word_text(b[i]).c_str());
    if (!registers) report.lines(line + "\n");
    changes.push(Json::object()
                     .set("word", Json::string(names[i]))
                     .set("a", Json::hex(a[i]))
                     .set("b", Json::hex(b[i]))
                     .set("text", Json::string(line)));
  }
  if (a == b) report.lines("  (none: the records are the same)\n");
  report.member("generation", Json::string(generation))
      .member("changes", std::move(changes))
      .member("differing", std::move(differing));
  // As cmp and git diff --exit-code: status 1 says the records differ.
  const bool exit_code = args.flags.count("exit-code") != 0 || args.flags.count("quiet") != 0;
  if (args.flags.count("quiet")) {
    out.clear();
    return a == b ? kExitOk : kExitFailure;
  }
  for (const auto& [label, words] : {std::pair{"a", &a}, std::pair{"b", &b}}) {
    uint32_t valid = kAllValid;
    const pa_glb_native_params native =
        generation == "v1" ? decode_v1(*words) : decode_v2_global(*words, valid);
    std::string text = format("%s decodes to         ", label[0] == 'a' ? "A" : "B") +
                       glb_valid_text(native, valid) + "\n";
    Json side = Json::object().set("native", glb_valid_json(native, valid));
    if (generation == "v2") side.set("zones", zones_out(text, *words, nullptr, "  "));
    if (registers) report.lines(text);
    report.member(label, std::move(side));
  }
  // `result` is what the library answered (its decoders can't fail); whether the records differ
  // is a field of its own, which --exit-code turns into the status.
  report.lines(format("differ              %s\n", a != b ? "yes" : "no"));
  report.member("differ", Json::boolean(a != b));
  out = report.render(0);
  return exit_code && a != b ? kExitFailure : kExitOk;
}

}  // namespace

int run_diff(const Args& args, std::string& out) {
  return with_generation(args, out, diff, find_command("diff")->operands);
}

}  // namespace dpp::tool
