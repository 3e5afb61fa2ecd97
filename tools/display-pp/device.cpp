// SPDX-License-Identifier: Apache-2.0
#include "device.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "cli.h"
#include "output.h"
#include "private/display_pp_testing.h"
#include "private/platform_properties.h"
#include "scratch_device.h"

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
  for (const DeviceInput& input : inputs.files) {
    const bool properties = !is_node(input.role);
    // From the first source of properties on, the library reads the emulated ones only.
    if (properties && input.text) emulate_properties(device);
    if (input.role == DeviceInput::Role::kBuildProp && !input.text) {
      device.missing_build_prop = input.path;
    }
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
}

}  // namespace dpp::tool
