// SPDX-License-Identifier: Apache-2.0

package main

import (
	"fmt"
	"io/ioutil"
	"os/exec"
	"path/filepath"
	"regexp"
	"sort"
	"strconv"
	"strings"
)

// What the linked library must be to load into any process as the platform loads it: no code of
// its own run at load, exactly the header's exports, a stack that is not executable, relocated
// data made read-only and every symbol bound at load, and LOAD segments aligned for the pages
// of the profile's product.

const publicHeader = "include/display_pp.h"

// A declaration of an export in the public header, which may span lines.
var headerExport = regexp.MustCompile(`DISPLAY_PP_EXPORT\s[^;(]*?\b(display_pp_[a-z0-9_]+)\s*\(`)

// headerExports names every function the public header declares with DISPLAY_PP_EXPORT.
func (b *builder) headerExports() []string {
	text, err := ioutil.ReadFile(filepath.Join(b.root, publicHeader))
	check(err)
	var names []string
	for _, m := range headerExport.FindAllStringSubmatch(string(text), -1) {
		names = append(names, m[1])
	}
	sort.Strings(names)
	if len(names) == 0 {
		fail("%s declares no DISPLAY_PP_EXPORT function", publicHeader)
	}
	return names
}

// The version node every export belongs to.
const exportVersion = "DISPLAY_PP_1"

var (
	loadSegment  = regexp.MustCompile(`^\s*LOAD\s+(?:\S+\s+){5}(\S+)\s+(0x[0-9a-fA-F]+)\s*$`)
	stackSegment = regexp.MustCompile(`^\s*GNU_STACK\s+(?:\S+\s+){5}(\S+)\s+`)
	dynamicEntry = regexp.MustCompile(`^\s*0x[0-9a-fA-F]+\s+\((\w+)\)\s+(.*)$`)
)

// checkLoad checks the linked library of one architecture for what would run or fail at load.
func (b *builder) checkLoad(path, arch string, symbols []elfSymbol) []string {
	var failures []string
	fail := func(format string, args ...interface{}) {
		failures = append(failures, fmt.Sprintf("%s (%s): ", shippedLibrary, arch)+
			fmt.Sprintf(format, args...))
	}

	// Exports: the header's, each at DISPLAY_PP_1, and nothing else.
	declared := map[string]bool{}
	for _, name := range b.headerExports() {
		declared[name] = true
	}
	exported := map[string]string{}
	for _, s := range symbols {
		if s.defined {
			exported[s.name] = s.version
		}
	}
	for name := range declared {
		switch version, ok := exported[name]; {
		case !ok:
			fail("does not export %s, which %s declares with DISPLAY_PP_EXPORT (is it missing from %s?)",
				name, publicHeader, versionScript)
		case version != exportVersion:
			fail("exports %s at %q, not %s", name, version, exportVersion)
		}
	}
	for name := range exported {
		if !declared[name] {
			fail("exports %s, which %s does not declare with DISPLAY_PP_EXPORT", name, publicHeader)
		}
	}

	// No code at load: a constructor, or a global object whose destructor registers itself.
	dynamic := b.readelf("-d", "-W", path)
	flags := ""
	runsAtLoad := false
	for _, line := range strings.Split(dynamic, "\n") {
		m := dynamicEntry.FindStringSubmatch(line)
		if m == nil {
			continue
		}
		switch m[1] {
		case "INIT", "INIT_ARRAY", "PREINIT_ARRAY":
			runsAtLoad = true
			fail("runs code at load (DT_%s%s): the library must run nothing in a process until it is called",
				m[1], b.initFunctions(path))
		case "FLAGS", "FLAGS_1":
			flags += " " + m[2]
		}
	}
	for _, s := range symbols {
		if !s.defined && s.name == "__cxa_atexit" && runsAtLoad {
			fail("imports __cxa_atexit: a global object with a destructor registers it at load")
		} else if !s.defined && s.name == "__cxa_atexit" {
			// Nothing runs at load, so the registration comes from a function-local static
			// whose destructor is registered at the first call of its function.
			fail("imports __cxa_atexit: a function-local static with a destructor registers it at " +
				"its function's first call; the library needs no C++ runtime: give it a trivial " +
				"destructor")
		}
	}
	if !strings.Contains(flags, "BIND_NOW") && !regexp.MustCompile(`\bNOW\b`).MatchString(flags) {
		fail("has no BIND_NOW: linked without -z now, its PLT stays writable")
	}

	headers := b.readelf("-l", "-W", path)
	relro := false
	misaligned := false
	for _, line := range strings.Split(headers, "\n") {
		relro = relro || strings.HasPrefix(strings.TrimSpace(line), "GNU_RELRO ")
		if m := stackSegment.FindStringSubmatch(line); m != nil && strings.Contains(m[1], "E") {
			fail("has an executable stack (GNU_STACK %s): linked with -z execstack?", m[1])
		}
		if m := loadSegment.FindStringSubmatch(line); m != nil && arch == "arm64" && b.profile.pageSize > 0 {
			align, err := strconv.ParseUint(m[2], 0, 64)
			check(err)
			if align < uint64(b.profile.pageSize) && !misaligned {
				misaligned = true
				fail("has a LOAD segment aligned to %d bytes: it would not load on a %d KiB-page kernel "+
					"(link with -z max-page-size=%d)", align, b.profile.pageSize/1024, b.profile.pageSize)
			}
		}
	}
	if !relro {
		fail("has no PT_GNU_RELRO: linked without -z relro, its relocated data stays writable")
	}
	if len(failures) == 0 {
		fmt.Printf("soong-check: %s for %s (%s): the header's %d exports at %s, nothing run at load, "+
			"RELRO, BIND_NOW, no executable stack%s\n", shippedLibrary, arch, b.profile.name,
			len(declared), exportVersion, b.alignmentNote(arch))
	}
	return failures
}

