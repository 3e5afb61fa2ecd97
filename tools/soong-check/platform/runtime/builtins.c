/* SPDX-License-Identifier: Apache-2.0 */
/* Stand-in for the compiler's builtins library (libclang_rt.builtins-<arch>-android.a), which
 * the build system links last into every device module (its test context declares the module
 * without a file, so the line lacks it): on arm, the helpers of the ARM run-time ABI that
 * compiled code calls for what the processor has no instruction for (integer division, 64-bit
 * shifts, software floating point, the unwinder's personality routines). Only their names
 * matter to the link. */
#if defined(__arm__)
#define HELPER(name) \
  void __aeabi_##name(void) {}
/* Integer helpers. */
HELPER(idiv)
HELPER(uidiv) HELPER(idivmod) HELPER(uidivmod) HELPER(ldivmod) HELPER(uldivmod) HELPER(llsl)
    HELPER(llsr) HELPER(lasr) HELPER(lmul) HELPER(lcmp) HELPER(ulcmp)
    /* Double-precision arithmetic, comparison and conversion. */
    HELPER(dadd) HELPER(ddiv) HELPER(dmul) HELPER(drsub) HELPER(dsub) HELPER(cdcmpeq)
        HELPER(cdcmple) HELPER(cdrcmple) HELPER(dcmpeq) HELPER(dcmplt) HELPER(dcmple) HELPER(dcmpge)
            HELPER(dcmpgt) HELPER(dcmpun)
    /* Single-precision arithmetic and comparison. */
    HELPER(fadd) HELPER(fdiv) HELPER(fmul) HELPER(frsub) HELPER(fsub) HELPER(cfcmpeq)
        HELPER(cfcmple) HELPER(cfrcmple) HELPER(fcmpeq) HELPER(fcmplt) HELPER(fcmple) HELPER(fcmpge)
            HELPER(fcmpgt) HELPER(fcmpun)
    /* Conversions between integers and floating point. */
    HELPER(d2iz) HELPER(d2uiz) HELPER(d2lz) HELPER(d2ulz) HELPER(f2iz) HELPER(f2uiz) HELPER(f2lz)
        HELPER(f2ulz) HELPER(d2f) HELPER(f2d) HELPER(i2d) HELPER(ui2d) HELPER(l2d) HELPER(ul2d)
            HELPER(i2f) HELPER(ui2f) HELPER(l2f) HELPER(ul2f)
    /* The unwinder's personality routines, which every function's unwind table names. */
    HELPER(unwind_cpp_pr0) HELPER(unwind_cpp_pr1) HELPER(unwind_cpp_pr2)
#else
typedef int builtins_needs_no_helper_here;
#endif
