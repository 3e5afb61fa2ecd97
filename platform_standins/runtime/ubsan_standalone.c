/* SPDX-License-Identifier: Apache-2.0 */
/* Stand-in for the compiler's UBSan runtime (libclang_rt.ubsan_standalone-<arch>-android.so),
 * which the build system links into fuzz targets built with the undefined-behaviour sanitizer:
 * the handlers its checks call, recoverable and aborting, with the names of the runtime's
 * interface. Only their names matter to the link. */
#include "ubsan_handlers.h"

#define HANDLER(name)                 \
  void __ubsan_handle_##name(void) {} \
  void __ubsan_handle_##name##_abort(void) {}

UBSAN_HANDLERS(HANDLER)
HANDLER(type_mismatch_v1)
HANDLER(nonnull_return_v1)
HANDLER(nullability_return_v1)
HANDLER(dynamic_type_cache_miss)
void __ubsan_handle_builtin_unreachable(void) {}
void __ubsan_handle_missing_return(void) {}