func (b *builder) alignmentNote(arch string) string {
	if arch == "arm64" && b.profile.pageSize > 0 {
		return fmt.Sprintf(", LOAD segments aligned for %d KiB pages", b.profile.pageSize/1024)
	}
	return ""
}

// initFunctions names the functions an init array calls, from the unstripped symbol table.
func (b *builder) initFunctions(path string) string {
	out := b.readelf("-x", ".init_array", path)
	words := regexp.MustCompile(`0x[0-9a-f]+ ((?:[0-9a-f]{8} ?)+)`).FindAllStringSubmatch(out, -1)
	var raw []string
	for _, w := range words {
		raw = append(raw, strings.Fields(w[1])...)
	}
	size := 8
	if strings.Contains(path, "_arm_") {
		size = 4
	}
	bytes := strings.Join(raw, "")
	symtab := b.readelf("-s", "-W", path)
	var names []string
	for i := 0; i+2*size <= len(bytes); i += 2 * size {
		var address uint64
		for j := size - 1; j >= 0; j-- { // little-endian
			byteValue, _ := strconv.ParseUint(bytes[i+2*j:i+2*j+2], 16, 8)
			address = address<<8 | byteValue
		}
		names = append(names, symbolAt(symtab, address&^1))
	}
	if len(names) == 0 {
		return ""
	}
	demangled, err := exec.Command(filepath.Join(b.llvmBin, "llvm-cxxfilt"), names...).Output()
	if err == nil {
		names = strings.Split(strings.TrimSpace(string(demangled)), "\n")
	}
	return ": " + strings.Join(names, ", ")
}

// symbolAt names the function symbol at an address, or the address.
func symbolAt(symtab string, address uint64) string {
	for _, line := range strings.Split(symtab, "\n") {
		f := strings.Fields(line)
		if len(f) < 8 || f[3] != "FUNC" {
			continue
		}
		if value, err := strconv.ParseUint(f[1], 16, 64); err == nil && value&^1 == address {
			return f[7]
		}
	}
	return fmt.Sprintf("0x%x", address)
}
