// SPDX-License-Identifier: Apache-2.0

package main

import "regexp"

// The build-system snapshot (October 2020) writes command lines for the prebuilt clang of its
// day, and the current profile's lists are for Android 15's clang 18. These are the flags of
// those lines that the host's clang 19 rejects or warns on, each dropped or replaced
// here and nowhere else, with why. Every other flag reaches the compiler, the archiver and the
// linker as the build system wrote it.
var translatedFlags = []struct {
	flag, replacement, why string
}{
	{"-fexperimental-new-pass-manager", "",
		"the new pass manager has been clang's only one since clang 15, which removed the switch"},
	{"-fno-experimental-new-pass-manager", "",
		"the fuzzer variants ask for the legacy pass manager, which clang 17 removed; the new one is all there is"},
	{"-enable-trivial-auto-var-init-zero-knowing-it-will-be-removed-from-clang", "",
		"clang 16 made -ftrivial-auto-var-init=zero an ordinary option and removed this acknowledgement"},
	{"-fno-relaxed-template-template-args", "",
		"Android 15's flag for its clang 18; clang 19 made relaxed template template arguments the only rule and warns on the switch"},
	{"-format=gnu", "--format=gnu",
		"llvm-ar now reads its long options with two dashes only; the archive format is the same"},
}

// translateFlags applies the table to one command line, word by word; nothing else of the line
// changes.
func translateFlags(command string) string {
	for _, t := range translatedFlags {
		word := regexp.MustCompile(`(^|\s)` + regexp.QuoteMeta(t.flag) + `(\s|$)`)
		command = word.ReplaceAllString(command, "${1}"+t.replacement+"${2}")
	}
	return command
}
