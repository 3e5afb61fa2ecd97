// SPDX-License-Identifier: Apache-2.0
// A scratch device folder removed when the tool is killed too: SIGINT, SIGTERM and SIGHUP (a
// user's ^C, a timeout, a closed terminal) and SIGPIPE (a reader that went away) would otherwise
// leave it, holding the nodes' text, since only a normal exit runs the folder's destructor.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_SCRATCH_GUARD_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_SCRATCH_GUARD_H_

#include <string>

namespace dpp::tool {

// Registers `folder`, a scratch device folder whose entries are at most the two nodes (and the
// grx folder above the capability node), for removal on those signals, after which the process
// dies of the signal as it would have. Several folders may be registered, each once however
// often it is named; the tool is single-threaded.
void remove_on_signal(const std::string& folder);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_SCRATCH_GUARD_H_
