// SPDX-License-Identifier: Apache-2.0
// The device a command reads, made once from every device option, the same way in every command.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_OPENING_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_OPENING_H_

#include "args.h"
#include "device.h"
#include "problem.h"

namespace dpp::tool {

// Makes the device from --device DIR|example (its two nodes at their leaves under DIR, and
// DIR/build.prop), --sysfs DIR (the nodes only), --caps FILE|- and --split FILE|- (a node's
// text, over a device's node, the device's other node kept), each --prop-file FILE|- (a later
// file over an earlier one, each key overridden said) and every --prop KEY=VALUE over them all.
// Without a node option (--device, --sysfs, --caps, --split): the device the command's row of
// the table names for the first operand (the example device or the real one); the property
// options alone never move a command off its default device. A command whose row reads no
// build property notes that the property options it was given have no effect.
//
// Each input goes one way: named, read, decoded, parsed, made into the device; the notes are
// said once that is done. Returns what stopped it, if anything.
Problem open_device(const Args& args, Device& device);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_DEVICE_OPENING_H_
