// display-pp encode v1|v2|mem and display-pp decode v1|v2|mem.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "commands.h"
#include "device.h"
#include "display_pp.h"
#include "memcolor/zones.h"
#include "output.h"
#include "records_view.h"

namespace dpp::tool {
namespace {

using memcolor::Zone;

const Zone* find_zone(const std::string& name) {
  for (const Zone& zone : memcolor::kZones) {
    if (name == zone.name) return &zone;
  }
  return nullptr;
}

// Reads a hex dump: "-" for standard input, else a file.
std::string read_dump(const std::string& source, std::vector<uint32_t>& words) {
  std::string text;
  if (source == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(source);
    if (!in) return "cannot read " + source;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return parse_words(text, words);
}

std::string expect_count(const std::vector<uint32_t>& words, size_t count, const char* what) {
  if (words.size() == count) return std::string();
  return format("%s takes %zu words, got %zu", what, count, words.size());
}

// A record to update in place: --record FILE|- as a hex dump, or zeros.
template <typename Record>
std::string initial_record(const Args& args, Record& record, const char* what) {
  std::memset(&record, 0, sizeof(record));
  if (!args.values.count("record")) return std::string();
  std::vector<uint32_t> words;
  std::string error = read_dump(args.values.at("record"), words);
  if (error.empty()) error = expect_count(words, sizeof(Record) / sizeof(uint32_t), what);
  if (error.empty()) std::memcpy(&record, words.data(), sizeof(record));
  return error;
}

// --hue and friends into a native record, and the change bits they imply.
std::string read_glb_settings(const Args& args, pa_glb_native_params& native, uint32_t& bits) {
  struct Field {
    const char* option;
    int32_t pa_glb_native_params::*field;
    uint32_t bit;
  };
  const Field fields[] = {{"hue", &pa_glb_native_params::hue, PA_NATIVE_HUE},
                          {"sat", &pa_glb_native_params::saturation, PA_NATIVE_SAT},
                          {"val", &pa_glb_native_params::value, PA_NATIVE_VAL},
                          {"cont", &pa_glb_native_params::contrast, PA_NATIVE_CONT},
                          {"thresh", &pa_glb_native_params::sat_thresh, PA_NATIVE_SAT_THRESH}};
  native = pa_glb_native_params{0, 0, 0, 0, 0};
  bits = 0;
  for (const Field& f : fields) {
    if (!args.values.count(f.option)) continue;
    const std::optional<int32_t> value = parse_int(args.values.at(f.option));
    if (!value) return std::string("--") + f.option + " needs a whole number";
    native.*(f.field) = *value;
    bits |= f.bit;
  }
  if (args.flags.count("floor")) bits |= PA_NATIVE_SAT_FLOOR;
  if (args.flags.count("disable")) bits |= PA_NATIVE_DISABLE;
  if (args.values.count("bits")) {
    const std::optional<uint32_t> outright = parse_word(args.values.at("bits"));
    if (!outright) return "--bits needs a hex word";
    bits = *outright;
  }
  return std::string();
}

// --current H,S,V,C,T: the settings in force (zeros by default).
std::string read_current(const Args& args, pa_glb_native_params& current) {
  current = pa_glb_native_params{0, 0, 0, 0, 0};
  if (!args.values.count("current")) return std::string();
  std::stringstream list(args.values.at("current"));
  std::vector<int32_t> values;
  for (std::string item; std::getline(list, item, ',');) {
    const std::optional<int32_t> value = parse_int(item);
    if (!value) return "--current needs five whole numbers: hue,sat,val,cont,thresh";
    values.push_back(*value);
  }
  if (values.size() != 5) return "--current needs five whole numbers: hue,sat,val,cont,thresh";
  current = pa_glb_native_params{values[0], values[1], values[2], values[3], values[4]};
  return std::string();
}

// What a conversion printed, in either form.
struct Report {
  explicit Report(bool as_json) : json(as_json) {}
  bool json;
  Json object = Json::object();
  std::string text;
};

int finish(Report& report, int32_t result, std::string& out) {
  if (report.json) {
    report.object.set("result", Json::number(result));
    out = report.object.dump() + "\n";
  } else {
    out = report.text + format("result              %d%s\n", result,
                               result == 0 ? "" : " (the library reported a failure)");
  }
  return result == 0 ? kExitOk : kExitFailure;
}

int encode_glb(const Args& args, bool v2, std::string& out) {
  pa_glb_native_params native;
  pa_glb_native_params current;
  uint32_t bits = 0;
  std::string error = read_glb_settings(args, native, bits);
  if (error.empty()) error = read_current(args, current);
  pa_v2_ker_params v2_record;
  if (error.empty() && v2) error = initial_record(args, v2_record, "a v2 record");
  if (error.empty() && !v2 && args.values.count("record"))
    error = "v1 rewrites every word: no --record";
  if (error.empty()) error = apply_device(args);
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }

  Report report(args.flags.count("json") != 0);
  const pa_glb_native_params requested = native;
  const uint32_t bits_in = bits;
  int32_t result;
  std::vector<uint32_t> before;
  std::vector<uint32_t> after;
  if (v2) {
    before = words_of(v2_record);
    result = display_pp_pa_v2_glb_native_to_ker_params(&v2_record, &native, &current, bits);
    after = words_of(v2_record);
  } else {
    pa_ker_params v1_record{};
    before = words_of(v1_record);
    result = display_pp_pa_glb_native_to_ker_params(&v1_record, &native, &current, &bits);
    after = words_of(v1_record);
  }
  const std::vector<std::string> names = v2 ? v2_word_names() : v1_word_names();
  if (report.json) {
    report.object.set("command", Json::string("encode"))
        .set("generation", Json::string(v2 ? "v2" : "v1"))
        .set("change_bits", Json::hex(bits_in));
    if (!v2) report.object.set("change_bits_after", Json::hex(bits));
    report.object.set("requested", glb_json(requested))
        .set("current", glb_json(current))
        .set("native", glb_json(native));
    words_json(report.object, before, after);
  } else {
    report.text += "change bits         " + hex_word(bits_in);
    if (!v2 && bits != bits_in) report.text += " -> " + hex_word(bits) + " (disable)";
    report.text += "\nrequested           " + glb_text(requested) + "\n";
    report.text += "in force            " + glb_text(current) + "\n";
    report.text += "native now          " + glb_text(native) + "\n";
    report.text += v2 ? "pa_v2_ker_params\n" : "pa_ker_params\n";
    report.text += words_text(names, before, after);
  }
  return finish(report, result, out);
}

int encode_mem(const Args& args, std::string& out) {
  pa_mem_native_params native{0, 0, 0};
  std::string error;
  struct Field {
    const char* option;
    int32_t pa_mem_native_params::*field;
  };
  const Field fields[] = {{"hue", &pa_mem_native_params::hue},
                          {"sat", &pa_mem_native_params::saturation},
                          {"val", &pa_mem_native_params::value}};
  for (const Field& f : fields) {
    if (!error.empty() || !args.values.count(f.option)) continue;
    const std::optional<int32_t> value = parse_int(args.values.at(f.option));
    if (!value) error = std::string("--") + f.option + " needs a whole number";
    if (value) native.*(f.field) = *value;
  }
  for (const char* option : {"cont", "thresh"}) {
    if (error.empty() && args.values.count(option)) {
      error = std::string("--") + option + " is not a memory-colour setting";
    }
  }
  uint32_t type = 0;
  if (error.empty()) {
    if (args.values.count("bits")) {
      const std::optional<uint32_t> outright = parse_word(args.values.at("bits"));
      if (!outright) error = "--bits needs a hex word";
      if (outright) type = *outright;
    } else if (!args.values.count("zone")) {
      error = "encode mem needs --zone skin|sky|foliage (or --bits)";
    } else if (const Zone* zone = find_zone(args.values.at("zone"))) {
      type = zone->selector;
    } else {
      error = "unknown zone " + args.values.at("zone") + ": skin, sky or foliage";
    }
  }
  pa_v2_ker_params record;
  if (error.empty()) error = initial_record(args, record, "a v2 record");
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }

