/* SPDX-License-Identifier: Apache-2.0 */
/* Stand-in for the platform's crtend_so.o, which every shared library links last: nothing the
 * project's code refers to. */
typedef int crtend_so_is_empty;
