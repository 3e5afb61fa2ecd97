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
  for (const GlbField& f : kGlbFields) {
    Setting setting{
        std::string("global ") + f.name, std::nullopt, std::string(), {record_word(f, v2)}};
    if (v2) setting.words.push_back(0);  // the valid bits
    if ((valid & f.valid_bit) != 0) {
      setting.value = native.*(f.field);
      if (f.bit == PA_NATIVE_SAT) setting.note = floor_code_note(v2, w[record_word(f, v2)]);
      if (!v2 && f.bit == PA_NATIVE_HUE) setting.note = shifted_hue_note(w[record_word(f, v2)]);
    }
    settings.push_back(setting);
  }
  if (!v2) return settings;
  for (const Zone& zone : kZones) {
    bool rewritten = false;
    const pa_mem_native_params mem = decode_block(w, zone.word_index, rewritten);
    const std::vector<size_t> block{zone.word_index, zone.word_index + 1};
    const std::string name = zone.name;
    for (const MemField& f : kMemFields) {
      settings.push_back({name + " " + f.name, mem.*(f.field), std::string(), block});
    }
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

// The two records, read as --format says; "" or the usage error.
Problem read_pair(const Args& args, const std::string& generation,
                  std::vector<uint32_t> (&records)[2]) {
  const std::string encoding = encoding_of(args);
  if (generation == "mem") return "diff compares v1 or v2 records";
  if (args.positional.size() != 3) return "diff takes two records: A B";
  const size_t count = generation == "v1" ? kV1Words : kV2Words;
  for (size_t i = 0; i < 2; ++i) {
    Problem problem = read_record(args.positional[i + 1], encoding, count,
                                  i == 0 ? "record A" : "record B", records[i]);
    if (!problem.empty()) return problem;
  }
  return Problem();
}

// One line of what changed: a setting (`key` "setting") or a word no changed setting accounts
// for ("word"), as the text prints it and with both sides in the JSON.
void add_change(Json& changes, const char* key, const std::string& name, Json a, Json b,
                const std::string& a_text, const std::string& b_text, std::string& text) {
  const std::string line = format("%-22s %s -> %s", name.c_str(), a_text.c_str(), b_text.c_str());
  text += line + "\n";
  changes.push(Json::object()
                   .set(key, Json::string(name))
                   .set("a", std::move(a))
                   .set("b", std::move(b))
                   .set("text", Json::string(line)));
}

// What changed, one line per setting, then each differing word that no changed setting accounts
// for (a zone's bounds, the flag bits nobody decodes, a floor code beside -50).
Json changes_of(const std::string& generation, const std::vector<uint32_t> (&records)[2],
                std::string& text) {
  const std::vector<Setting> from = settings_of(generation, records[0]);
  const std::vector<Setting> to = settings_of(generation, records[1]);
  Json changes = Json::array();
  std::vector<bool> explained(records[0].size(), false);
  for (size_t i = 0; i < from.size(); ++i) {
    if (from[i].value == to[i].value && from[i].note == to[i].note) continue;
    for (const size_t word : from[i].words) explained[word] = true;
    add_change(changes, "setting", from[i].name, setting_json(from[i]), setting_json(to[i]),
               setting_text(from[i]), setting_text(to[i]), text);
  }
  const bool v2 = generation == "v2";
  const std::vector<std::string> names = v2 ? v2_word_names() : v1_word_names();
  for (size_t i = 0; i < records[0].size(); ++i) {
    const uint32_t a = records[0][i];
    const uint32_t b = records[1][i];
    if (a == b || explained[i]) continue;
    const auto word_text = [&](uint32_t word) {
      const std::string floor =
          i == record_word(kSatField, v2) ? floor_code_note(v2, word) : std::string();
      return hex_word(word) + (floor.empty() ? "" : " (" + floor + ")");
    };
    add_change(changes, "word", names[i], Json::hex(a), Json::hex(b), word_text(a), word_text(b),
               text);
  }
  return changes;
}

// --registers: the words that differ and what each record decodes to. The JSON holds them always.
void registers_view(Result& report, const std::string& generation,
                    const std::vector<uint32_t> (&records)[2], bool shown) {
  const std::vector<std::string> names = generation == "v1" ? v1_word_names() : v2_word_names();
  std::string text = "word                       A           B\n";
  Json differing = Json::array();
  for (size_t i = 0; i < records[0].size(); ++i) {
    const uint32_t a = records[0][i];
    const uint32_t b = records[1][i];
    if (a == b) continue;
    text += format("  %-2zu %-22s %s  %s\n", i, names[i].c_str(), hex_word(a).c_str(),
                   hex_word(b).c_str());
    differing.push(Json::object()
                       .set("index", Json::number(static_cast<int64_t>(i)))
                       .set("name", Json::string(names[i]))
                       .set("a", Json::hex(a))
                       .set("b", Json::hex(b)));
  }
  Json sides[2] = {Json::null(), Json::null()};
  for (size_t side = 0; side < 2; ++side) {
    uint32_t valid = kAllValid;
    const std::vector<uint32_t>& words = records[side];
    const pa_glb_native_params native =
        generation == "v1" ? decode_v1(words) : decode_v2_global(words, valid);
    text +=
        format("%s decodes to         ", side == 0 ? "A" : "B") + glb_text(native, valid) + "\n";
    Json json = Json::object().set("native", glb_json(native, valid));
    if (generation == "v2") json.set("zones", zones_out(text, words, nullptr, "  "));
    sides[side] = std::move(json);
  }
  report.block(
      {{"differing", std::move(differing)}, {"a", std::move(sides[0])}, {"b", std::move(sides[1])}},
      shown ? text : std::string());
}

int diff(const Args& args, const std::string& generation, std::string& out) {
  std::vector<uint32_t> records[2];
  const Problem problem = read_pair(args, generation, records);
  if (!problem.empty()) return stopped_by(problem, out);
  const bool differ = records[0] != records[1];
  // As cmp and git diff --exit-code: status 1 says the records differ.
  const bool exit_code = args.exit_code || args.quiet;
  const int status = exit_code && differ ? kExitFailure : kExitOk;
  Result report("diff", args.json);
  const bool registers = args.registers;
  if (args.quiet) return status;
  std::string text;
  report.asked("generation", Json::string(generation));
  Json changes = changes_of(generation, records, text);
  report.block(
      {{"changes", std::move(changes)}},
      (registers ? std::string() : text) + (differ ? "" : "  (none: the records are the same)\n"));
  registers_view(report, generation, records, registers);
  // `result` is what the library answered (its decoders can't fail); whether the records differ
  // is a field of its own, which --exit-code turns into the status.
  report.field("differ", "differ", Json::boolean(differ), differ ? "yes" : "no");
  out = report.render(0);
  return status;
}

}  // namespace

int run_diff(const Args& args, std::string& out) {
  return with_generation(args, out, diff, args.command->operands);
}

}  // namespace dpp::tool
