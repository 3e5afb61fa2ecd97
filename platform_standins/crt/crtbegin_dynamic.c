/* SPDX-License-Identifier: Apache-2.0 */
/* Stand-in for the platform's crtbegin_dynamic.o, which every dynamic executable links first:
 * the entry point, which hands main to the C library's __libc_init, and the executable's
 * __dso_handle. The platform builds the real one from the C library's sources. */
void* __dso_handle __attribute__((visibility("hidden"))) = &__dso_handle;

extern int main(int argc, char** argv, char** envp);
extern void __libc_init(void* raw_args, void (*onexit)(void), int (*slingshot)(int, char**, char**),
                        const void* structors);

void _start(void) { __libc_init(0, 0, main, 0); }
