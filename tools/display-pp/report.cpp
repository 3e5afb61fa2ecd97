// display-pp report and display-pp ranges.
#include "commands.h"
#include "device.h"
#include "display_pp.h"
#include "output.h"
#include "records_view.h"

namespace dpp::tool {
namespace {

std::string yes_no(int32_t answer) { return answer != 0 ? "yes" : "no"; }

// The split, SVI and AD queries answer 0 when the revision can't be had; say so.
std::string needs_revision(int32_t answer, bool rev_ok) {
  return yes_no(answer) + (rev_ok ? "" : " (the hardware revision can't be had)");
}

}  // namespace

int run_report(int argc, char** argv, std::string& out) {
  Args args;
  std::string error = parse_args(argc, argv, 2, kDeviceOptions, {"json"}, args);
  if (error.empty() && !args.positional.empty()) error = "report takes no arguments";
  if (error.empty()) error = apply_device(args);
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }

  int32_t rev = 0;
  int32_t width = 0;
  const bool rev_ok = display_pp_get_hw_revision(&rev) == 0;
  const bool width_ok = display_pp_get_max_mixer_width(&width) == 0;
  const int32_t split = display_pp_has_right_split();
  const int32_t cabl = display_pp_cabl_supported();
  const int32_t foss = display_pp_foss_supported();
  const int32_t svi = display_pp_svi_supported();
  const int32_t ad = display_pp_ad_supported();
  const int32_t pa_v2 = display_pp_pa_v2_supported();

  if (args.flags.count("json")) {
    Json revision = Json::object().set("ok", Json::boolean(rev_ok));
    if (rev_ok) {
      revision.set("value", Json::number(rev)).set("hex", Json::hex(static_cast<uint32_t>(rev)));
    }
    Json mixer = Json::object().set("ok", Json::boolean(width_ok));
    if (width_ok) mixer.set("value", Json::number(width));
    Json pa = Json::object().set("ok", Json::boolean(pa_v2 >= 0));
    if (pa_v2 >= 0) pa.set("supported", Json::boolean(pa_v2 == 1));
    out = Json::object()
              .set("hw_revision", std::move(revision))
              .set("max_mixer_width", std::move(mixer))
              .set("right_split", Json::boolean(split != 0))
              .set("cabl_level", Json::number(cabl))
              .set("foss", Json::boolean(foss != 0))
              .set("svi", Json::boolean(svi != 0))
              .set("ad", Json::boolean(ad != 0))
              .set("pa_v2", std::move(pa))
              .dump() +
          "\n";
    return kExitOk;
  }
  out += rev_ok ? format("hardware revision   0x%08X (%d)\n", static_cast<uint32_t>(rev), rev)
                : "hardware revision   failed (the capability node can't be read)\n";
  out += width_ok ? format("max mixer width     %d\n", width) : "max mixer width     failed\n";
  out += "right split         " + needs_revision(split, rev_ok) + "\n";
  out += format("CABL level          %d\n", cabl);
  out += "FOSS                " + yes_no(foss) + "\n";
  out += "SVI                 " + needs_revision(svi, rev_ok) + "\n";
  out += "AD                  " + needs_revision(ad, rev_ok) + "\n";
  out += pa_v2 < 0 ? "PA v2               failed (no hardware revision)\n"
                   : "PA v2               " + yes_no(pa_v2) + "\n";
  return kExitOk;
}

int run_ranges(int argc, char** argv, std::string& out) {
  Args args;
  std::string error = parse_args(argc, argv, 2, {}, {"json"}, args);
  if (error.empty() && !args.positional.empty()) error = "ranges takes no arguments";
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }
  pa_glb_native_params glb_max;
  pa_glb_native_params glb_min;
  pa_mem_native_params mem_max;
  pa_mem_native_params mem_min;
  display_pp_get_global_native_range(&glb_max, &glb_min);
  display_pp_get_mem_native_range(&mem_max, &mem_min);
  if (args.flags.count("json")) {
    out = Json::object()
              .set("global",
                   Json::object().set("max", glb_json(glb_max)).set("min", glb_json(glb_min)))
              .set("memory_colour",
                   Json::object().set("max", mem_json(mem_max)).set("min", mem_json(mem_min)))
              .dump() +
          "\n";
    return kExitOk;
  }
  out += "global         min   max\n";
  out += format("  hue         %4d  %4d\n", glb_min.hue, glb_max.hue);
  out += format("  saturation  %4d  %4d   (%d: floor)\n", glb_min.saturation, glb_max.saturation,
                PA_SAT_FLOOR_NATIVE);
  out += format("  value       %4d  %4d\n", glb_min.value, glb_max.value);
  out += format("  contrast    %4d  %4d\n", glb_min.contrast, glb_max.contrast);
  out += format("  sat_thresh  %4d  %4d\n", glb_min.sat_thresh, glb_max.sat_thresh);
  out += "memory colour  min   max\n";
  out += format("  hue         %4d  %4d\n", mem_min.hue, mem_max.hue);
  out += format("  saturation  %4d  %4d\n", mem_min.saturation, mem_max.saturation);
  out += format("  value       %4d  %4d\n", mem_min.value, mem_max.value);
  return kExitOk;
}

}  // namespace dpp::tool
