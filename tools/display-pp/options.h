// SPDX-License-Identifier: Apache-2.0
// A command line as the commands read it: every option converted and checked once, by the
// parser, into a field of its type. No command looks an option up by its name.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_OPTIONS_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dpp::tool {

// How a record is written: a hex dump, the default, or its raw little-endian bytes.
inline constexpr char kHexDump[] = "hex";
inline constexpr char kRawBytes[] = "bin";
inline constexpr const char* kEncodings[] = {kHexDump, kRawBytes};

// A mask as given: its value, and its text for the note on a decimal mask.
struct Mask {
  uint32_t value = 0;
  std::string text;
};

struct CommandSpec;

struct Args {
  const CommandSpec* command = nullptr;  // the command's row of the table, which parsed these
  std::vector<std::string> positional;

  // Flags.
  bool help = false;
  bool json = false;
  bool log = false;
  bool floor = false;
  bool disable = false;
  bool words = false;
  bool registers = false;
  bool exit_code = false;
  bool quiet = false;
  bool csv = false;

  // Numbers: decimal, or hex after 0x, in the signed 32-bit range.
  std::optional<int32_t> hue;
  std::optional<int32_t> sat;
  std::optional<int32_t> val;
  std::optional<int32_t> cont;
  std::optional<int32_t> thresh;
  std::optional<int32_t> offset;
  std::optional<int32_t> amount;
  std::optional<Mask> bits;

  // Choices, each one of its option's list.
  std::optional<std::string> zone;
  std::optional<std::string> format;
  std::optional<std::string> out_format;

  // Folders and inputs (files, or standard input), as the user named them.
  std::optional<std::string> device;
  std::optional<std::string> sysfs;
  std::optional<std::string> caps;
  std::optional<std::string> split;
  std::optional<std::string> record;
  std::optional<std::string> file;
  std::optional<std::string> current;  // H,S,V,C,T or "record"

  // Repeatable, in order.
  std::vector<std::string> prop_files;
  std::vector<std::string> props;

  // Whether any option of the device group was given: not the real device.
  bool device_option = false;
  // Whether any option that names the device's nodes was given (not the properties alone).
  bool node_option = false;
};

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_OPTIONS_H_
