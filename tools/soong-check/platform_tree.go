// SPDX-License-Identifier: Apache-2.0

package main

import (
	"bytes"
	"io/ioutil"
	"os"
	"path/filepath"
	"sort"
	"strings"
)

// The platform's log library sits in its own folder of the tree, with its symbol map and the
// headers it gives vendor modules (include_vndk/); the check has Android 14's copy of both (no
// Android 15 copy could be had) and declares the module as the platform does: an LLNDK
// library, whose stub a vendor module links.
const (
	liblogFolder = "system/logging/liblog"
	liblogBp     = liblogFolder + "/Android.bp"
	liblogModule = `cc_library {
    name: "liblog",
    no_libcrt: true,
    nocrt: true,
    system_shared_libs: [],
    stl: "none",
    export_include_dirs: ["include_vndk"],
}

llndk_library {
    name: "liblog",
    symbol_file: "liblog.map.txt",
    export_include_dirs: ["include_vndk"],
}
`
)

// liblogRelease says which release the log library's copy is, for the run's output.
const liblogRelease = "Android 14's"

// addLiblog puts the log library's folder into the mock tree: its blueprint, map and headers.
func addLiblog(tree map[string][]byte, dir string) error {
	tree[liblogBp] = []byte(liblogModule)
	if _, err := os.Stat(filepath.Join(dir, "liblog.map.txt")); err != nil {
		return err
	}
	return filepath.Walk(dir, func(path string, info os.FileInfo, err error) error {
		if err != nil || info.IsDir() {
			return err
		}
		rel, _ := filepath.Rel(dir, path)
		if rel != "liblog.map.txt" && !strings.HasPrefix(rel, "include_vndk/") {
			return nil
		}
		data, err := ioutil.ReadFile(path)
		tree[filepath.Join(liblogFolder, rel)] = data
		return err
	})
}

// placePlatformFiles puts what the compile and link commands read from the platform's own
// folders at the tree's top: the log library's folder, and the integer-overflow sanitizer's
// blocklist in the build system's folder.
func placePlatformFiles(top, liblogDir, android15Facts string) error {
	liblog := filepath.Join(top, liblogFolder)
	if err := os.MkdirAll(filepath.Dir(liblog), 0755); err != nil {
		return err
	}
	if abs, err := filepath.Abs(liblogDir); err == nil {
		if err := os.Symlink(abs, liblog); err != nil {
			return err
		}
	}
	if android15Facts == "" {
		return nil
	}
	data, err := ioutil.ReadFile(filepath.Join(android15Facts, overflowBlocklistCopy))
	if err != nil {
		return err
	}
	blocklist := filepath.Join(top, overflowBlocklist)
	if err := os.MkdirAll(filepath.Dir(blocklist), 0755); err != nil {
		return err
	}
	return ioutil.WriteFile(blocklist, data, 0644)
}

// The folders of the platform headers the check models, beside the C and C++ libraries'.
func modelledHeaderFolders() map[string]string {
	return map[string]string{
		liblogRelease + " liblog vendor headers": filepath.Join(liblogFolder, "include_vndk"),
		"libcutils' headers":                     filepath.Join(projectDir, "platform_standins/libcutils/include"),
	}
}

// modelledHeaders names every header of those folders, for a message on one that is missing.
func modelledHeaders() string {
	folders := modelledHeaderFolders()
	var kinds []string
	for kind := range folders {
		kinds = append(kinds, kind)
	}
	sort.Strings(kinds)
	var parts []string
	for _, kind := range kinds {
		var names []string
		for path := range treeFiles {
			if rel, err := filepath.Rel(folders[kind], path); err == nil && !strings.HasPrefix(rel, "..") {
				names = append(names, rel)
			}
		}
		sort.Strings(names)
		parts = append(parts, kind+" ("+strings.Join(names, ", ")+")")
	}
	return strings.Join(parts, " and ")
}

// startingEnviron is the environment the process started with, as os.Environ gives it.
func startingEnviron() []string {
	data, err := ioutil.ReadFile("/proc/self/environ")
	if err != nil {
		return nil
	}
	var environ []string
	for _, entry := range bytes.Split(data, []byte{0}) {
		if len(entry) > 0 {
			environ = append(environ, string(entry))
		}
	}
	return environ
}

// startingEnv reads a variable of the environment the process started with: the build
// system's package clears the environment when it loads, before main runs.
func startingEnv(name string) string {
	for _, entry := range startingEnviron() {
		if value := strings.TrimPrefix(entry, name+"="); len(value) < len(entry) {
			return value
		}
	}
	return ""
}
