// SPDX-License-Identifier: Apache-2.0
// Device emulation: a folder laid out like the driver's sysfs folder, and build properties held
// in the tool's own store, which then answers the library's property reads.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_H_

#include <optional>
#include <string>

#include "args.h"

namespace dpp::tool {

// The --device name of the built-in example device (examples/devices/rev-10030000-split).
inline constexpr char kExampleDevice[] = "example";

// True for --device example.
bool is_example(const Args& args);

// Applies the device options, every command's that reads the device alike: --device DIR (its two
// nodes at their leaves under DIR, and DIR/build.prop), or --device example; --sysfs DIR (the nodes
// only); --caps FILE|- and --split FILE|- (a node's text, over a device's nodes: the device
// then gives its properties); --prop-file FILE|- and every --prop KEY=VALUE over the device's
// properties. Returns an error message or "".
std::string apply_device(const Args& args);

// True when the nodes' text was given (--caps or --split) but not this one's (`option`), and no
// device folder gives it: the emulated device has no such node.
bool node_missing(const Args& args, const char* option);

// Puts the example device's build properties into the emulated ones. "" or why not (the
// example's own build.prop broken).
std::string set_example_build_props();

// The first device option given ("device", "sysfs", "caps", "split", "prop-file", "prop"), or
// nullptr when none is: the command then runs on the real device (or on its own default).
const char* device_option_given(const Args& args);

// The capability node the library reads now: the emulated device's, or the real one.
std::string capability_node_path();

// True when the options name the driver's nodes (--device, --sysfs, --caps or --split): without
// them the library reads the real nodes.
bool nodes_given(const Args& args);

// Puts the KEY=VALUE lines of a build.prop text into the emulated properties, as the platform reads
// them: blank lines and "#" comments skipped, white space around key and value trimmed. Returns
// "" or an error that starts "ORIGIN:LINE: ".
std::string set_build_props(const std::string& text, const std::string& origin);

// Whether any property input was given (a device's build.prop, the example's, --prop-file,
// --prop): without one the properties are not given, as a node can be.
bool properties_emulated();

// The emulated value of `key`, or nullopt when it is unset.
std::optional<std::string> emulated_property(const char* key);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_H_
