// SPDX-License-Identifier: Apache-2.0
// display-pp report and display-pp ranges.
#include "commands.h"
#include "device.h"
#include "display_pp.h"
#include "facts.h"
#include "output.h"
#include "records_view.h"

namespace dpp::tool {
namespace {

// A fact's line: its answer (or why there is none) and its grounds, then why and the log lines
// of a query that answered.
std::string fact_text(const Fact& fact) {
  const std::string answer = fact.answered()                        ? fact.text
                             : fact.state == Fact::State::kNotGiven ? fact.reason
                                                                    : "failed: " + fact.reason;
  std::string out = format("%-19s %s%s\n", fact.label, answer.c_str(),
                           fact.grounds.empty() ? "" : (": " + fact.grounds).c_str());
  if (!fact.why.empty()) out += "  why: " + fact.why + "\n";
  // A failure's reason is its log already.
  if (fact.answered()) {
    for (const std::string& line : fact.log) out += "  library log: " + line + "\n";
  }
  return out;
}

// One setting's range in the ranges table, with its units.
std::string range_line(const char* name, int32_t min, int32_t max, const char* note) {
  const std::string units = *units_of(name) != '\0' ? std::string("   ") + units_of(name) : "";
  return format("  %-10s  %4d  %4d%s%s\n", name, min, max, units.c_str(), note);
}

}  // namespace

int run_report(const Args& args, std::string& out) {
  if (!args.positional.empty()) {
    out = "report takes no arguments";
    return kExitUsage;
  }
  Device device;
  const Problem problem = open_device(args, "report", false, true, device);
  if (!problem.empty()) return stopped_by(problem, out);

  Result result("report", args.json);
  // A query that was not asked for want of an input does not fail the report.
  bool all_ok = true;
  for (const Fact& fact : device_facts(device)) {
    all_ok = all_ok && fact.state != Fact::State::kFailed;
    result.member(fact.key, fact_json(fact)).lines(fact_text(fact));
  }
  out = result.render(all_ok ? 0 : -1, false);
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
  const int32_t status = display_pp_get_global_native_range(&glb_max, &glb_min) |
                         display_pp_get_mem_native_range(&mem_max, &mem_min);
  Result result("ranges", args.json);
  result.member("global", Json::object()
                              .set("max", glb_json(glb_max))
                              .set("min", glb_json(glb_min))
                              .set("saturation_floor", Json::number(PA_SAT_FLOOR_NATIVE)));
  result.member("memory_colour",
                Json::object().set("max", mem_json(mem_max)).set("min", mem_json(mem_min)));
  result.lines("global         min   max\n");
  for (const GlbField& f : kGlbFields) {
    const std::string floor = format("   (--floor writes %d back)", PA_SAT_FLOOR_NATIVE);
    result.lines(range_line(f.name, glb_min.*(f.field), glb_max.*(f.field),
                            f.bit == PA_NATIVE_SAT ? floor.c_str() : ""));
  }
  result.lines("memory colour  min   max\n");
  for (const MemField& f : kMemFields) {
    result.lines(range_line(f.name, mem_min.*(f.field), mem_max.*(f.field), ""));
  }
  out = result.render(status, false);
  return status == 0 ? kExitOk : kExitFailure;
}

}  // namespace dpp::tool
