// SPDX-License-Identifier: Apache-2.0
// Property values as any store might hand them out: whatever bytes, whatever length it reports
// (the platform's always terminates; this one need not). The CABL query must answer what
// strtoll reads from the value (cut at the buffer's last byte), clamped to 32 bits, and 0 when
// the store reports nothing; it must never read past the buffer.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "display_pp.h"
#include "display_pp/host_properties.h"
#include "fuzz_support.h"
#include "private/display_pp_testing.h"

namespace {

constexpr size_t kValueMax = HOST_PROPERTY_VALUE_MAX;  // as the platform's PROP_VALUE_MAX
const uint8_t* g_data;
size_t g_size;
int g_reported;

// The store: the input's bytes, the rest of the buffer filled with its last byte, and the
// length the input chose.
int fuzzed_property_get(const char*, char* value, const char*) {
  const size_t copied = g_size < kValueMax ? g_size : kValueMax;
  std::memcpy(value, g_data, copied);
  std::memset(value + copied, copied > 0 ? g_data[copied - 1] : 'x', kValueMax - copied);
  return g_reported;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dpp::fuzz;
  if (size == 0) return 0;
  // The first byte: the length the store reports, -16..239.
  g_reported = static_cast<int>(data[0]) - 16;
  g_data = data + 1;
  g_size = size - 1;
  display_pp_testing_set_property_reader(fuzzed_property_get);
  const int32_t level = display_pp_cabl_supported();
  display_pp_testing_set_property_reader(nullptr);

  int32_t expected = 0;
  if (g_reported > 0) {
    char value[kValueMax];
    fuzzed_property_get(nullptr, value, nullptr);
    value[kValueMax - 1] = '\0';
    const long long parsed = std::strtoll(value, nullptr, 10);
    expected = parsed > INT32_MAX   ? INT32_MAX
               : parsed < INT32_MIN ? INT32_MIN
                                    : static_cast<int32_t>(parsed);
  }
  if (level != expected) fail("CABL level differs from strtoll's reading of the value");
  return 0;
}
