// SPDX-License-Identifier: Apache-2.0
// An emulated device: a scratch folder laid out like the driver's sysfs folder (its two nodes at
// their leaves), and the build properties that go with it. The one way the tool, the tests, the
// benchmarks and the fuzzers stand a device up; never part of the library.
#ifndef DISPLAY_PP_EMULATION_SCRATCH_DEVICE_H_
#define DISPLAY_PP_EMULATION_SCRATCH_DEVICE_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display_pp.h"

namespace dpp::emulation {

inline constexpr char kCapsNode[] = DISPLAY_PP_CAPS_NODE_LEAF;
inline constexpr char kSplitNode[] = DISPLAY_PP_SPLIT_NODE_LEAF;
// The folder the capability node sits in, below the driver's folder.
inline constexpr std::string_view kCapsFolder =
    std::string_view(kCapsNode).substr(0, std::string_view(kCapsNode).rfind('/'));

class ScratchDevice {
 public:
  // Makes a private scratch folder "<prefix>.XXXXXX" (see scratch_dir.h); ok() says whether it
  // could be made, and errno then says why not.
  explicit ScratchDevice(const char* prefix);
  // Points the library back at the real nodes if it was pointed here, and removes the folder
  // with everything in it.
  ~ScratchDevice();
  ScratchDevice(const ScratchDevice&) = delete;
  ScratchDevice& operator=(const ScratchDevice&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

  // Writes `content` (any bytes) to `relative`, creating the folders above it.
  bool write(const std::string& relative, const std::string& content) const;
  // Makes `relative` a folder, for nodes that are folders where a file is expected. False when
  // it is there already, or a file stands in its way.
  [[nodiscard]] bool make_dir(const std::string& relative) const;
  // Removes the file or empty folder `relative`, if it exists.
  void remove(const std::string& relative) const;

  // Writes the example device's two nodes (examples/devices/rev-10030000-split).
  bool write_example() const;

  // Makes the library read its nodes from this folder, until destruction.
  void use();

 private:
  std::string path_;
  bool used_ = false;
  // The files and folders this device made, oldest first, for a removal that needs no
  // descriptor.
  mutable std::vector<std::string> made_;
};

// The example device's folder below examples/devices/, where its files live.
const char* example_device_name();

// The example device's two nodes as its folder holds them.
const char* example_caps_node();
const char* example_split_node();

// The example device's build properties, KEY=VALUE.
std::vector<std::pair<std::string, std::string>> example_build_props();

}  // namespace dpp::emulation

#endif  // DISPLAY_PP_EMULATION_SCRATCH_DEVICE_H_
