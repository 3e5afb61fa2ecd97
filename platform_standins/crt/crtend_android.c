/* SPDX-License-Identifier: Apache-2.0 */
/* Stand-in for the platform's crtend_android.o, which every executable links last: nothing the
 * project's code refers to. */
typedef int crtend_android_is_empty;
