// SPDX-License-Identifier: Apache-2.0
// display-pp report and display-pp ranges.
#include <cstdlib>
#include <optional>

#include "caps_reason.h"
#include "commands.h"
#include "device.h"
#include "display_pp.h"
#include "input.h"
#include "library_log.h"
#include "output.h"
#include "records_view.h"

namespace dpp::tool {
namespace {

// One query's answer. Its outcome is what the call returned: the two getters return a status and
// PA v2 answers -1 when the revision can't be had; the other queries always answer (the split,
// SVI and AD answer 0 when a node can't be read). The library's log lines during the call are
// shown with the answer as what they are, whether or not the call failed.
struct Answer {
  const char* key;    // JSON
  const char* label;  // text
  bool ok;
  Json value;
  std::string text;
  std::vector<std::string> log;
  std::string reason;      // why it failed: the log lines, or the tool's own word
  bool not_given = false;  // it needed a node the user did not give (--caps without --split)
  std::string why;         // the tool's own reading of the node, where it tells more
  std::string grounds;     // the properties and revision behind a feature's answer
};

// "KEY=VALUE", or "KEY unset", of an emulated property.
std::string property_ground(const char* key) {
  const std::optional<std::string> value = emulated_property(key);
  return value ? std::string(key) + "=" + *value : std::string(key) + " unset";
}

// The library asks for a feature when its property reads above 0 (as atoi reads it).
bool asked_for(const char* key) {
  const std::optional<std::string> value = emulated_property(key);
  return value && std::atoi(value->c_str()) > 0;
}

// Why SVI or AD answered as it did: the property, and the revision when the property asked.
std::string revision_feature_ground(const char* key, const char* feature, int32_t answer,
                                    bool rev_ok, int32_t rev) {
  std::string ground = property_ground(key);
  if (!asked_for(key)) return ground;
  if (!rev_ok) return ground + ", but the revision can't be had";
  return ground +
         format(answer != 0 ? ", and revision 0x%08x has %s" : ", but revision 0x%08x has no %s",
                static_cast<uint32_t>(rev), feature);
}

std::string yes_no(int32_t answer) { return answer != 0 ? "yes" : "no"; }

// The library's line for a node it could not open, and the option that gives that node's text.
struct MissingNode {
  const char* option;
  const char* open_failure;
};
constexpr MissingNode kMissingNodes[] = {
    {"caps", "Opening GRX Capabilities SysFs failed!"},
    {"split", "Opening KVX FB Split node failed!"},
};

// With only some of the nodes given as text, the others are not on the emulated device at all:
// a query that tried to open one was not answered for want of it, not because of the device.
const char* missing_option(const Args& args, const std::vector<std::string>& log) {
  for (const MissingNode& node : kMissingNodes) {
    if (!node_missing(args, node.option)) continue;
    for (const std::string& line : log) {
      if (line == node.open_failure) return node.option;
    }
  }
  return nullptr;
}

// The capability node's text as it stands, to tell why it gave no revision: read without
// blocking, and nothing when it can't be read to its end within the library's own bound (the
// library's log says why then).
std::optional<std::string> capability_text() {
  constexpr InputKind kNodeAsItStands{kNodeInput.what, kNodeInput.max_bytes, true};
  std::string text;
  if (!read_source(capability_node_path(), kNodeAsItStands, text).empty()) return std::nullopt;
  return text;
}

}  // namespace

int run_report(const Args& args, std::string& out) {
  std::string error;
  if (!args.positional.empty()) error = "report takes no arguments";
  if (error.empty()) error = apply_device(args);
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }

  LibraryLog log;
  std::vector<Answer> answers;
  auto add = [&](const char* key, const char* label, bool ok, Json value, std::string text) {
    Answer answer{key,        label,         ok,    std::move(value), std::move(text),
                  log.take(), std::string(), false, std::string(),    std::string()};
    if (const char* option = missing_option(args, answer.log)) {
      answer.ok = false;
      answer.not_given = true;
      answer.reason = format("not given (--%s)", option);
    } else if (!answer.ok) {
      answer.reason = answer.log.empty() ? "the library reported a failure" : joined(answer.log);
    }
    if (!answer.ok) answer.value = Json::null();
    answers.push_back(std::move(answer));
  };
  int32_t rev = 0;
  const bool rev_ok = display_pp_get_hw_revision(&rev) == 0;
  add("hw_revision", "hardware revision", rev_ok, Json::number(rev),
      format("0x%08x (%d)", static_cast<uint32_t>(rev), rev));
  int32_t width = 0;
  const bool width_ok = display_pp_get_max_mixer_width(&width) == 0;
  add("max_mixer_width", "max mixer width", width_ok, Json::number(width), format("%d", width));
  const int32_t split = display_pp_has_right_split();
  add("right_split", "right split", true, Json::boolean(split != 0), yes_no(split));
  const int32_t cabl = display_pp_cabl_supported();
  add("cabl_level", "CABL level", true, Json::number(cabl), format("%d", cabl));
  const int32_t foss = display_pp_foss_supported();
  add("foss", "FOSS", true, Json::boolean(foss != 0), yes_no(foss));
  const int32_t svi = display_pp_svi_supported();
  add("svi", "SVI", true, Json::boolean(svi != 0), yes_no(svi));
  const int32_t ad = display_pp_ad_supported();
  add("ad", "AD", true, Json::boolean(ad != 0), yes_no(ad));
  const int32_t pa_v2 = display_pp_pa_v2_supported();
  add("pa_v2", "PA v2", pa_v2 >= 0, Json::boolean(pa_v2 == 1), yes_no(pa_v2 == 1 ? 1 : 0));

