// SPDX-License-Identifier: Apache-2.0
// What the tool says about the user's input. A token from outside (a path, a line of a file, a
// value) may hold any bytes, so it is shown escaped; and while a device is being made, what each
// step finds is kept as a reason, words and tokens apart, and worded once when it is said.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_REASONS_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_REASONS_H_

#include <optional>
#include <string>
#include <vector>

#include "problem.h"

namespace dpp::tool {

// `text` with every byte that is not printable ASCII, and each byte of `also`, written as \xHH:
// a value from a file as a line of text or JSON shows it, whatever bytes it holds.
std::string escaped(const std::string& text, const char* also = "\\");

// A token as an error message shows it: quoted, cut to a few dozen characters, with every byte
// that is not printable ASCII escaped, and an empty one as ''.
std::string shown(const std::string& token);

// A note, or what stops the making of a device: the tool's words, with "{}" where a token goes
// shown (quoted) and "{=}" where one goes escaped only (a file's name before ":LINE:"), and the
// tokens in their order.
struct Reason {
  enum class Kind { kNote, kTrouble, kUsage };
  Kind kind = Kind::kNote;
  std::string text;
  std::vector<std::string> tokens;
};

// The reason's words with its tokens in place.
std::string worded(const Reason& reason);

// Says the notes (each through the one channel of notes) and returns what `stop` is, worded:
// a usage error or trouble with an input, or nothing.
Problem said(const std::vector<Reason>& notes, const std::optional<Reason>& stop);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_REASONS_H_
