// SPDX-License-Identifier: Apache-2.0
// What may come next on a display-pp command line, for the bash completion (display-pp.bash):
// from the parser's own table of commands and options, at completion time.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_COMPLETION_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_COMPLETION_H_

#include <string>
#include <vector>

namespace dpp::tool {

// The candidates for `words[index]`, as bash splits a command line (words[0] the tool, an '='
// a word of its own): words, "<files>" or "<folders>" for the shell's own completion of paths.
std::vector<std::string> completion(size_t index, const std::vector<std::string>& words);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_COMPLETION_H_
