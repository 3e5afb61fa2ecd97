// SPDX-License-Identifier: Apache-2.0
// The internal archive's property reader switch: a test or the tool may answer the library's
// reads in place of the platform's store. The shipped library reads the store directly
// (properties.h) and has no file of this kind.
#include "platform/properties.h"

void dpp_internal_set_property_reader(dpp_internal_property_reader reader) {
  dpp::platform::g_property_reader.store_release(reader != nullptr ? reader : &::property_get);
}
