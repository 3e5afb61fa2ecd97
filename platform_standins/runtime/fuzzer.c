/* SPDX-License-Identifier: Apache-2.0 */
/* Stand-in for the fuzzing engine (libclang_rt.fuzzer-<arch>-android.a), which the build system
 * links into every fuzz target (its test context declares the module without a file, so the
 * line lacks it): the program's main, which drives the target's LLVMFuzzerTestOneInput, and the
 * callbacks the coverage instrumentation calls, with the names of the engine's interface. Only
 * the names matter to the link; main's call is what proves the target defines its entry. */
#include <stddef.h>
#include <stdint.h>

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(void) { return LLVMFuzzerTestOneInput(NULL, 0); }

#define CALLBACK(name) \
  void __sanitizer_cov_##name(void) {}
CALLBACK(8bit_counters_init)
CALLBACK(bool_flag_init)
CALLBACK(pcs_init)
CALLBACK(trace_pc_guard)
CALLBACK(trace_pc_guard_init)
CALLBACK(trace_pc_indir)
CALLBACK(trace_cmp1)
CALLBACK(trace_cmp2)
CALLBACK(trace_cmp4)
CALLBACK(trace_cmp8)
CALLBACK(trace_const_cmp1)
CALLBACK(trace_const_cmp2)
CALLBACK(trace_const_cmp4)
CALLBACK(trace_const_cmp8)
CALLBACK(trace_switch)
CALLBACK(trace_div4)
CALLBACK(trace_div8)
CALLBACK(trace_gep)
