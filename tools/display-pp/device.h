// SPDX-License-Identifier: Apache-2.0
// The device a command reads, made once from every device option, the same way in every command:
// a folder laid out like the driver's sysfs folder, and build properties held in the tool's own
// store, which then answers the library's property reads.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_H_

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "device_inputs.h"
#include "fact.h"

namespace dpp::tool {

// The --device name of the built-in example device (examples/devices/rev-10030000-split).
inline constexpr char kExampleDevice[] = "example";

struct Device {
  bool any_option = false;  // a device option was given: not the real device
  bool example = false;     // the built-in example device, given or by default
  // Whether each node is on the device. Given one node's text alone, the other is not: a query
  // that needs it is "not given", not failed.
  bool has_caps = true;
  bool has_split = true;
  bool properties_given = false;   // a build.prop, --prop-file or --prop: not the real store
  std::string missing_build_prop;  // the --device folder's build.prop, when it has none
  std::string caps_path;           // the nodes the library reads
  std::string split_path;
  // The nodes as the user named them, for every message: the file given, the node in the folder
  // given, the example's or the driver's own, never a scratch folder the tool made.
  std::string caps_named;
  std::string split_named;

  // The emulated build properties, each with where it was last set (a file's name, or "" for
  // --prop). The library's property reads are answered from here (never from the platform's
  // store: on a device that would fail on a production build, or set read-only properties for
  // good on a debuggable one), from the first source of properties on.
  struct Property {
    std::string value;
    std::string origin;
  };
  std::map<std::string, Property, std::less<>> properties;
  // The folder the library reads the nodes from; "" for the driver's own.
  std::string root;

  // The library's answers about this device so far, by key, each worked out once (facts.h).
  mutable std::map<std::string, Fact, std::less<>> facts;

  // The emulated value of `key`, or nullopt when it is unset.
  std::optional<std::string> property(const char* key) const;
};

// A device's inputs made into the device, but for its nodes (device_nodes.h): the properties are
// emulated from the first source of them on, each with where it was set, and the library's
// property reads answered from them; each node is named as the user knows it. What it finds
// goes into `inputs`.
void make_device(DeviceInputs& inputs, Device& device);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_H_
