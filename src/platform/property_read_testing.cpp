// SPDX-License-Identifier: Apache-2.0
// The testing archive's property read: through the reader a test or the tool installed
// (private/display_pp_testing.h), which is the platform's property_get until then. The tool
// emulates a device's build properties this way without writing the platform's store.
#include "platform/atomic_word.h"
#include "platform/properties.h"
#include "private/display_pp_testing.h"

namespace dpp::platform {
namespace {

// Constant-initialised with the store's address: no initialiser runs at load.
AtomicWord<display_pp_testing_property_reader> g_property_reader{&::property_get};

}  // namespace

int read_property(const char* key, char* value) {
  return g_property_reader.load_acquire()(key, value, nullptr);
}

}  // namespace dpp::platform

void display_pp_testing_set_property_reader(display_pp_testing_property_reader reader) {
  dpp::platform::g_property_reader.store_release(reader != nullptr ? reader : &::property_get);
}
