// SPDX-License-Identifier: Apache-2.0

package main

import (
	"fmt"
	"strings"
)

// Android 11's prebuilt compiler was clang 11 (the 2020 snapshot's clang-r399163b); the check
// compiles with the host's clang 19, which warns on more. A warning that a later clang added is
// not one Android 11's build saw, so the oldest profile turns each of these off, after every
// other flag of the line: the module's -Werror cannot make them errors there.
const android11ClangRelease = 11

// Each row: a warning clang enables by default or through -Wall/-Wextra, and the clang release
// that added it (from that release's notes; the check's tests hold the rows against the
// host's clang 14, which must know exactly the rows up to 14).
var newerWarnings = []struct {
	warning string
	release int
}{
	{"unused-but-set-variable", 13},
	{"unused-but-set-parameter", 13},
	{"null-pointer-subtraction", 13},
	{"bitwise-instead-of-logical", 14},
	{"deprecated-non-prototype", 15},
	{"unqualified-std-cast-call", 15},
	{"deprecated-builtins", 15},
	{"array-parameter", 15},
	{"single-bit-bitfield-constant-conversion", 16},
	{"enum-constexpr-conversion", 16},
	{"vla-cxx-extension", 18},
	{"cast-function-type-mismatch", 19},
}

// withoutNewerWarnings appends -Wno- for every warning newer than the profile's compiler.
func (p profile) withoutNewerWarnings(command string) string {
	if p.compilerRelease == 0 {
		return command
	}
	var off []string
	for _, w := range newerWarnings {
		if w.release > p.compilerRelease {
			off = append(off, fmt.Sprintf("-Wno-%s", w.warning))
		}
	}
	if len(off) == 0 {
		return command
	}
	return command + " " + strings.Join(off, " ")
}
