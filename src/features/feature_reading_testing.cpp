// SPDX-License-Identifier: Apache-2.0
// The testing archive's view of how the feature queries read a build property
// (private/display_pp_testing.h): the same reader and the same rule for what a number asks for.
#include <stddef.h>

#include "features/feature_property.h"
#include "platform/decimal_text.h"
#include "platform/properties.h"
#include "private/display_pp_testing.h"

namespace {

static_assert(offsetof(display_pp_testing_property_reading, set) == 0, "set");
static_assert(offsetof(display_pp_testing_property_reading, number) == 4, "number");
static_assert(offsetof(display_pp_testing_property_reading, used) == 8, "used");
static_assert(offsetof(display_pp_testing_property_reading, asks) == 12, "asks");
static_assert(offsetof(display_pp_testing_property_reading, refused) == 16, "refused");
static_assert(sizeof(display_pp_testing_property_reading) == 20, "size");

}  // namespace

void display_pp_testing_read_feature_property(const char* key,
                                              struct display_pp_testing_property_reading* reading) {
  if (reading == nullptr) return;
  *reading = display_pp_testing_property_reading{0, 0, 0, 0, 0};
  if (key == nullptr) return;
  char value[dpp::platform::kPropertyValueMax];
  const int length = dpp::platform::property_get(key, value);
  if (length <= 0) return;
  reading->set = 1;
  // The number the queries take, and how much of the value it came from, read alike.
  reading->number = dpp::platform::parse_decimal(value);
  const dpp::platform::DecimalScan scan = dpp::platform::scan_decimal(value, value + length);
  reading->used = static_cast<int>(scan.end - value);
  reading->asks = dpp::features::asks_for_feature(reading->number) ? 1 : 0;
  reading->refused = dpp::features::is_build_error(reading->number) ? 1 : 0;
}
