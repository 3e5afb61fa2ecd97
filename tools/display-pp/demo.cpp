// SPDX-License-Identifier: Apache-2.0
// display-pp demo: a display service's typical request, call by call, on an example device.

#include <cstring>

#include "codec.h"
#include "commands.h"
#include "device_opening.h"
#include "display_pp.h"
#include "facts.h"
#include "help_facts.h"
#include "output.h"
#include "records_view.h"

namespace dpp::tool {
namespace {

// Steps 3-5 on hardware without PA v2: the first-generation record, which has no memory colours.
bool run_v1_steps(std::string& out) {
  out +=
      "3. The user raises saturation to 60. This hardware has no PA v2, so the service\n"
      "   writes the first-generation record, all four words.\n";
  pa_ker_params ker{};
  // `native` starts as a copy of `current` and differs only in saturation, so the two arguments
  // stand for the settings after and before the user's change.
  const pa_glb_native_params current{0, 20, 0, 0, 35};
  pa_glb_native_params native = current;
  native.saturation = 60;
  uint32_t bits = PA_NATIVE_SAT;
  // A copy of the words, taken before the call writes to `ker`; taken later, it would leave
  // `words_text` no earlier state to compare with.
  const std::vector<uint32_t> before = words_of(ker);
  const int32_t result = display_pp_pa_glb_native_to_ker_params(&ker, &native, &current, &bits);
  out += format("   display_pp_pa_glb_native_to_ker_params(&ker, &native, &current, &bits) = %d\n",
                result);
  // The call gets `native` by address, so it is printed only afterwards, to show what the call
  // left in it.
  out += "   native now: " + glb_text(native) + "\n";
  out += words_text(v1_word_names(), before, words_of(ker));
  out += "\n4. Memory colours are a PA v2 feature: nothing to do on this hardware.\n\n";
  out +=
      "5. The driver gets the 16-byte record. Reading it back gives the settings as the\n"
      "   driver's scales return them, not always as they were written:\n";
  pa_glb_native_params shown{0, 0, 0, 0, 0};
  display_pp_pa_glb_ker_to_native_params(&ker, &shown);
  out += "   global: " + glb_text(shown) + "\n";
  // This path compares every setting, with the all-valid and all-settings masks; the PA v2 path
  // passes the record's own flags and the saturation bit alone.
  for (const std::string& line :
       codec::glb_asymmetries(false, native, shown, kAllValid, kAllGlobalBits)) {
    out += "   note: " + line + "\n";
  }
  // A non-zero result doesn't cut the demo short: steps 4 and 5 are still printed, and only then
  // does `run_demo` turn the false into `kExitFailure`.
  return result == 0;
}

// Steps 3 and 4 on PA v2 hardware: one global setting and one memory-colour zone into the same
// record, each call changing only its own words.
void run_v2_writes(pa_v2_ker_params& ker, pa_glb_native_params& native, pa_mem_native_params& skin,
                   std::string& out) {
  out += "3. The user raises saturation to 60: only PA_NATIVE_SAT is set.\n";
  ker.sat_word = 0x5A00;  // a threshold the driver already holds
  const pa_glb_native_params current{0, 20, 0, 0, 35};
  native = current;
  native.saturation = 60;
  // Taken after `sat_word` is preset, so the saturation word is compared from 0x5A00 and not from
  // zero.
  std::vector<uint32_t> before = words_of(ker);
  int32_t result =
      display_pp_pa_v2_glb_native_to_ker_params(&ker, &native, &current, PA_NATIVE_SAT);
  out +=
      format("   display_pp_pa_v2_glb_native_to_ker_params(&ker, &native, &current, 0x%x) = %d\n",
             PA_NATIVE_SAT, result);
  out += "   native now: " + glb_text(native) + "\n";
  std::vector<uint32_t> after = words_of(ker);
  const std::vector<std::string> names = v2_word_names();
  // Half-open slices: words 0 to 4 here, words 5 to 9 in step 4. All three vectors must therefore
  // hold at least ten entries, or the iterators run past the end.
  out += words_text({names.begin(), names.begin() + 5}, {before.begin(), before.begin() + 5},
                    {after.begin(), after.begin() + 5});
  out += "\n";

  out += "4. The skin zone: hue +10, saturation +20, value -30.\n";
  skin = pa_mem_native_params{10, 20, -30};
  // Step 3's end state becomes the baseline, so step 4 shows only what the skin call changed.
  before = after;
  result = display_pp_pa_mem_native_to_ker_params(&ker, &skin, PA_NATIVE_MEM_SKIN);
  out += format("   display_pp_pa_mem_native_to_ker_params(&ker, &skin, 0x%x) = %d\n",
                PA_NATIVE_MEM_SKIN, result);
  after = words_of(ker);
  out +=
      words_text({names.begin() + 5, names.begin() + 10}, {before.begin() + 5, before.begin() + 10},
                 {after.begin() + 5, after.begin() + 10}, 5);
  out += "\n";
}

// Steps 3-5 on PA v2 hardware, and the record read back.
bool run_v2_steps(std::string& out) {
  pa_v2_ker_params ker;
  std::memset(&ker, 0, sizeof(ker));
  pa_glb_native_params native{0, 0, 0, 0, 0};
  pa_mem_native_params skin{0, 0, 0};
  run_v2_writes(ker, native, skin, out);
  out += format(
      "5. The driver gets the %zu-byte record. Reading it back gives the settings as the\n"
      "   driver's scales return them, not always as they were written:\n",
      sizeof(ker));
  pa_glb_native_params shown{0, 0, 0, 0, 0};
  display_pp_pa_v2_glb_ker_to_native_params(&ker, &shown);
  // The decoder reads only the fields whose valid bit is set: the others are not shown.
  const std::string valid = values_text(glb_values(shown, ker.flags), true);
  out += "   global (valid fields only): " + valid + "\n";
  for (const std::string& line :
       codec::glb_asymmetries(true, native, shown, ker.flags, PA_NATIVE_SAT)) {
    out += "   note: " + line + "\n";
  }
  pa_mem_native_params skin_shown{0, 0, 0};
  display_pp_pa_mem_ker_to_native_params(reinterpret_cast<uint32_t*>(&ker), PA_MEM_SKIN_WORD_INDEX,
                                         &skin_shown);
  out += "   skin: " + mem_text(skin_shown) + "\n";
  for (const std::string& line : codec::mem_asymmetries(ker.skin, skin, skin_shown)) {
    out += "   note: skin " + line + "\n";
  }
  return true;
}

// Returns false, having noted which call failed and why, when the device can't be used.
bool run_steps(const Device& device, std::string& out) {
  out += "1. Does the hardware have PA v2? The first call reads the capability node.\n";
  const int32_t pa_v2 = display_pp_pa_v2_supported();
  out += format("   display_pp_pa_v2_supported() = %d\n", pa_v2);
  const Fact rev = revision_fact(device);
  if (!rev.answered()) {
    // A failure's one channel: standard error, as in every command; the steps shown stay.
    failure_line(rev.failure("the demo needs the hardware revision"));
    return false;
  }
  out += format("   display_pp_get_hw_revision(&rev) -> rev = 0x%08x (cached now)\n\n",
                static_cast<uint32_t>(rev.number));

  out += "2. The native range of each global setting.\n";
  pa_glb_native_params max;
  pa_glb_native_params min;
  display_pp_get_global_native_range(&max, &min);
  out += "   max: " + glb_text(max) + "\n   min: " + glb_text(min) + "\n\n";

  return pa_v2 == 0 ? run_v1_steps(out) : run_v2_steps(out);
}

}  // namespace

int run_demo(const Args& args, std::string& out) {
  if (!args.positional.empty()) {
    out = "demo takes no arguments";
    return kExitUsage;
  }
  Device device;
  const Problem problem = open_device(args, device);
  if (!problem.empty()) return stopped_by(problem, out);
  if (!device.any_option) {
    out += "On the built-in example device, " + with_facts("{EXAMPLE_DEVICE}") + ".\n\n";
  }
  return run_steps(device, out) ? kExitOk : kExitFailure;
}

}  // namespace dpp::tool