  Report report(args.flags.count("json") != 0);
  const pa_mem_native_params requested = native;
  const std::vector<uint32_t> before = words_of(record);
  const int32_t result = display_pp_pa_mem_native_to_ker_params(&record, &native, type);
  const std::vector<uint32_t> after = words_of(record);
  if (report.json) {
    report.object.set("command", Json::string("encode"))
        .set("generation", Json::string("mem"))
        .set("type", Json::hex(type))
        .set("requested", mem_json(requested))
        .set("native", mem_json(native));
    words_json(report.object, before, after);
  } else {
    report.text += "zone selector       " + hex_word(type) + "\n";
    report.text += "requested           " + mem_text(requested) + "\n";
    report.text += "native now          " + mem_text(native) + "\n";
    report.text += "pa_v2_ker_params\n" + words_text(v2_word_names(), before, after);
  }
  return finish(report, result, out);
}

std::string read_words(const Args& args, std::vector<uint32_t>& words) {
  if (args.values.count("file")) {
    if (args.positional.size() > 2) return "give the words or --file, not both";
    return read_dump(args.values.at("file"), words);
  }
  if (args.positional.size() == 3 && args.positional[2] == "-") return read_dump("-", words);
  for (size_t i = 2; i < args.positional.size(); ++i) {
    const std::optional<uint32_t> word = parse_word(args.positional[i]);
    if (!word) return "not a 32-bit hex word: " + args.positional[i];
    words.push_back(*word);
  }
  return std::string();
}

int decode(const Args& args, const std::string& generation, std::string& out) {
  std::vector<uint32_t> words;
  std::string error = read_words(args, words);
  const Zone* zone = nullptr;
  if (error.empty() && generation == "mem" && args.values.count("zone")) {
    zone = find_zone(args.values.at("zone"));
    if (zone == nullptr)
      error = "unknown zone " + args.values.at("zone") + ": skin, sky or foliage";
  }
  if (error.empty()) {
    if (generation == "v1") error = expect_count(words, 4, "decode v1");
    if (generation == "v2") error = expect_count(words, 20, "decode v2");
    if (generation == "mem") {
      error = zone ? expect_count(words, 20, "decode mem --zone")
                   : expect_count(words, 5, "decode mem of a lone block");
    }
  }
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }

