// SPDX-License-Identifier: Apache-2.0
// display-pp report and display-pp ranges.
#include "commands.h"
#include "device_opening.h"
#include "display_pp.h"
#include "facts.h"
#include "output.h"
#include "records_view.h"

namespace dpp::tool {
namespace {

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
  const Problem problem = open_device(args, device);
  if (!problem.empty()) return stopped_by(problem, out);

  Result result("report", args.json);
  // A query that was not asked for want of an input does not fail the report.
  bool all_ok = true;
  for (const Fact& fact : device_facts(device)) {
    all_ok = all_ok && fact.state != Fact::State::kFailed;
    print_fact(result, fact);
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
  std::string global = "global         min   max\n";
  for (const GlbField& f : kGlbFields) {
    const std::string floor = format("   (--floor writes %d back)", PA_SAT_FLOOR_NATIVE);
    global += range_line(f.name, glb_min.*(f.field), glb_max.*(f.field),
                         f.bit == PA_NATIVE_SAT ? floor.c_str() : "");
  }
  std::string memory = "memory colour  min   max\n";
  for (const MemField& f : kMemFields) {
    memory += range_line(f.name, mem_min.*(f.field), mem_max.*(f.field), "");
  }
  result.block({{"global", Json::object()
                               .set("max", glb_json(glb_max))
                               .set("min", glb_json(glb_min))
                               .set("saturation_floor", Json::number(PA_SAT_FLOOR_NATIVE))}},
               global);
  result.block({{"memory_colour",
                 Json::object().set("max", mem_json(mem_max)).set("min", mem_json(mem_min))}},
               memory);
  out = result.render(status, false);
  return status == 0 ? kExitOk : kExitFailure;
}

}  // namespace dpp::tool
