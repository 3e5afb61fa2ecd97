// SPDX-License-Identifier: Apache-2.0
// The shipped library's queries as a client meets them: linked against libdisplay_pp.so (not the
// testing archive, whose property read goes through the tests' reader), on the driver's real
// node paths, which scripts/instruction-counts.sh lays out with the example device's nodes in a
// private mount namespace. The build properties are the example device's, set in the installed
// host store. Under callgrind each case zeroes the counters, calls one export kCalls times and
// dumps the totals under "export:case", as instruction_counts does; run natively it prints each
// case's wall time per call (the lowest of several rounds).
// Run: valgrind --tool=callgrind shipped_query_counts   (or natively, for the wall times)
#include <time.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display_pp.h"
#include "display_pp/host_properties.h"
#include "example_device_data.h"

namespace {

constexpr int kCalls = 1000;
constexpr int kWallCalls = 200000;
constexpr int kWallRounds = 7;
volatile int32_t g_sink;

[[noreturn]] void fail(const char* name, const char* what) {
  std::fprintf(stderr, "%s: %s\n", name, what);
  std::exit(1);
}

double now_ns() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Every call must return `expected`; under callgrind the totals are dumped under `name`,
// natively the lowest wall time per call of kWallRounds rounds is printed.
template <typename Call>
void measure(const char* name, Call call, int32_t expected) {
  if (RUNNING_ON_VALGRIND) {
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < kCalls; ++i) {
      const int32_t result = call();
      if (result != expected) fail(name, "unexpected result");
      g_sink = result;
    }
    CALLGRIND_DUMP_STATS_AT(name);
    return;
  }
  double best = 0;
  for (int round = 0; round < kWallRounds; ++round) {
    const double start = now_ns();
    for (int i = 0; i < kWallCalls; ++i) g_sink = call();
    const double per_call = (now_ns() - start) / kWallCalls;
    if (round == 0 || per_call < best) best = per_call;
  }
  if (call() != expected) fail(name, "unexpected result");
  std::printf("%s %.2f ns\n", name, best);
}

// The example device's build properties, KEY=VALUE lines, into the host store.
void set_example_properties() {
  const char* text = dpp::example::kBuildProp;
  while (*text != '\0') {
    const char* end = std::strchr(text, '\n');
    const std::string line(text,
                           end != nullptr ? static_cast<size_t>(end - text) : std::strlen(text));
    text = end != nullptr ? end + 1 : text + line.size();
    const size_t equals = line.find('=');
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    if (property_set(key.c_str(), line.substr(equals + 1).c_str()) != 0) fail("setup", "property");
  }
}

}  // namespace

int main() {
  set_example_properties();
  int32_t rev = 0;
  if (display_pp_get_hw_revision(&rev) != 0) {
    fail("setup", "no revision: run in the namespace scripts/instruction-counts.sh lays out");
  }
  // The example device asks for every feature and has CABL level 2, FOSS and AD, not SVI.
  measure(
      "display_pp_cabl_supported:set", [] { return display_pp_cabl_supported(); }, 2);
  measure(
      "display_pp_foss_supported:set", [] { return display_pp_foss_supported(); }, 1);
  measure(
      "display_pp_svi_supported:set", [] { return display_pp_svi_supported(); }, 0);
  measure(
      "display_pp_ad_supported:set", [] { return display_pp_ad_supported(); }, 1);
  measure(
      "display_pp_pa_v2_supported:cached", [] { return display_pp_pa_v2_supported(); }, 1);
  std::printf("calls per case: %d\n", kCalls);
  return 0;
}
