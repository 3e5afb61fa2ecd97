// SPDX-License-Identifier: Apache-2.0
#include "device.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "cli.h"
#include "output.h"
#include "private/display_pp_testing.h"
#include "private/platform_properties.h"
#include "scratch_device.h"
#include "scratch_dir.h"
#include "scratch_guard.h"

namespace dpp::tool {
namespace {

// The device whose properties the library's property reads see: the one being made, then the
// command's, which lives as long as the command's library calls.
const Device* g_answering = nullptr;

// The platform's limits, terminating zero included, so that what is emulated could be set.
constexpr size_t kPropertyKeyMax = DISPLAY_PP_STORE_KEY_MAX;
constexpr size_t kPropertyValueMax = DISPLAY_PP_STORE_VALUE_MAX;

// The platform's property_get contract: the value (or the default, or "") copied out with its
// terminator, and its length returned.
int emulated_property_get(const char* key, char* value, const char* default_value) {
  const auto found = g_answering->properties.find(key);
  const char* text = found != g_answering->properties.end() ? found->second.value.c_str()
                     : default_value != nullptr             ? default_value
                                                            : "";
  const size_t length = std::min(std::strlen(text), kPropertyValueMax - 1);
  std::memcpy(value, text, length);
  value[length] = '\0';
  return static_cast<int>(length);
}

// The build properties the library reads; every other key of a property file is no concern of
// the emulated device's.
#define DISPLAY_PP_TOOL_KEY(name, key) key,
constexpr const char* kLibraryKeys[] = {DISPLAY_PP_PROPERTIES(DISPLAY_PP_TOOL_KEY)};
#undef DISPLAY_PP_TOOL_KEY

bool library_reads(const std::string& key) {
  for (const char* known : kLibraryKeys) {
    if (key == known) return true;
  }
  return false;
}

// From the first source of properties on (a device's build.prop, a property file, a --prop),
// the library reads the emulated properties only: a dump without a key means the key is unset.
void emulate_properties(Device& device) {
  device.properties_given = true;
  g_answering = &device;
  display_pp_testing_set_property_reader(emulated_property_get);
}

// A property into the emulated ones, from the file `origin` or ("") from --prop. A file's keys
// that the library never reads are skipped (a getprop dump holds hundreds); a --prop one is
// said, since it was asked for and does nothing. A file that sets a key an earlier file set says
// so when it changes the value: the later one holds. A property the store could not hold is
// trouble with its file, or a mistake in the command line.
void set_property(const PropertyLine& line, const std::string& origin, DeviceInputs& inputs,
                  Device& device) {
  const bool from_file = !origin.empty();
  if (from_file && !library_reads(line.key)) return;
  const std::string where = from_file ? "{=}:" + std::to_string(line.number) + ": " : "";
  std::vector<std::string> tokens;
  if (from_file) tokens.push_back(origin);
  if (line.key.size() >= kPropertyKeyMax || line.value.size() >= kPropertyValueMax) {
    tokens.push_back(line.assignment);
    inputs.stop = Reason{from_file ? Reason::Kind::kTrouble : Reason::Kind::kUsage,
                         where + "cannot emulate the property (a key of " +
                             std::to_string(kPropertyKeyMax) + " or more bytes, or a value of " +
                             std::to_string(kPropertyValueMax) + " or more): {}",
                         tokens};
    return;
  }
  emulate_properties(device);
  if (!library_reads(line.key)) {
    const std::string known =
        joined(std::vector<std::string>(std::begin(kLibraryKeys), std::end(kLibraryKeys)), ", ");
    inputs.notes.push_back({Reason::Kind::kNote,
                            "--prop {} has no effect: the library reads only " + known,
                            {line.key}});
    return;
  }
  if (from_file && device.properties.count(line.key) != 0) {
    const Device::Property& earlier = device.properties.at(line.key);
    if (!earlier.origin.empty() && earlier.origin != origin && earlier.value != line.value) {
      inputs.notes.push_back({Reason::Kind::kNote,
                              "{=}: {=}={=} over {=}'s {}",
                              {origin, line.key, line.value, earlier.origin, earlier.value}});
    }
  }
  device.properties[line.key] = Device::Property{line.value, origin};
  // A value the library takes less of than it holds ("0x1", "2 levels") is said, from the
  // library's own reading.
  display_pp_testing_property_reading reading{};
  display_pp_testing_read_feature_property(line.key.c_str(), &reading);
  if (reading.set && static_cast<size_t>(reading.used) != line.value.size()) {
    std::vector<std::string> said = {from_file ? origin : std::string("--prop"), line.key,
                                     line.value};
    std::string text = "{=}: {=}={=} reads as " + std::to_string(reading.number) + ": ";
    if (reading.used == 0) {
      text += "the library finds no number in it";
    } else {
      text += "the library takes its number from {}";
      said.push_back(line.value.substr(0, static_cast<size_t>(reading.used)));
    }
    inputs.notes.push_back({Reason::Kind::kNote, text, said});
  }
}

// The scratch folder of the nodes the tool lays out itself (the nodes' text, the built-in example
// device): made once, after every input was read, and removed at exit or on a fatal signal.
emulation::ScratchDevice* scratch_nodes(std::optional<Reason>& trouble) {
  ScratchWindow window;  // until the folder is registered
  static emulation::ScratchDevice device("display-pp-nodes");
  if (!device.ok()) {
    const int why = errno;
    // Single-threaded, and nothing of the tool's sets the environment.
    const char* tmpdir = std::getenv("TMPDIR");  // NOLINT(concurrency-mt-unsafe)
    const bool from_tmpdir = tmpdir != nullptr && *tmpdir != '\0';
    trouble = Reason{Reason::Kind::kTrouble,
                     std::string("cannot make a scratch folder in {}") +
                         (from_tmpdir ? " (TMPDIR)" : "") + ": " + system_error_text(why),
                     {scratch::base_dir()}};
    return nullptr;
  }
  remove_on_signal(device.path());
  return &device;
}

const char* node_leaf(DeviceInput::Role role) {
  return role == DeviceInput::Role::kCapsNode ? emulation::kCapsNode : emulation::kSplitNode;
}

// The scratch nodes: the example's, then the text read over them. Their folder, or nothing.
std::optional<std::string> lay_out_nodes(DeviceInputs& inputs) {
  emulation::ScratchDevice* scratch = scratch_nodes(inputs.stop);
  if (scratch == nullptr) return std::nullopt;
  if (inputs.example && !scratch->write_example()) {
    inputs.stop = Reason{
        Reason::Kind::kTrouble, "cannot write the example device's nodes in {}", {scratch->path()}};
    return std::nullopt;
  }
  for (const DeviceInput& input : inputs.files) {
    const bool node =
        input.role == DeviceInput::Role::kCapsNode || input.role == DeviceInput::Role::kSplitNode;
    if (node && input.text && !scratch->write(node_leaf(input.role), *input.text)) {
      inputs.stop =
          Reason{Reason::Kind::kTrouble, "cannot write the node in {}", {scratch->path()}};
      return std::nullopt;
    }
  }
  return scratch->path();
}

}  // namespace

std::optional<std::string> Device::property(const char* key) const {
  const auto found = properties.find(key);
  if (found == properties.end()) return std::nullopt;
  return found->second.value;
}

void make_device(DeviceInputs& inputs, Device& device) {
  device = Device{};
  if (inputs.stop) return;
  device.any_option = inputs.any_option;
  device.example = inputs.example;

  // The properties: the device's build.prop, then each --prop-file, then each --prop, a later one
  // over an earlier one.
  if (inputs.example) {
    emulate_properties(device);
    for (const auto& [key, value] : emulation::example_build_props()) {
      std::string assignment = key;
      assignment += '=';
      assignment += value;
      set_property(PropertyLine{1, assignment, key, value}, "the example device's build.prop",
                   inputs, device);
    }
  }
  bool node_text = false;  // a node's text, given or copied from the folder
  for (const DeviceInput& input : inputs.files) {
    const bool properties =
        input.role == DeviceInput::Role::kBuildProp || input.role == DeviceInput::Role::kPropFile;
    // From the first source of properties on, the library reads the emulated ones only.
    if (properties && input.text) emulate_properties(device);
    if (input.role == DeviceInput::Role::kBuildProp && !input.text) {
      device.missing_build_prop = input.path;
    }
    const bool node =
        input.role == DeviceInput::Role::kCapsNode || input.role == DeviceInput::Role::kSplitNode;
    node_text = node_text || (node && input.text.has_value());
    for (const PropertyLine& line : input.assignments) {
      set_property(line, input.named, inputs, device);
      if (inputs.stop) return;
    }
  }
  for (const PropertyLine& line : inputs.props) {
    set_property(line, std::string(), inputs, device);
    if (inputs.stop) return;
  }

  // Each node by the name the user knows it by: the file given, the folder's, the example's or
  // the driver's own.
  for (const DeviceInput::Role role :
       {DeviceInput::Role::kCapsNode, DeviceInput::Role::kSplitNode}) {
    std::string& named =
        role == DeviceInput::Role::kCapsNode ? device.caps_named : device.split_named;
    const std::string leaf = node_leaf(role);
    if (!inputs.folder.empty()) {
      named = inputs.folder + "/" + leaf;
    } else if (inputs.example) {
      named = "the example device's " + leaf;
    } else {
      named = std::string(DISPLAY_PP_DRIVER_FOLDER) + "/" + leaf;
    }
    for (const DeviceInput& input : inputs.files) {
      if (input.role == role && !input.in_folder) named = input.named;
    }
  }

  // The nodes: a folder as it is, or laid out here.
  std::string root = inputs.folder;
  if (inputs.example || node_text) {
    const std::optional<std::string> scratch = lay_out_nodes(inputs);
    if (!scratch) return;
    root = *scratch;
  }
  if (root.empty()) {
    device.caps_path = DISPLAY_PP_CAPS_NODE_PATH;
    device.split_path = DISPLAY_PP_SPLIT_NODE_PATH;
    return;
  }
  // Given one node's text alone, the other is not on the device.
  bool caps_text = false;
  bool split_text = false;
  for (const DeviceInput& input : inputs.files) {
    caps_text = caps_text || (input.role == DeviceInput::Role::kCapsNode && input.text);
    split_text = split_text || (input.role == DeviceInput::Role::kSplitNode && input.text);
  }
  const bool whole = !inputs.folder.empty() || inputs.example;
  device.has_caps = whole || caps_text;
  device.has_split = whole || split_text;
  device.root = root;
  display_pp_testing_set_sysfs_root(device.root.c_str());
  device.caps_path = device.root + "/" + emulation::kCapsNode;
  device.split_path = device.root + "/" + emulation::kSplitNode;
}

}  // namespace dpp::tool
