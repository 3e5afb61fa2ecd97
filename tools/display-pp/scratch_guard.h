// SPDX-License-Identifier: Apache-2.0
// A scratch device folder removed when the tool is killed too: every signal whose default ends the
// process and that a handler can catch (^C, a timeout, a closed terminal, a reader that went
// away, a file size limit, a timer, ...) would otherwise leave it, holding the nodes' text, since
// only a normal exit runs the folder's destructor.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_SCRATCH_GUARD_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_SCRATCH_GUARD_H_

#include <string>

namespace dpp::tool {

// Registers `folder`, a scratch device folder whose entries are at most the two nodes (and the
// folder above the capability node), for removal on those signals, after which the process
// dies of the signal as it would have. Several folders may be registered, each once however
// often it is named; the tool is single-threaded.
void remove_on_signal(const std::string& folder);

// Held while a scratch folder is made and registered: the handlers are in place before the
// folder exists, and those signals wait until it is registered, so that no signal finds a folder
// its handler does not know. release() (or the end of its life) lets them through.
class ScratchWindow {
 public:
  ScratchWindow();
  ~ScratchWindow() { release(); }
  ScratchWindow(const ScratchWindow&) = delete;
  ScratchWindow& operator=(const ScratchWindow&) = delete;
  void release();

 private:
  bool open_ = true;
};

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_SCRATCH_GUARD_H_
