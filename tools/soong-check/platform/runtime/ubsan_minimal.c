/* SPDX-License-Identifier: Apache-2.0 */
/* Stand-in for the compiler's minimal UBSan runtime (libclang_rt.ubsan_minimal-<arch>-android.a),
 * which the platform links into every module built with the integer sanitizer: the handlers
 * that the sanitizer's checks call, with the names of the runtime's interface, each of which
 * reports and aborts. Only their names matter to the link. */
#define HANDLER(name)                           \
  void __ubsan_handle_##name##_minimal(void) {} \
  void __ubsan_handle_##name##_minimal_abort(void) {}

HANDLER(add_overflow)
HANDLER(sub_overflow)
HANDLER(mul_overflow)
HANDLER(negate_overflow)
HANDLER(divrem_overflow)
HANDLER(shift_out_of_bounds)
HANDLER(implicit_conversion)
HANDLER(out_of_bounds)
HANDLER(pointer_overflow)
HANDLER(type_mismatch)
HANDLER(alignment_assumption)
HANDLER(builtin_unreachable)
HANDLER(missing_return)
HANDLER(vla_bound_not_positive)
HANDLER(float_cast_overflow)
HANDLER(load_invalid_value)
HANDLER(invalid_builtin)
HANDLER(invalid_objc_cast)
HANDLER(function_type_mismatch)
HANDLER(nonnull_arg)
HANDLER(nonnull_return)
HANDLER(nullability_arg)
HANDLER(nullability_return)
HANDLER(cfi_check_fail)
