// SPDX-License-Identifier: Apache-2.0
// Reading records: a hex dump or raw bytes, from a file or standard input, bounded in size so
// that an endless or enormous input ends in a usage error instead of running out of memory.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_INPUT_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device_inputs.h"
#include "display_pp.h"
#include "options.h"
#include "problem.h"
#include "reasons.h"

namespace dpp::tool {

// What an input is, and the most of it the tool reads: each kind has its own bound, named in
// the error when an input goes past it.
struct InputKind {
  const char* what;  // "a record", as the error names it
  size_t max_bytes;
  // Opened without blocking: a FIFO in a file's place gives what it holds now, and a writer
  // that has not written yet is a read error, not a wait.
  bool nonblocking = false;
  // Refused unless a regular file: for a file the user did not name, which could be anything.
  bool regular_only = false;
};
// No record dump comes near this, comments included.
inline constexpr InputKind kRecordInput{"a record", size_t{64} * 1024};
// A whole adb shell getprop dump is a few hundred KiB.
inline constexpr InputKind kPropertyInput{"a property file", size_t{16} << 20};
// The library reads a node only while it is shorter than this.
inline constexpr InputKind kNodeInput{"a node the library reads", DISPLAY_PP_NODE_MAX_BYTES - 1};

// Reads all of SOURCE ("-" for standard input; its other names are opened as files), at most
// `kind.max_bytes`. Returns nothing, or the trouble: "cannot read NAME: " and the system's
// reason, or that the input is larger than its kind.
std::optional<Reason> read_source(const std::string& source, const std::string& name,
                                  const InputKind& kind, std::string& text);

// The reading step of a device's inputs: the folder checked, every file read as it is.
void read_inputs(DeviceInputs& inputs);

// A record of exactly `count` words from SOURCE, as a hex dump (format "hex") or as its raw
// little-endian bytes ("bin"). `what` names the record in an error ("decode v2").
Problem read_record(const std::string& source, const std::string& encoding, size_t count,
                    const std::string& what, std::vector<uint32_t>& words);

// The words as raw little-endian bytes.
std::string record_bytes(const std::vector<uint32_t>& words);

// What a file that is not a regular one is ("a FIFO"), for a refusal or a reason.
const char* file_type(unsigned mode);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_INPUT_H_
