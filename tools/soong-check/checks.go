// SPDX-License-Identifier: Apache-2.0

package main

import (
	"bufio"
	"fmt"
	"os"
	"os/exec"
	"path/filepath"
	"regexp"
	"sort"
	"strings"

	"github.com/google/blueprint"

	"android/soong/android"
)

// The platform's C++ library modules: a module that depends on any of them carries a C++ runtime.
var cxxLibraries = []string{"libc++", "libc++_static", "ndk_libc++_shared", "ndk_libc++_static", "libc++abi", "libc++demangle"}

// The library loads into any process, C ones included, so it carries no C++ runtime.
const shippedLibrary = "libdisplay_pp"

func dependsOnAny(ctx *android.TestContext, module blueprint.Module, names ...string) bool {
	for _, name := range names {
		if dependsOn(ctx, module, name) {
			return true
		}
	}
	return false
}

// checkVariants fails a module that has no vendor variant (the build would put it in /system,
// where a vendor service can't load it), and the shipped library when it depends on a C++
// library.
func checkVariants(ctx *android.TestContext, names []string) []string {
	var failures []string
	for _, name := range names {
		vendor := false
		for _, v := range ctx.ModuleVariantsForTests(name) {
			if strings.HasPrefix(v, "android_vendor.") {
				vendor = true
			}
		}
		if !vendor {
			failures = append(failures, fmt.Sprintf("%s has no vendor variant: the device build would "+
				"install it in /system, where a vendor service cannot load it (is vendor: true gone?)", name))
		}
	}
	for _, variant := range deviceVariants(ctx, shippedLibrary) {
		module := ctx.ModuleForTests(shippedLibrary, variant).Module()
		for _, lib := range cxxLibraries {
			if dependsOn(ctx, module, lib) {
				failures = append(failures, fmt.Sprintf("%s (%s) depends on %s: the library must carry no "+
					"C++ runtime (stl: \"none\")", shippedLibrary, variant, lib))
			}
		}
	}
	return failures
}

type elfSymbol struct {
	name, version string
	defined       bool
	weak          bool // bound weakly: an import no library provides resolves to null
}

// dynamicSymbols reads an ELF file's dynamic symbols: name, version, defined or imported.
func (b *builder) dynamicSymbols(path string) ([]elfSymbol, error) {
	out, err := exec.Command(filepath.Join(b.llvmBin, "llvm-readelf"), "--dyn-syms", "-W", path).Output()
	if err != nil {
		return nil, err
	}
	var symbols []elfSymbol
	scanner := bufio.NewScanner(strings.NewReader(string(out)))
	for scanner.Scan() {
		// Num: Value Size Type Bind Vis Ndx Name
		f := strings.Fields(scanner.Text())
		if len(f) < 8 || f[0] == "Num:" || !strings.HasSuffix(f[0], ":") || f[3] == "SECTION" || f[3] == "FILE" {
			continue
		}
		if f[4] == "LOCAL" {
			continue
		}
		name, version := f[7], ""
		if i := strings.Index(name, "@"); i >= 0 {
			name, version = name[:i], strings.TrimLeft(name[i:], "@")
		}
		symbols = append(symbols, elfSymbol{name, version, f[6] != "UND", f[4] == "WEAK"})
	}
	sort.Slice(symbols, func(i, j int) bool { return symbols[i].name < symbols[j].name })
	return symbols, scanner.Err()
}

func (b *builder) readelf(args ...string) string {
	out, err := exec.Command(filepath.Join(b.llvmBin, "llvm-readelf"), args...).Output()
	check(err)
	return string(out)
}

var (
	neededLine   = regexp.MustCompile(`\(NEEDED\)\s+Shared library: \[([^]]+)\]`)
	exportLine   = regexp.MustCompile(`^\s*(display_pp_[a-z0-9_]+);`)
	allowedLinks = map[string]bool{"liblog.so": true, "libcutils.so": true, "libc.so": true, "libm.so": true, "libdl.so": true}
)

