// SPDX-License-Identifier: Apache-2.0
// Scratch folders, in the place the platform keeps them.
#ifndef DISPLAY_PP_EMULATION_SCRATCH_DIR_H_
#define DISPLAY_PP_EMULATION_SCRATCH_DIR_H_

#include <string>

namespace dpp::scratch {

// Where scratch folders go: $TMPDIR when it is set and not empty; otherwise /data/local/tmp on
// an Android device, which has no /tmp, and /tmp on a host.
std::string base_dir();

// Makes a new, private folder "<base_dir()>/<prefix>.XXXXXX" and returns its path, or an empty
// string when it can't be made (errno then says why).
std::string make_dir(const char* prefix);

}  // namespace dpp::scratch

#endif  // DISPLAY_PP_EMULATION_SCRATCH_DIR_H_
