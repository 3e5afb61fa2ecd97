// SPDX-License-Identifier: Apache-2.0
#include "device_opening.h"

#include "device_nodes.h"
#include "input.h"
#include "property_text.h"
#include "reasons.h"
#include "text_decoding.h"

namespace dpp::tool {
namespace {

DeviceInput input_of(DeviceInput::Role role, const std::string& path, const std::string& named,
                     bool in_folder) {
  DeviceInput input;
  input.role = role;
  input.path = path;
  input.named = named;
  input.in_folder = in_folder;
  return input;
}

// The inputs as the command line names them, and the device it falls back on.
DeviceInputs named_inputs(const Args& args) {
  const CommandSpec& command = *args.command;
  DeviceInputs inputs;
  inputs.any_option = args.device_option;
  const bool named_example = args.device == std::string(kExampleDevice);
  const bool device_folder = args.device && !named_example;  // a folder with a build.prop
  if (!command.reads_properties && (!args.props.empty() || !args.prop_files.empty())) {
    inputs.notes.push_back({Reason::Kind::kNote,
                            std::string(args.props.empty() ? "--prop-file" : "--prop") +
                                " has no effect: " + command.name + " reads no build property",
                            {}});
  }
  if (device_folder) {
    inputs.folder = *args.device;
    inputs.folder_option = "device";
  } else if (args.sysfs) {
    inputs.folder = *args.sysfs;
    inputs.folder_option = "sysfs";
  }

  // The nodes' texts the user gave; a folder's other nodes, which the library reads from the
  // folder unless a text is given, when the tool copies them beside it.
  const bool node_text = args.caps || args.split;
  for (const auto& [given, role] : {std::pair{&args.caps, DeviceInput::Role::kCapsNode},
                                    std::pair{&args.split, DeviceInput::Role::kSplitNode}}) {
    if (*given) {
      inputs.files.push_back(input_of(role, **given, input_name(**given), false));
    } else if (!inputs.folder.empty()) {
      const std::string path = inputs.folder + "/" + node_leaf(role);
      DeviceInput input = input_of(role, path, path, true);
      input.library_reads = !node_text;
      inputs.files.push_back(input);
    }
  }
  if (device_folder) {
    const std::string path = inputs.folder + "/build.prop";
    inputs.files.push_back(input_of(DeviceInput::Role::kBuildProp, path, path, true));
  }
  for (const std::string& file : args.prop_files) {
    inputs.files.push_back(input_of(DeviceInput::Role::kPropFile, file, input_name(file), false));
  }
  inputs.prop_options = args.props;
  // The nodes decide the device: properties are set over whichever device that is.
  const std::string generation = args.positional.empty() ? std::string() : args.positional[0];
  inputs.example = named_example || (example_by_default(command, generation) && !args.node_option);
  return inputs;
}

}  // namespace

Problem open_device(const Args& args, Device& device) {
  DeviceInputs inputs = named_inputs(args);
  read_inputs(inputs);
  decode_inputs(inputs);
  parse_inputs(inputs);
  make_device(inputs, device);
  const Problem problem = said(inputs.notes, inputs.stop);
  return problem.empty() ? place_nodes(inputs, device) : problem;
}

}  // namespace dpp::tool
