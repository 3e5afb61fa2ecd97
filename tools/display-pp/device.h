// SPDX-License-Identifier: Apache-2.0
// Device emulation: a folder laid out like the driver's sysfs folder, and build properties held
// in the tool's own store, which then answers the library's property reads.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_H_

#include <string>

#include "args.h"

namespace dpp::tool {

// Applies --device DIR (DIR's grx/caps and kvx_fb_split, and KEY=VALUE lines of
// DIR/build.prop), --sysfs DIR and every --prop KEY=VALUE. Returns an error message or "".
std::string apply_device(const Args& args);

// True when the options name the driver's nodes (--device, --sysfs, --caps or --split): without
// them the library reads the real nodes.
bool nodes_given(const Args& args);

// Puts the KEY=VALUE lines of a build.prop text into the emulated properties, as the platform reads
// them: blank lines and "#" comments skipped, white space around key and value trimmed. Returns
// "" or an error that starts "ORIGIN:LINE: ".
std::string set_build_props(const std::string& text, const std::string& origin);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_H_
