// SPDX-License-Identifier: Apache-2.0
// The answer to a conversion handed a missing record.
#ifndef DISPLAY_PP_PA_MISSING_RECORD_H_
#define DISPLAY_PP_PA_MISSING_RECORD_H_

#include <stdint.h>

namespace dpp::pa {

// -1. Defined in another file (global_range.cpp), so that the compiler can't see the value:
// the pointer checks then jump straight here, instead of clang setting -1 up front to share one
// return, which costs the disable answer, the v1 encoder's most frequent short path, an
// instruction.
int32_t missing_record();

}  // namespace dpp::pa

#endif  // DISPLAY_PP_PA_MISSING_RECORD_H_