  Report report(args.flags.count("json") != 0);
  const std::vector<uint32_t> before = words;
  int32_t result;
  if (generation == "mem") {
    pa_mem_native_params native{0, 0, 0};
    const uint32_t index = zone ? zone->word_index : 0;
    result = display_pp_pa_mem_ker_to_native_params(words.data(), index, &native);
    if (report.json) {
      report.object.set("command", Json::string("decode"))
          .set("generation", Json::string("mem"))
          .set("word_index", Json::number(index))
          .set("native", mem_json(native));
      words_json(report.object, before, words);
    } else {
      report.text += format("block at word       %u\n", index);
      report.text += "native              " + mem_text(native) + "\n";
      if (before != words) {  // a hue offset below one degree takes the default in place
        report.text += format("rewritten word %-4u %s  (was %s: default hue offset)\n", index,
                              hex_word(words[index]).c_str(), hex_word(before[index]).c_str());
      }
    }
    return finish(report, result, out);
  }

  pa_glb_native_params native{0, 0, 0, 0, 0};
  uint32_t valid = PA_V2_HUE_VALID | PA_V2_SAT_VALID | PA_V2_VAL_VALID | PA_V2_CONT_VALID;
  if (generation == "v1") {
    pa_ker_params record;
    std::memcpy(&record, words.data(), sizeof(record));
    result = display_pp_pa_glb_ker_to_native_params(&record, &native);
  } else {
    pa_v2_ker_params record;
    std::memcpy(&record, words.data(), sizeof(record));
    result = display_pp_pa_v2_glb_ker_to_native_params(&record, &native);
    valid &= record.flags;
  }
  if (report.json) {
    Json fields = Json::object();
    if (valid & PA_V2_HUE_VALID) fields.set("hue", Json::number(native.hue));
    if (valid & PA_V2_SAT_VALID) {
      fields.set("saturation", Json::number(native.saturation))
          .set("sat_thresh", Json::number(native.sat_thresh));
    }
    if (valid & PA_V2_VAL_VALID) fields.set("value", Json::number(native.value));
    if (valid & PA_V2_CONT_VALID) fields.set("contrast", Json::number(native.contrast));
    report.object.set("command", Json::string("decode"))
        .set("generation", Json::string(generation))
        .set("native", std::move(fields));
  } else {
    auto field = [&](const char* name, uint32_t bit, int32_t value) {
      report.text +=
          format("%-19s %s\n", name, (valid & bit) ? std::to_string(value).c_str() : "(not valid)");
    };
    field("hue", PA_V2_HUE_VALID, native.hue);
    field("saturation", PA_V2_SAT_VALID, native.saturation);
    field("value", PA_V2_VAL_VALID, native.value);
    field("contrast", PA_V2_CONT_VALID, native.contrast);
    field("sat_thresh", PA_V2_SAT_VALID, native.sat_thresh);
  }
  return finish(report, result, out);
}

std::string generation_of(const Args& args, std::string& generation) {
  if (args.positional.size() < 2) return "which generation: v1, v2 or mem";
  generation = args.positional[1];
  if (generation != "v1" && generation != "v2" && generation != "mem") {
    return "unknown generation " + generation + ": v1, v2 or mem";
  }
  return std::string();
}

}  // namespace

int run_encode(int argc, char** argv, std::string& out) {
  Args args;
  std::set<std::string> options = {"hue",     "sat",  "val",  "cont",  "thresh",
                                   "current", "bits", "zone", "record"};
  options.insert(kDeviceOptions.begin(), kDeviceOptions.end());
  std::string error = parse_args(argc, argv, 1, options, {"floor", "disable", "json"}, args);
  std::string generation;
  if (error.empty()) error = generation_of(args, generation);
  if (error.empty() && args.positional.size() > 2)
    error = "unexpected argument " + args.positional[2];
  if (error.empty() && generation == "mem" &&
      (args.flags.count("floor") || args.flags.count("disable"))) {
    error = "--floor and --disable are global settings";
  }
  if (error.empty() && generation != "mem" && args.values.count("zone")) {
    error = "--zone is a memory-colour option";
  }
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }
  if (generation == "mem") return encode_mem(args, out);
  return encode_glb(args, generation == "v2", out);
}

int run_decode(int argc, char** argv, std::string& out) {
  Args args;
  std::string error = parse_args(argc, argv, 1, {"file", "zone"}, {"json"}, args);
  std::string generation;
  if (error.empty()) error = generation_of(args, generation);
  if (error.empty() && generation != "mem" && args.values.count("zone")) {
    error = "--zone is a memory-colour option";
  }
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }
  return decode(args, generation, out);
}

}  // namespace dpp::tool
