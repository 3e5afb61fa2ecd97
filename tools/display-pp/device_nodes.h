// SPDX-License-Identifier: Apache-2.0
// The device's nodes, the last step of its making: a folder used as it is, or the nodes the tool
// lays out itself (the texts given, the built-in example device's) in a scratch folder that no
// exit or fatal signal leaves behind. The library is then pointed at them.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_NODES_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_NODES_H_

#include "device.h"
#include "device_inputs.h"
#include "problem.h"

namespace dpp::tool {

// Places the nodes of `inputs` for `device`; returns what stopped it, if anything.
Problem place_nodes(const DeviceInputs& inputs, Device& device);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_NODES_H_
