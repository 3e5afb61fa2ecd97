// SPDX-License-Identifier: Apache-2.0
// Text as phones, Windows shells and platform trees write it, read one way for every input the
// tool takes as text (property files, nodes given as text, hex records): UTF-8 with or without a
// byte-order mark, or UTF-16 little- or big-endian with or without one, as a Windows shell's
// redirect writes it; LF, CRLF or CR CR LF line ends. A phone's own files are UTF-8 with LF, so
// the decoded text is what the phone holds.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_TEXT_DECODING_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_TEXT_DECODING_H_

#include <string>

#include "device_inputs.h"

namespace dpp::tool {

// `raw` as UTF-8 with LF line ends, or "" and `well_formed` false for UTF-16 that is not well
// formed. A CR that ends no line is kept.
std::string decoded_text(const std::string& raw, bool& well_formed);

// Why an input could not be decoded, after its name.
inline constexpr char kNotText[] = " is neither UTF-8 nor well-formed UTF-16: save it as UTF-8";

// The decoding step of a device's inputs: every file the tool read, as the phone holds it. A
// folder's own node is read as it is, as the library reads the rest of the folder.
void decode_inputs(DeviceInputs& inputs);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_TEXT_DECODING_H_
