/* SPDX-License-Identifier: Apache-2.0 */
/* Stand-in for the compiler's UBSan runtime (libclang_rt.ubsan_standalone-<arch>-android.so),
 * which the build system links into fuzz targets built with the undefined-behaviour sanitizer:
 * the handlers its checks call, recoverable and aborting, with the names of the runtime's
 * interface. Only their names matter to the link. */
#define HANDLER(name)                 \
  void __ubsan_handle_##name(void) {} \
  void __ubsan_handle_##name##_abort(void) {}

HANDLER(add_overflow)
HANDLER(sub_overflow)
HANDLER(mul_overflow)
HANDLER(negate_overflow)
HANDLER(divrem_overflow)
HANDLER(shift_out_of_bounds)
HANDLER(implicit_conversion)
HANDLER(out_of_bounds)
HANDLER(pointer_overflow)
HANDLER(type_mismatch_v1)
HANDLER(alignment_assumption)
HANDLER(vla_bound_not_positive)
HANDLER(float_cast_overflow)
HANDLER(load_invalid_value)
HANDLER(invalid_builtin)
HANDLER(function_type_mismatch)
HANDLER(nonnull_arg)
HANDLER(nonnull_return_v1)
HANDLER(nullability_arg)
HANDLER(nullability_return_v1)
HANDLER(cfi_check_fail)
HANDLER(dynamic_type_cache_miss)
void __ubsan_handle_builtin_unreachable(void) {}
void __ubsan_handle_missing_return(void) {}
