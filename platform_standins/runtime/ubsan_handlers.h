/* SPDX-License-Identifier: Apache-2.0 */
/* The checks whose handlers both UBSan runtimes have under the same name: UBSAN_HANDLERS(X)
 * calls X(check) for each. */
#define UBSAN_HANDLERS(X)   \
  X(add_overflow)           \
  X(sub_overflow)           \
  X(mul_overflow)           \
  X(negate_overflow)        \
  X(divrem_overflow)        \
  X(shift_out_of_bounds)    \
  X(implicit_conversion)    \
  X(out_of_bounds)          \
  X(pointer_overflow)       \
  X(alignment_assumption)   \
  X(vla_bound_not_positive) \
  X(float_cast_overflow)    \
  X(load_invalid_value)     \
  X(invalid_builtin)        \
  X(function_type_mismatch) \
  X(nonnull_arg)            \
  X(nullability_arg)        \
  X(cfi_check_fail)