// checkShippedLibrary prints and checks what the linked library carries, on each architecture:
// its NEEDED list, its exports (exactly the version script's, in its version node), every import
// with the library and API level it comes from, and no dynamic relocation naming an export.
func (b *builder) checkShippedLibrary(targets []string) []string {
	var failures []string
	listed := b.versionScriptExports()
	for _, path := range targets {
		if filepath.Base(path) != shippedLibrary+".so" || !strings.Contains(path, "/unstripped/") {
			continue
		}
		arch := archOf(path)
		var needed []string
		for _, m := range neededLine.FindAllStringSubmatch(b.readelf("-d", path), -1) {
			needed = append(needed, m[1])
			if !allowedLinks[m[1]] {
				failures = append(failures, fmt.Sprintf("%s (%s) needs %s", shippedLibrary, arch, m[1]))
			}
		}
		fmt.Printf("soong-check: %s for %s: NEEDED %s\n", shippedLibrary, arch, strings.Join(needed, " "))

		symbols, err := b.dynamicSymbols(path)
		check(err)
		var exports []string
		for _, s := range symbols {
			if !s.defined {
				continue
			}
			exports = append(exports, s.name)
			if listed[s.name] == "" {
				failures = append(failures, fmt.Sprintf("%s (%s) exports %s, which %s does not list", shippedLibrary, arch, s.name, versionScript))
			} else if s.version != listed[s.name] {
				failures = append(failures, fmt.Sprintf("%s (%s) exports %s in version %q, not %s", shippedLibrary, arch, s.name, s.version, listed[s.name]))
			}
		}
		exported := map[string]bool{}
		for _, name := range exports {
			exported[name] = true
		}
		for name := range listed {
			if !exported[name] {
				failures = append(failures, fmt.Sprintf("%s (%s) does not export %s", shippedLibrary, arch, name))
			}
		}
		fmt.Printf("soong-check: %s for %s: %d exports, all in %s\n", shippedLibrary, arch, len(exports), versionNodes(listed))

		for _, s := range symbols {
			if s.defined {
				continue
			}
			from, api := b.importSource(s, arch)
			if from == "" && s.weak {
				// if (hook) hook(); a weak import that nothing provides is null at load, which the
				// code tests: it loads, and the device build links it.
				fmt.Printf("soong-check: %s for %s imports %s weakly, which no platform library it links "+
					"provides: it resolves to null, and the code must test it\n", shippedLibrary, arch, s.name)
				continue
			}
			if from == "" {
				failures = append(failures, fmt.Sprintf("%s (%s) imports %s@%s, which no platform library it links provides",
					shippedLibrary, arch, s.name, s.version))
				continue
			}
			where := from
			if api > 0 {
				where = fmt.Sprintf("%s, API %d", from, api)
				// A weak reference is what a guarded call (__builtin_available) becomes: it may
				// name a function newer than the level, resolving to null below it.
				if api > b.profile.stubAPI && !s.weak {
					failures = append(failures, fmt.Sprintf("%s (%s) imports %s, which %s has only from API %d, above %d",
						shippedLibrary, arch, s.name, from, api, b.profile.stubAPI))
				}
			}
			version := ""
			if s.version != "" {
				version = "@" + s.version
			}
			fmt.Printf("soong-check: %s for %s imports %s%s (%s)\n", shippedLibrary, arch, s.name, version, where)
		}

		failures = append(failures, b.checkLoad(path, arch, symbols)...)

		for _, line := range strings.Split(b.readelf("-r", "-W", path), "\n") {
			for name := range listed {
				if strings.Contains(line, " "+name+"@") || strings.HasSuffix(line, " "+name) || strings.Contains(line, " "+name+" ") {
					failures = append(failures, fmt.Sprintf("%s (%s): a dynamic relocation names its own export %s: %s",
						shippedLibrary, arch, name, strings.TrimSpace(line)))
				}
			}
		}
	}
	return failures
}

// importSource names the platform library whose stub defines an imported symbol, with the API
// level the symbol appeared at for the C library's three.
func (b *builder) importSource(s elfSymbol, arch string) (string, int) {
	for _, lib := range []string{"libc", "libdl", "libm", "libcutils", "liblog"} {
		if sym, ok := b.standIns.symbols[lib+"/"+arch][s.name]; ok && sym.version == s.version {
			if lib == "liblog" || lib == "libcutils" {
				return lib, 0
			}
			return lib, sym.api
		}
	}
	return "", 0
}

const versionScript = "src/display_pp.map.txt"

// versionScriptExports maps each name the version script lists to its version node.
func (b *builder) versionScriptExports() map[string]string {
	f, err := os.Open(filepath.Join(b.root, versionScript))
	check(err)
	defer f.Close()
	listed := map[string]string{}
	node := ""
	scanner := bufio.NewScanner(f)
	for scanner.Scan() {
		line := scanner.Text()
		if m := versionStart.FindStringSubmatch(line); m != nil {
			node = m[1]
		}
		if m := exportLine.FindStringSubmatch(line); m != nil {
			listed[m[1]] = node
		}
	}
	check(scanner.Err())
	if len(listed) == 0 {
		fail("%s lists no export", versionScript)
	}
	return listed
}

// versionNodes names the version nodes the listed exports belong to.
func versionNodes(listed map[string]string) string {
	seen := map[string]bool{}
	var nodes []string
	for _, node := range listed {
		if !seen[node] {
			seen[node] = true
			nodes = append(nodes, node)
		}
	}
	sort.Strings(nodes)
	return strings.Join(nodes, ", ")
}
