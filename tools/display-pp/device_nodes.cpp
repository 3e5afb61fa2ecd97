// SPDX-License-Identifier: Apache-2.0
#include "device_nodes.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "output.h"
#include "private/display_pp_testing.h"
#include "reasons.h"
#include "scratch_device.h"
#include "scratch_dir.h"
#include "scratch_guard.h"

namespace dpp::tool {
namespace {

// The scratch folder, made once, after every input was read, and registered for removal at
// exit or on a fatal signal.
emulation::ScratchDevice* scratch_nodes(Problem& problem) {
  ScratchWindow window;  // until the folder is registered
  static emulation::ScratchDevice scratch("display-pp-nodes");
  if (!scratch.ok()) {
    const int why = errno;
    // Single-threaded, and nothing of the tool's sets the environment.
    const char* tmpdir = std::getenv("TMPDIR");  // NOLINT(concurrency-mt-unsafe)
    std::string error = "cannot make a scratch folder in " + shown(scratch::base_dir());
    if (tmpdir != nullptr && *tmpdir != '\0') error += " (TMPDIR)";
    problem = Problem::trouble(error + ": " + system_error_text(why));
    return nullptr;
  }
  remove_on_signal(scratch.path());
  return &scratch;
}

}  // namespace

Problem place_nodes(const DeviceInputs& inputs, Device& device) {
  bool node_text = false;  // a node's text, given or copied from the folder
  bool caps_text = false;
  bool split_text = false;
  for (const DeviceInput& input : inputs.files) {
    if (!is_node(input.role) || !input.text) continue;
    node_text = true;
    caps_text = caps_text || input.role == DeviceInput::Role::kCapsNode;
    split_text = split_text || input.role == DeviceInput::Role::kSplitNode;
  }
  std::string root = inputs.folder;
  if (inputs.example || node_text) {
    Problem problem;
    emulation::ScratchDevice* scratch = scratch_nodes(problem);
    if (scratch == nullptr) return problem;
    if (inputs.example && !scratch->write_example()) {
      return Problem::trouble("cannot write the example device's nodes in " +
                              shown(scratch->path()));
    }
    for (const DeviceInput& input : inputs.files) {
      if (is_node(input.role) && input.text &&
          !scratch->write(node_leaf(input.role), *input.text)) {
        return Problem::trouble("cannot write the node in " + shown(scratch->path()));
      }
    }
    root = scratch->path();
  }
  if (root.empty()) {
    device.caps_path = DISPLAY_PP_CAPS_NODE_PATH;
    device.split_path = DISPLAY_PP_SPLIT_NODE_PATH;
    return Problem();
  }
  // Given one node's text alone, the other is not on the device.
  const bool whole = !inputs.folder.empty() || inputs.example;
  device.has_caps = whole || caps_text;
  device.has_split = whole || split_text;
  device.root = root;
  display_pp_testing_set_sysfs_root(device.root.c_str());
  device.caps_path = device.root + "/" + emulation::kCapsNode;
  device.split_path = device.root + "/" + emulation::kSplitNode;
  return Problem();
}

}  // namespace dpp::tool
