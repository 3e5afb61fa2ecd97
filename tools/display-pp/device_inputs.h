// SPDX-License-Identifier: Apache-2.0
// A device's inputs on their one way through the tool: named from the command line, read,
// decoded, parsed, then made into the device. Each step fills in its part and adds what it
// found; the first trouble stops the later steps, and every reason is worded once at the end.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_INPUTS_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_INPUTS_H_

#include <optional>
#include <string>
#include <vector>

#include "reasons.h"
#include "scratch_device.h"

namespace dpp::tool {

// One property a file or a --prop sets.
struct PropertyLine {
  int number = 0;          // of the line the assignment starts on, from 1; 0 for a --prop
  std::string assignment;  // KEY=VALUE, as written
  std::string key;         // without the blanks around it
  std::string value;
};

struct DeviceInput {
  enum class Role { kCapsNode, kSplitNode, kBuildProp, kPropFile };
  Role role = Role::kPropFile;
  std::string path;   // as opened; standard input under any of its names
  std::string named;  // as every message names it: the user's path, or "standard input"
  // A device folder's file that the user named only through the folder: refused unless a
  // regular file, and no input at all when it is not there.
  bool in_folder = false;
  // A folder's node that the library reads from the folder itself: only checked to be a file.
  bool library_reads = false;
  bool present = true;              // false for a folder's file that is not there
  std::optional<std::string> text;  // read, then decoded; none when a folder's file is not there
  std::vector<PropertyLine> assignments;  // a property file's, parsed
};

// The driver's two nodes, as against the property files; and a node's leaf in a device folder.
constexpr bool is_node(DeviceInput::Role role) {
  return role == DeviceInput::Role::kCapsNode || role == DeviceInput::Role::kSplitNode;
}
constexpr const char* node_leaf(DeviceInput::Role role) {
  return role == DeviceInput::Role::kCapsNode ? emulation::kCapsNode : emulation::kSplitNode;
}

struct DeviceInputs {
  bool example = false;            // the built-in example device, given or by default
  bool any_option = false;         // a device option was given: not the real device
  std::string folder;              // --device DIR or --sysfs DIR; "" for none
  const char* folder_option = "";  // which of the two named it
  std::vector<DeviceInput> files;  // the nodes' texts, then the property files in their order
  std::vector<std::string> prop_options;  // each --prop KEY=VALUE, as given
  std::vector<PropertyLine> props;        // and parsed, to be set after every file
  std::vector<Reason> notes;              // about the command line, said first
  std::optional<Reason> stop;             // the trouble or usage error that ends the making
};

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_INPUTS_H_
