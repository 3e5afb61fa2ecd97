// SPDX-License-Identifier: Apache-2.0
// An example device in a scratch folder: PA v2 hardware (revision 0x10030000), a 2560-pixel
// mixer, a right split, and build properties for CABL level 2, FOSS, SVI and AD. The library is
// pointed at it while the object lives; the folder is removed afterwards.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_EXAMPLE_DEVICE_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_EXAMPLE_DEVICE_H_

#include "scratch_device.h"
#include "scratch_guard.h"

namespace dpp::tool {

class ExampleDevice {
 public:
  ExampleDevice();
  ExampleDevice(const ExampleDevice&) = delete;
  ExampleDevice& operator=(const ExampleDevice&) = delete;

  // False when the scratch folder could not be made.
  bool ok() const { return ok_; }

  // When it could not: says why on standard error ("display-pp: cannot make a scratch device
  // folder in DIR: REASON"). A failure to set up is no answer of the library's, so it never
  // goes to standard output.
  void explain_failure() const;

 private:
  ScratchWindow window_;  // first: the handlers are in place before the folder is made
  emulation::ScratchDevice device_;
  bool ok_ = false;
  int error_number_ = 0;  // errno when the folder or its files could not be made
};

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_EXAMPLE_DEVICE_H_
