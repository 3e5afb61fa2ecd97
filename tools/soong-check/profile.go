// SPDX-License-Identifier: Apache-2.0

package main

import (
	"bufio"
	"fmt"
	"os"
	"regexp"
	"strconv"
	"strings"
)

// A profile is the platform a run builds for. The module graph, the variants and the command
// lines come from the 2020 build system's own code in both; the current profile then rewrites
// each command as the build system of Android 15 writes it, from that build system's flag lists
// and rules as data (../shared/platform/android15).
type profile struct {
	name string // as messages name it
	// The API level vendor modules are compiled for (their -target triple), and the level of
	// the C library's stub they link against: one level in the VNDK era, two from vendor API
	// levels on.
	compileAPI, stubAPI int
	vendorAPI           int // the device's vendor API level; 0 before vendor API levels existed
	pageSize            int // the arm64 page size the link is for and the check holds it to; 0: unchecked
	// The build system's global flag variables, replaced by the profile's lists.
	globals map[string]string
	// The flags a module may not set (IllegalFlags), for the Android 15 flag rules; nil in the
	// oldest profile, which the 2020 build system's own rules judge.
	illegalFlags []string
	// The release of clang the platform's prebuilt compiler was: warnings a later clang added
	// are not the platform's (0: the host's clang is as new as the platform's).
	compilerRelease int
}

// The oldest supported platform: Android 11, whose vendor interface is API 30, as the 2020
// build system writes every command, with the warnings of its compiler, clang 11.
var oldestProfile = profile{name: "oldest profile (Android 11, API 30)", compileAPI: vendorAPILevel,
	stubAPI: vendorAPILevel, compilerRelease: android11ClangRelease}

const currentPageSize = 16384

// flagLists reads flags.txt: "[FILE LIST_NAME]" headings, then one flag a line.
func flagLists(path string) (map[string][]string, error) {
	f, err := os.Open(path)
	if err != nil {
		return nil, err
	}
	defer f.Close()
	lists := map[string][]string{}
	heading := regexp.MustCompile(`^\[\S+ (\S+)\]$`)
	name := ""
	scanner := bufio.NewScanner(f)
	for scanner.Scan() {
		line := strings.TrimSpace(scanner.Text())
		if m := heading.FindStringSubmatch(line); m != nil {
			name = m[1]
			lists[name] = []string{}
		} else if line != "" && name != "" {
			lists[name] = append(lists[name], line)
		}
	}
	return lists, scanner.Err()
}

// currentProfile maps the 2020 build system's global flag variables, as its commands name them,
// to the Android 15 lists that take their places (android15FlagPlacements), with the lists for
// third-party code where the project's folder is one.
func currentProfile(flagsPath, projectDir string) (profile, error) {
	lists, err := flagLists(flagsPath)
	if err != nil {
		return profile{}, err
	}
	join := func(names ...string) (string, error) {
		var flags []string
		for _, name := range names {
			list, ok := lists[name]
			if !ok {
				return "", fmt.Errorf("%s has no list %s", flagsPath, name)
			}
			flags = append(flags, list...)
		}
		return strings.Join(flags, " "), nil
	}
	p := profile{name: fmt.Sprintf("current profile (Android 15, vendor API %d)", android15VendorAPI),
		compileAPI: android15CompileAPI, stubAPI: android15StubAPI, vendorAPI: android15VendorAPI,
		pageSize: currentPageSize, globals: map[string]string{}, illegalFlags: lists["IllegalFlags"]}
	thirdParty := isThirdPartyPath(projectDir)
	for _, placement := range android15FlagPlacements {
		names := placement.lists
		if thirdParty {
			names = append(append([]string{}, names...), placement.thirdParty...)
		}
		if p.globals[placement.variable], err = join(names...); err != nil {
			return profile{}, err
		}
	}
	// The product's page size goes with the architecture's global link flags, before the
	// module's own: a module that asks for other pages gets them, and the check then says so.
	p.globals["g.config.Arm64Lldflags"] += fmt.Sprintf(" -Wl,-z,max-page-size=%d", p.pageSize)
	return p, nil
}

var (
	targetLevel = regexp.MustCompile(`(-target (?:aarch64-linux-android|armv7a-linux-androideabi))\d+`)
	vndkMacro   = regexp.MustCompile(`-D__ANDROID_VNDK__\b`)
)

// level is the API level a module compiles for: the profile's, or its own min_sdk_version where
// that is lower (which the 2020 build system ignores for vendor modules). The stub it links
// against stays the profile's.
func (p profile) level(minSdk int) int {
	if p.vendorAPI != 0 && minSdk > 0 && minSdk < p.compileAPI {
		return minSdk
	}
	return p.compileAPI
}

// compileLine rewrites a compile command of the 2020 build system as the profile writes it.
func (p profile) compileLine(command, arch string, minSdk int) string {
	if p.vendorAPI == 0 {
		command = p.withoutNewerWarnings(command)
		if arch == "arm64" {
			// Android 11's headers defined PAGE_SIZE on arm64; the 2025 headers the check has
			// define it only for code that asks.
			command += " -D__BIONIC_DEPRECATED_PAGE_SIZE_MACRO"
		}
		return command
	}
	command = targetLevel.ReplaceAllString(command, "${1}"+strconv.Itoa(p.level(minSdk)))
	command = strings.ReplaceAll(command, "-std=gnu++17", "-std=gnu++20")
	command = strings.ReplaceAll(command, "-std=gnu99", "-std=gnu17")
	command = vndkMacro.ReplaceAllString(command, fmt.Sprintf(
		"-D__ANDROID_VNDK__ -D__ANDROID_VENDOR__ -D__ANDROID_VENDOR_API__=%d", p.vendorAPI))
	for _, f := range android15SanitizerFlags {
		command = strings.ReplaceAll(command, f.old, f.current)
	}
	if arch == "arm64" {
		command += " -D__BIONIC_DEPRECATED_PAGE_SIZE_MACRO"
	}
	return command
}

// linkLine rewrites a link command: the level, and relocations packed with the standard RELR
// tags (the Android ones are for API levels 28 and 29 only).
func (p profile) linkLine(command string, minSdk int) string {
	if p.vendorAPI == 0 {
		return command
	}
	command = targetLevel.ReplaceAllString(command, "${1}"+strconv.Itoa(p.level(minSdk)))
	return strings.ReplaceAll(command, " -Wl,--use-android-relr-tags", "")
}
