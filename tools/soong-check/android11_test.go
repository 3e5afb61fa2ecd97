// SPDX-License-Identifier: Apache-2.0

package main

import (
	"os/exec"
	"testing"
)

// The warning table's releases, held against the clang the machine has besides clang 19: clang
// 14 knows every warning the table dates up to 14, and none it dates later.
func TestNewerWarningsAgreeWithClang14(t *testing.T) {
	const release = 14
	for _, w := range newerWarnings {
		err := exec.Command("/usr/bin/clang-14", "-W"+w.warning, "-Werror=unknown-warning-option",
			"-fsyntax-only", "-x", "c", "/dev/null").Run()
		if known := err == nil; known != (w.release <= release) {
			t.Errorf("-W%s: the table dates it to clang %d, but clang %d knows it: %v", w.warning,
				w.release, release, known)
		}
	}
}

// A vendor folder is third-party code, a Google one is not, and neither is a platform folder.
func TestThirdPartyPaths(t *testing.T) {
	for dir, want := range map[string]bool{
		"vendor/display_pp": true, "vendor/google_display/display_pp": false,
		"hardware/interfaces/display": false, "external/zlib": true, "system/core": false,
		"vendorx/display_pp": false,
	} {
		if got := isThirdPartyPath(dir); got != want {
			t.Errorf("isThirdPartyPath(%q) = %v, want %v", dir, got, want)
		}
	}
}
