// SPDX-License-Identifier: Apache-2.0

package main

import (
	"fmt"
	"regexp"
	"strings"
)

// What the build system of Android 15 does that the 2020 snapshot does not, as data. Every row
// cites the file and line of that build system's source it was read from (build/soong at
// a3336a40f6ab, the commit ../shared/platform/android15 was read from, whose README states each
// rule); a later platform adds or replaces rows. The 2020 module graph reads Android.bp and
// writes the command lines; the current profile then holds them to these rows.

// android15 names the source every citation below is in.
const android15 = "Android 15's build/soong"

// A vendor module is compiled for the platform's SDK level once the vendor API is frozen (as
// it is on a release; 10000, the future level, before), and a min_sdk_version lowers it.
const (
	android15CompileAPI    = 35
	android15CompileSource = "cc/cc.go:1576-1583, cc/compiler.go:509-518"
)

// The C library's stub a vendor module links is cut for the vendor API level: what was
// introduced up to API 34, plus symbols tagged llndk=N for N up to it.
const (
	android15VendorAPI  = 202404
	android15StubAPI    = 34
	android15StubSource = "cc/library.go:571-581, cc/symbolfile/__init__.py:319-327"
)

// __builtin_available compiles to a call of __isOSVersionAtLeast, which the compiler's builtins
// library provides; every device link that links the C runtime gets that archive last.
const availabilityRuntimeSource = "cc/linker.go:435-439"

// Third-party code: a folder under one of the prefixes, unless an exception matches it.
var (
	thirdPartyPrefixes   = []string{"external/", "vendor/", "hardware/"}
	thirdPartyExceptions = []*regexp.Regexp{
		regexp.MustCompile(`^vendor/[^/]*google[^/]*/`),
		regexp.MustCompile(`^hardware/google/`),
		regexp.MustCompile(`^hardware/interfaces/`),
		regexp.MustCompile(`^hardware/libhardware[^/]*/`),
		regexp.MustCompile(`^hardware/ril/`),
	}
)

const thirdPartySource = "android/paths.go:2363-2383"

// isThirdPartyPath says whether Android 15 builds a module in dir as third-party code.
func isThirdPartyPath(dir string) bool {
	dir += "/"
	for _, prefix := range thirdPartyPrefixes {
		if strings.HasPrefix(dir, prefix) {
			for _, exception := range thirdPartyExceptions {
				if exception.MatchString(dir) {
					return false
				}
			}
			return true
		}
	}
	return false
}

// A flag-list placement: the 2020 build system's global variable, as its commands name it, and
// the Android 15 lists that take its place there; thirdParty lists follow them for code under a
// third-party path.
type flagPlacement struct {
	variable   string
	lists      []string
	thirdParty []string
	source     string
}

var android15FlagPlacements = []flagPlacement{
	{"g.config.CommonClangGlobalCflags", []string{"commonGlobalCflags"}, nil, "flags.txt (cc/config/global.go)"},
	// The external C flags right after the common and device global ones, before the module's.
	{"g.config.DeviceClangGlobalCflags", []string{"deviceGlobalCflags"}, []string{"extraExternalCflags"},
		"cc/compiler.go:549-550"},
	{"g.config.CommonClangGlobalCppflags", []string{"commonGlobalCppflags"}, nil, "flags.txt (cc/config/global.go)"},
	{"g.config.DeviceGlobalCppflags", []string{"deviceGlobalCppflags"}, nil, "flags.txt (cc/config/global.go)"},
	// The flags no module overrides, after the module's own; the external ones after those.
	{"g.config.NoOverrideClangGlobalCflags", []string{"noOverrideGlobalCflags"},
		[]string{"noOverrideExternalGlobalCflags"}, "cc/compiler.go:714-715"},
	// The 2020 snapshot put its external flags first of all; Android 15 puts them above.
	{"g.config.ClangExternalCflags", nil, nil, "cc/compiler.go:549-550"},
	{"g.config.Arm64ClangCflags", []string{"arm64Cflags"}, nil, "flags.txt (cc/config/arm64_device.go)"},
	{"g.config.Arm64ClangArmv8ACflags", []string{"arm64ArchVariantCflags[armv8-a]"}, nil, "flags.txt (cc/config/arm64_device.go)"},
	{"g.config.Arm64ClangCppflags", nil, nil, "flags.txt (cc/config/arm64_device.go)"},
	{"g.config.ArmClangCflags", []string{"armCflags"}, nil, "flags.txt (cc/config/arm_device.go)"},
	{"g.config.ArmClangCppflags", []string{"armCppflags"}, nil, "flags.txt (cc/config/arm_device.go)"},
	{"g.config.ArmClangArmv7ANeonCflags", []string{"armArchVariantCflags[armv7-a-neon]"}, nil, "flags.txt (cc/config/arm_device.go)"},
	{"g.config.ArmClangThumbCflags", []string{"armThumbCflags"}, nil, "flags.txt (cc/config/arm_device.go)"},
	{"g.config.ArmToolchainClangCflags", []string{"armToolchainCflags"}, nil, "flags.txt (cc/config/arm_device.go)"},
	{"g.config.DeviceGlobalLldflags", []string{"deviceGlobalLdflags", "commonGlobalLldflags"}, nil, "flags.txt (cc/config/global.go)"},
	{"g.config.Arm64Lldflags", []string{"arm64Ldflags"}, nil, "flags.txt (cc/config/arm64_device.go)"},
	{"g.config.ArmLldflags", []string{"armLdflags"}, nil, "flags.txt (cc/config/arm_device.go)"},
}

