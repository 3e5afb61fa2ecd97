// SPDX-License-Identifier: Apache-2.0
#include "facts.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "args.h"
#include "display_pp.h"
#include "input.h"
#include "library_log.h"
#include "private/display_pp_testing.h"
#include "property_text.h"

namespace dpp::tool {
namespace {

// " (PATH is a FIFO)" when the node is there but not a regular file, which tells more than
// what reading it gave.
std::string kind_note(const std::string& path) {
  // An empty result means there is nothing to add, so callers can append it to a finished error
  // without a test. A path that can't be statted and a regular file both give it.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::string();
  return " (" + shown(path) + " is " + file_type(info.st_mode) + ")";
}

// Why the capability node gives no revision, from the library's own reading of it.
std::string caps_why(const Device& device) {
  display_pp_testing_caps_reading reading{};
  display_pp_testing_read_caps_node(&reading);
  // Named as the user gave it: the library reads a scratch copy of a node given as text.
  const std::string where = shown(device.caps_named);
  switch (reading.end) {
    case DISPLAY_PP_TESTING_CAPS_OPEN_FAILED:
      return "cannot open " + where + ": " + system_error_text(reading.error) +
             (device.any_option ? ""
                                : "; give the device with --device DIR|example, --sysfs DIR or "
                                  "--caps FILE");
    case DISPLAY_PP_TESTING_CAPS_READ_FAILED:
      return "cannot read " + where + ": " + system_error_text(reading.error) +
             kind_note(device.caps_path);
    case DISPLAY_PP_TESTING_CAPS_OUT_OF_MEMORY:
      return "no memory to read " + where;
    case DISPLAY_PP_TESTING_CAPS_TOO_LONG:
      return format("%s holds more than %d bytes, or a line of %d or more", where.c_str(),
                    DISPLAY_PP_NODE_MAX_BYTES, DISPLAY_PP_LINE_MAX_BYTES);
    case DISPLAY_PP_TESTING_CAPS_REVISION_WITHOUT_VALUE:
      return format("line %d: hw_rev= has no value", reading.lines);
    case DISPLAY_PP_TESTING_CAPS_WIDTH_WITHOUT_VALUE:
      if (reading.revision_line == 0) {
        return format("line %d: max_mixer_width= has no value", reading.lines);
      }
      break;
    default:
      break;
  }
  if (reading.lines == 0) return "the capability node is empty" + kind_note(device.caps_path);
  if (reading.revision_line == 0 && reading.width_line != 0) {
    return format(
        "line %d: max_mixer_width= comes before any hw_rev= line, and nothing after it "
        "is read",
        reading.width_line);
  }
  if (reading.revision_line == 0) return "no hw_rev= line";
  if (reading.hw_rev != 0) return std::string();
  if (reading.revision_text[0] == '\0') {
    return format("line %d: hw_rev= has an empty value, which reads as 0: no revision",
                  reading.revision_line);
  }
  return format("line %d: the hw_rev= value %s reads as 0, no revision: it is a decimal number",
                reading.revision_line, shown(reading.revision_text).c_str());
}

// The split node's first line, which the answer stands on, from the getter's own reading: and
// where the library took its two numbers from less than the whole line, what it took.
std::string split_ground() {
  display_pp_testing_split_reading reading{};
  display_pp_testing_read_split_node(&reading);
  if (reading.end != DISPLAY_PP_TESTING_SPLIT_PARSED) return std::string();
  // The blanks around the numbers are nothing to the library, which reads them as scanf does.
  const std::string line = trimmed(reading.line);
  const std::string used = trimmed(std::string(reading.line, static_cast<size_t>(reading.used)));
  std::string ground = "split node " + shown(line);
  if (used != line) {
    ground += format(": the library reads %s of it, %d and %d", shown(used).c_str(), reading.left,
                     reading.right);
  }
  return ground;
}

// Where the width came from, when the node alone does not show it: the default of a node without
// a width line, or a width line whose value reads as 0. From the library's own reading.
std::string width_ground(int32_t width) {
  display_pp_testing_caps_reading reading;
  display_pp_testing_read_caps_node(&reading);
  if (reading.width_line == 0 && width == DISPLAY_PP_DEFAULT_MAX_MIXER_WIDTH) {
    return "no max_mixer_width= line: the library's default";
  }
  if (reading.width_line != 0 && reading.width == 0 && width == 0) {
    return format("line %d: the max_mixer_width= value reads as 0", reading.width_line);
  }
  return std::string();
}

constexpr char kPropertiesNotGiven[] = "not given (--prop-file, --prop or --device)";

// "KEY=VALUE", or "KEY unset", of an emulated property.
std::string property_ground(const Device& device, const char* key) {
  const std::optional<std::string> value = device.property(key);
  return value ? std::string(key) + "=" + escaped(*value) : std::string(key) + " unset";
}

// Whether the property asks the library for its feature, as the library reads it.
bool asked_for(const char* key) {
  display_pp_testing_property_reading reading{};
  display_pp_testing_read_feature_property(key, &reading);
  return reading.asks != 0;
}

// Any value but 0 is a yes, a negative one too, so a query that reports failure below 0 must be
// mapped to 0 or 1 first, as the PA v2 fact does.
std::string yes_no(int32_t answer) { return answer != 0 ? "yes" : "no"; }

// A query that needed a node or the properties the device does not have: not asked.
void not_given(Fact& fact, const std::string& what) {
  // Turns a fact already made into one that was not asked: the answer and the log lines of the
  // call go. The number, text and grounds stay, so a caller that has set grounds clears them
  // itself.
  fact.state = Fact::State::kNotGiven;
  fact.value = Json::null();
  fact.reason = what;
  fact.log.clear();
}

// A query that needs the revision: not given without it, and why it can't be had.
void on_revision(Fact& fact, const Fact& rev) {
  // A missing revision outranks whatever the query answered, even a success. When the revision was
  // read but the query failed, rev.why is empty and so adds nothing.
  if (rev.state == Fact::State::kNotGiven) return not_given(fact, rev.reason);
  if (!fact.answered()) fact.why = rev.why;
}

// The queries in order, each fact made from the call's answer and the log lines it left.
struct FactMaker {
  // Call this straight after the query it describes. It takes the lines gathered since the last
  // take, so a second query made in between would have its errors put on this fact.
  Fact make(const char* key, const char* label, bool ok, int32_t number, Json value,
            std::string text) {
    Fact fact;
    fact.key = key;
    fact.label = label;
    fact.state = ok ? Fact::State::kAnswered : Fact::State::kFailed;
    fact.number = number;
    fact.value = ok ? std::move(value) : Json::null();
    fact.text = std::move(text);
    fact.log = log.take();
    // Keeps the reason of a failed fact from being empty even when the library logged nothing. Two
    // lines "A" and "B" become "A; B".
    if (!ok) fact.reason = fact.log.empty() ? "the library reported a failure" : joined(fact.log);
    return fact;
  }

