// SPDX-License-Identifier: Apache-2.0
// Reading records: a hex dump or raw bytes, from a file or standard input, bounded in size so
// that an endless or enormous input ends in a usage error instead of running out of memory.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_INPUT_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dpp::tool {

// No record dump comes near this, comments included.
inline constexpr size_t kInputMax = size_t{64} * 1024;

// Reads all of SOURCE ("-" for standard input), at most kInputMax bytes. Returns "" or the
// error: "cannot read PATH: <the system's reason>", or that the input is too large.
std::string read_source(const std::string& source, std::string& text);

// A record of exactly `count` words from SOURCE, as a hex dump (format "hex") or as its raw
// little-endian bytes ("bin"). `what` names the record in an error ("decode v2").
std::string read_record(const std::string& source, const std::string& encoding, size_t count,
                        const std::string& what, std::vector<uint32_t>& words);

// The words as raw little-endian bytes.
std::string record_bytes(const std::vector<uint32_t>& words);

// "hex" unless --format says "bin"; an error for anything else.
std::string format_of(const std::string& value, std::string& encoding);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_INPUT_H_
