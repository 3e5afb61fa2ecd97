/* SPDX-License-Identifier: Apache-2.0 */
/* Stand-in for the compiler's minimal UBSan runtime (libclang_rt.ubsan_minimal-<arch>-android.a),
 * which the platform links into every module built with the integer sanitizer: the handlers
 * that the sanitizer's checks call, with the names of the runtime's interface, each of which
 * reports and aborts. Only their names matter to the link. */
#include "ubsan_handlers.h"

#define HANDLER(name)                           \
  void __ubsan_handle_##name##_minimal(void) {} \
  void __ubsan_handle_##name##_minimal_abort(void) {}

UBSAN_HANDLERS(HANDLER)
HANDLER(type_mismatch)
HANDLER(nonnull_return)
HANDLER(nullability_return)
HANDLER(builtin_unreachable)
HANDLER(missing_return)
HANDLER(invalid_objc_cast)