  // Held by reference, so the device must outlive the maker.
  const Device& device;
  LibraryLog log;
};

Fact revision_from(FactMaker& maker) {
  int32_t rev = 0;
  const bool ok = display_pp_get_hw_revision(&rev) == 0;
  // A revision of 16 gets the text "0x00000010 (16)". The cast gives %x the unsigned type it
  // expects.
  Fact fact = maker.make("hw_revision", "hardware revision", ok, rev, Json::number(rev),
                         format("0x%08x (%d)", static_cast<uint32_t>(rev), rev));
  fact.hex = true;
  // Tested before the call's result: with no capability node given, the fact is "not given"
  // whatever the library returned.
  if (!maker.device.has_caps) {
    not_given(fact, "not given (--caps)");
  } else if (!ok) {
    fact.why = caps_why(maker.device);
  }
  return fact;
}

// Why SVI or AD answered as it did: the property, and the revision when the property asked.
void revision_feature(const Device& device, Fact& fact, const char* key, const char* feature,
                      const Fact& rev) {
  fact.grounds = property_ground(device, key);
  if (!asked_for(key)) return;
  if (rev.state == Fact::State::kNotGiven) return not_given(fact, rev.reason);
  if (!rev.answered()) {
    fact.grounds += ", but the revision can't be had";
    return;
  }
  fact.grounds +=
      format(fact.number != 0 ? ", and revision 0x%08x has %s" : ", but revision 0x%08x has no %s",
             static_cast<uint32_t>(rev.number), feature);
}

void feature_facts(FactMaker& maker, const Fact& rev, std::vector<Fact>& facts) {
  const int32_t cabl = display_pp_cabl_supported();
  facts.push_back(
      maker.make("cabl_level", "CABL level", true, cabl, Json::number(cabl), format("%d", cabl)));
  facts.back().grounds = property_ground(maker.device, DISPLAY_PP_PROPERTY_CABL);
  const int32_t foss = display_pp_foss_supported();
  facts.push_back(maker.make("foss", "FOSS", true, foss, Json::boolean(foss != 0), yes_no(foss)));
  facts.back().grounds = format("CABL level %d, ", cabl) +
                         property_ground(maker.device, DISPLAY_PP_PROPERTY_PANEL_TYPE);
  const int32_t svi = display_pp_svi_supported();
  facts.push_back(maker.make("svi", "SVI", true, svi, Json::boolean(svi != 0), yes_no(svi)));
  revision_feature(maker.device, facts.back(), DISPLAY_PP_PROPERTY_SVI, "SVI", rev);
  const int32_t ad = display_pp_ad_supported();
  facts.push_back(maker.make("ad", "AD", true, ad, Json::boolean(ad != 0), yes_no(ad)));
  revision_feature(maker.device, facts.back(), DISPLAY_PP_PROPERTY_AD, "AD", rev);
  if (maker.device.properties_given) return;
  for (size_t i = facts.size() - 4; i < facts.size(); ++i) {
    not_given(facts[i], maker.device.missing_build_prop.empty()
                            ? std::string(kPropertiesNotGiven)
                            : "not given: " + shown(maker.device.missing_build_prop) +
                                  " does not exist (--prop-file or --prop)");
    facts[i].grounds.clear();
  }
}

// The device's fact of `key`, worked out by `make` on first ask.
template <typename Make>
const Fact& once(const Device& device, const char* key, Make make) {
  const auto known = device.facts.find(key);
  if (known != device.facts.end()) return known->second;
  return device.facts.emplace(key, make()).first->second;
}

Fact pa_v2_from(FactMaker& maker, const Fact& rev) {
  const int32_t pa_v2 = display_pp_pa_v2_supported();
  Fact fact = maker.make("pa_v2", "PA v2", pa_v2 >= 0, pa_v2, Json::boolean(pa_v2 == 1),
                         yes_no(pa_v2 == 1 ? 1 : 0));
  on_revision(fact, rev);
  return fact;
}

}  // namespace

std::string Fact::failure(const std::string& need) const {
  // Meant for a fact that is not answered. A missing input gives "NEED: not given (--caps)"; a
  // failed call is worded as the library's failure, with why in brackets after the reason.
  if (state == State::kNotGiven) return need + ": " + reason;
  return library_failure(need + ": " + (why.empty() ? reason : reason + " (" + why + ")"));
}

const Fact& revision_fact(const Device& device) {
  return once(device, "hw_revision", [&device] {
    FactMaker maker{device, LibraryLog()};
    return revision_from(maker);
  });
}

const Fact& pa_v2_fact(const Device& device) {
  const Fact& rev = revision_fact(device);
  return once(device, "pa_v2", [&device, &rev] {
    FactMaker maker{device, LibraryLog()};
    return pa_v2_from(maker, rev);
  });
}

std::vector<Fact> device_facts(const Device& device) {
  const Fact rev = revision_fact(device);  // a copy: the queries below add facts
  FactMaker maker{device, LibraryLog()};
  std::vector<Fact> facts{rev};
  int32_t width = 0;
  const bool width_ok = display_pp_get_max_mixer_width(&width) == 0;
  facts.push_back(maker.make("max_mixer_width", "max mixer width", width_ok, width,
                             Json::number(width), format("%d", width)));
  if (width_ok) facts.back().grounds = width_ground(width);
  on_revision(facts.back(), rev);
  // Whether the library read the split node at all is its own answer, counted through the seam:
  // below DISPLAY_PP_FIRST_SPLIT_REVISION it answers 0 without opening it, given or not.
  display_pp_testing_shape_node_reads(0, 0, 0);
  const int32_t split = display_pp_has_right_split();
  const bool split_read = display_pp_testing_node_reads() > 0;
  facts.push_back(maker.make("right_split", "right split", true, split, Json::boolean(split != 0),
                             yes_no(split)));
  if (rev.answered() && !split_read && facts.back().log.empty()) {
    facts.back().grounds = format("revision %d is below %d: the split node is not read", rev.number,
                                  DISPLAY_PP_FIRST_SPLIT_REVISION);
  } else if (!device.has_split && rev.answered()) {
    not_given(facts.back(), "not given (--split)");
  } else if (rev.answered() && facts.back().log.empty()) {
    facts.back().grounds = split_ground();
  }
  on_revision(facts.back(), rev);
  feature_facts(maker, rev, facts);
  facts.push_back(once(device, "pa_v2", [&maker, &rev] { return pa_v2_from(maker, rev); }));
  for (const Fact& fact : facts) device.facts.emplace(fact.key, fact);
  return facts;
}

void note_pa_v2_absent(const Device& device) {
  if (!device.any_option || pa_v2_fact(device).number != 0) return;
  note(format("the device has no PA v2 (revision 0x%08x): its driver takes v1 records",
              static_cast<uint32_t>(revision_fact(device).number)));
}

void print_fact(Result& result, const Fact& fact) {
  const std::string answer = fact.answered()                        ? fact.text
                             : fact.state == Fact::State::kNotGiven ? fact.reason
                                                                    : "failed: " + fact.reason;
  std::string text = answer + (fact.grounds.empty() ? "" : ": " + fact.grounds);
  if (!fact.why.empty()) text += "\n  why: " + fact.why;
  // A failure's reason is its log already.
  if (fact.answered()) {
    for (const std::string& line : fact.log) text += "\n  library log: " + line;
  }
  result.field(fact.key, fact.label, fact_json(fact), text);
}

Json fact_json(const Fact& fact) {
  // "ok" stays for readers that test it; "state" tells a failed query from one not given.
  const char* state = fact.state == Fact::State::kAnswered ? "ok"
                      : fact.state == Fact::State::kFailed ? "failed"
                                                           : "not_given";
  Json entry = Json::object()
                   .set("ok", Json::boolean(fact.answered()))
                   .set("state", Json::string(state))
                   .set("value", fact.value);
  if (fact.answered() && fact.hex) {
    entry.set("hex", Json::hex(static_cast<uint32_t>(fact.number)));
  }
  if (!fact.answered()) entry.set("error", Json::string(fact.reason));
  if (!fact.why.empty()) entry.set("why", Json::string(fact.why));
  if (!fact.grounds.empty()) entry.set("grounds", Json::string(fact.grounds));
  if (!fact.log.empty()) {
    Json lines = Json::array();
    for (const std::string& line : fact.log) lines.push(Json::string(line));
    entry.set("log", std::move(lines));
  }
  return entry;
}

}  // namespace dpp::tool