// A rule on a flag a module sets in its cflags, cppflags, conlyflags or asflags: the message
// when the flag breaks it, or "".
type flagRule struct {
	check  func(flag string, illegal []string) string
	source string
}

var android15FlagRules = []flagRule{
	{func(flag string, _ []string) string {
		if !strings.HasPrefix(flag, "-") {
			return fmt.Sprintf("Flag `%s` must start with `-`", flag)
		}
		return ""
	}, "cc/check.go:27-70"},
	{func(flag string, _ []string) string {
		if strings.HasPrefix(flag, "-I") || strings.HasPrefix(flag, "-isystem") {
			return fmt.Sprintf("Bad flag `%s`, use local_include_dirs or include_dirs instead", flag)
		}
		return ""
	}, "cc/check.go:27-70"},
	{func(flag string, illegal []string) string {
		if contains(illegal, flag) {
			return fmt.Sprintf("Illegal flag `%s`", flag)
		}
		return ""
	}, "cc/check.go:27-70"},
	{func(flag string, _ []string) string {
		switch flag {
		case "--coverage":
			return "Bad flag: `--coverage`, use native_coverage instead"
		case "-fwhole-program-vtables":
			return "Bad flag: `-fwhole-program-vtables`, use whole_program_vtables instead"
		case "-Weverything":
			return "-Weverything is not allowed in Android.bp files"
		}
		return ""
	}, "cc/check.go:27-70"},
	{func(flag string, _ []string) string {
		if flag == "-target" || flag == "--target" || strings.HasPrefix(flag, "-target ") ||
			strings.HasPrefix(flag, "--target=") || strings.HasPrefix(flag, "--target ") {
			return fmt.Sprintf("Bad flag: `%s`, use the correct target soong rule", flag)
		}
		return ""
	}, "cc/check.go:48-50"},
	{func(flag string, _ []string) string {
		args := strings.Fields(flag)
		if len(args) < 2 || strings.HasPrefix(flag, "-D") && strings.Contains(flag, "=") {
			return ""
		}
		switch args[0] {
		case "-include":
			path := args[1]
			switch {
			case len(args) > 2:
				return fmt.Sprintf("`-include` only takes one argument: `%s`", flag)
			case strings.HasPrefix(path, "/"):
				return fmt.Sprintf("Path must not be an absolute path: %s", flag)
			case strings.HasPrefix(path, "../"):
				return fmt.Sprintf("Path must not start with `../`: `%s`", flag)
			}
			return ""
		case "-mllvm", "-Xclang":
			if len(args) > 2 {
				return fmt.Sprintf("`%s` only takes one argument: `%s`", args[0], flag)
			}
			return ""
		}
		return fmt.Sprintf("Bad flag: `%s` is not an allowed multi-word flag", flag)
	}, "cc/check.go:27-70"},
}

// The clang property: any value is refused unless the product allows it.
const (
	clangPropertyMessage = "property is deprecated, see Changes.md file"
	clangPropertySource  = "cc/cc.go:1984-1988"
)

// sanitize: { integer_overflow: true } reads the blocklist from the tree's build system folder;
// Android 15 names it with clang's current option.
var android15SanitizerFlags = []struct{ old, current, source string }{
	{"-fsanitize-blacklist=build/soong/cc/config/integer_overflow_blocklist.txt",
		"-fsanitize-ignorelist=build/soong/cc/config/integer_overflow_blocklist.txt", "cc/sanitize.go:79"},
}

// Where the integer-overflow blocklist sits in a platform tree, and the copy the check has.
const (
	overflowBlocklist     = "build/soong/cc/config/integer_overflow_blocklist.txt"
	overflowBlocklistCopy = "soong-data/integer_overflow_blocklist.txt"
)

// Android 15's C++ library is its prebuilt clang's (clang-r522817), not Debian's libc++ 19 the
// check compiles with, and the check has neither its headers nor its library. Library features
// that came with C++17's and C++20's later releases differ between the two, so the current
// profile refuses them as features it cannot judge, rather than pass what may not build.
const libcxxSource = "cc/config/global.go:139-141"

var unjudgedLibraryFeatures = []struct {
	pattern *regexp.Regexp
	feature string
}{
	{regexp.MustCompile(`#\s*include\s*<format>|\bstd::(format|vformat|format_to)\b`), "std::format (<format>)"},
	{regexp.MustCompile(`#\s*include\s*<ranges>|\bstd::(ranges|views)::`), "std::ranges (<ranges>)"},
	{regexp.MustCompile(`#\s*include\s*<filesystem>|\bstd::filesystem::`), "std::filesystem (<filesystem>, which the platform has kept in libc++fs)"},
	{regexp.MustCompile(`#\s*include\s*<(span|concepts|coroutine|source_location|numbers|bit|syncstream|stop_token|semaphore|latch|barrier)>`),
		"a C++20 library header"},
}