  // The feature answers with their grounds; without any property input the properties are not
  // given, as a node can be.
  for (Answer& answer : answers) {
    const std::string key = answer.key;
    if (key != "cabl_level" && key != "foss" && key != "svi" && key != "ad") continue;
    if (!properties_emulated()) {
      answer.ok = false;
      answer.not_given = true;
      answer.value = Json::null();
      answer.reason = "not given (--prop-file, --prop or --device)";
    } else if (key == "cabl_level") {
      answer.grounds = property_ground(DISPLAY_PP_PROPERTY_CABL);
    } else if (key == "foss") {
      answer.grounds =
          format("CABL level %d, ", cabl) + property_ground(DISPLAY_PP_PROPERTY_PANEL_TYPE);
    } else if (key == "svi") {
      answer.grounds = revision_feature_ground(DISPLAY_PP_PROPERTY_SVI, "SVI", svi, rev_ok, rev);
    } else {
      answer.grounds = revision_feature_ground(DISPLAY_PP_PROPERTY_AD, "AD", ad, rev_ok, rev);
    }
  }

  // The library says only that the revision could not be had; the node's text says why.
  if (!rev_ok && !answers.front().not_given) {
    const std::optional<std::string> text = capability_text();
    const std::string why = text ? caps_failure_reason(*text) : std::string();
    // Only the queries that need the revision can fail: the getters and PA v2.
    for (Answer& answer : answers) {
      if (!answer.ok && !answer.not_given) answer.why = why;
    }
  }

  // A query that was not asked for want of a node does not fail the report.
  bool all_ok = true;
  for (const Answer& answer : answers) all_ok = all_ok && (answer.ok || answer.not_given);
  if (args.flags.count("json")) {
    Json object = Json::object().set("command", Json::string("report"));
    for (Answer& answer : answers) {
      Json entry = Json::object().set("ok", Json::boolean(answer.ok)).set("value", answer.value);
      if (answer.ok && std::string(answer.key) == "hw_revision") {
        entry.set("hex", Json::hex(static_cast<uint32_t>(rev)));
      }
      if (!answer.ok) entry.set("error", Json::string(answer.reason));
      if (!answer.why.empty()) entry.set("why", Json::string(answer.why));
      if (!answer.grounds.empty()) entry.set("grounds", Json::string(answer.grounds));
      if (!answer.log.empty() && !answer.not_given) {
        Json lines = Json::array();
        for (const std::string& line : answer.log) lines.push(Json::string(line));
        entry.set("log", std::move(lines));
      }
      object.set(answer.key, std::move(entry));
    }
    out = object.set("result", Json::number(all_ok ? 0 : -1)).dump() + "\n";
  } else {
    for (const Answer& answer : answers) {
      const std::string shown_answer = answer.ok          ? answer.text
                                       : answer.not_given ? answer.reason
                                                          : "failed: " + answer.reason;
      const std::string grounds = answer.grounds.empty() ? "" : ": " + answer.grounds;
      out += format("%-19s %s%s\n", answer.label, shown_answer.c_str(), grounds.c_str());
      if (!answer.why.empty()) out += "  why: " + answer.why + "\n";
      // A failure's reason is its log already; a success's lines are shown beneath it.
      if (answer.ok) {
        for (const std::string& line : answer.log) out += "  library log: " + line + "\n";
      }
    }
  }
  return all_ok ? kExitOk : kExitFailure;
}

int run_ranges(const Args& args, std::string& out) {
  if (!args.positional.empty()) {
    out = "ranges takes no arguments";
    return kExitUsage;
  }
  pa_glb_native_params glb_max;
  pa_glb_native_params glb_min;
  pa_mem_native_params mem_max;
  pa_mem_native_params mem_min;
  const int32_t result = display_pp_get_global_native_range(&glb_max, &glb_min) |
                         display_pp_get_mem_native_range(&mem_max, &mem_min);
  if (args.flags.count("json")) {
    out = Json::object()
              .set("command", Json::string("ranges"))
              .set("global", Json::object()
                                 .set("max", glb_json(glb_max))
                                 .set("min", glb_json(glb_min))
                                 .set("saturation_floor", Json::number(PA_SAT_FLOOR_NATIVE)))
              .set("memory_colour",
                   Json::object().set("max", mem_json(mem_max)).set("min", mem_json(mem_min)))
              .set("result", Json::number(result))
              .dump() +
          "\n";
    return result == 0 ? kExitOk : kExitFailure;
  }
  out += "global         min   max\n";
  out += format("  hue         %4d  %4d   degrees\n", glb_min.hue, glb_max.hue);
  out += format("  saturation  %4d  %4d   (--floor writes %d back)\n", glb_min.saturation,
                glb_max.saturation, PA_SAT_FLOOR_NATIVE);
  out += format("  value       %4d  %4d\n", glb_min.value, glb_max.value);
  out += format("  contrast    %4d  %4d\n", glb_min.contrast, glb_max.contrast);
  out += format("  sat_thresh  %4d  %4d\n", glb_min.sat_thresh, glb_max.sat_thresh);
  out += "memory colour  min   max\n";
  out += format("  hue         %4d  %4d   degrees\n", mem_min.hue, mem_max.hue);
  out += format("  saturation  %4d  %4d\n", mem_min.saturation, mem_max.saturation);
  out += format("  value       %4d  %4d\n", mem_min.value, mem_max.value);
  return result == 0 ? kExitOk : kExitFailure;
}

}  // namespace dpp::tool
