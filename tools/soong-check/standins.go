// SPDX-License-Identifier: Apache-2.0

package main

import (
	"bufio"
	"bytes"
	"fmt"
	"io/ioutil"
	"os"
	"os/exec"
	"path/filepath"
	"regexp"
	"strconv"
	"strings"
)

// standIns makes the outputs of platform modules that a project module's commands read: stub
// libraries from symbol maps, and the few objects and archives the platform builds from its own
// sources. Each is made once, in the build folder where the command looks for it.
type standIns struct {
	b *builder
	// The symbols of each stub made from a symbol map, by library name, for the checks.
	symbols map[string]map[string]stubSymbol
}

var (
	// <build>/.intermediates/<module>/<variant>/<file>
	intermediate = regexp.MustCompile(`/\.intermediates/(.+)/(android_[^/]+)/([^/]+)$`)
	// A runtime of the compiler's prebuilt folder, e.g. libclang_rt.ubsan_minimal-aarch64-android.a
	prebuiltRuntime = regexp.MustCompile(`\S*prebuilts/clang/host/\S*/lib/linux/(libclang_rt\.[a-z_]+)-(aarch64|arm)-android\.a`)
)

type standIn struct {
	module, variant, file string
}

// platformModule names the module behind an output of the build folder, when it is a platform
// module rather than one of the project's.
func (s *standIns) platformModule(path string) (standIn, bool) {
	if !strings.HasPrefix(path, s.b.buildDir) {
		return standIn{}, false
	}
	match := intermediate.FindStringSubmatch(path)
	if match == nil {
		return standIn{}, false
	}
	// The intermediates folder is the module's folder in the tree, then its name.
	module := strings.TrimSuffix(filepath.Base(match[1]), ".llndk")
	if s.b.own[module] {
		return standIn{}, false
	}
	return standIn{module, match[2], match[3]}, true
}

func (s *standIns) owns(path string) bool {
	_, ok := s.platformModule(path)
	return ok
}

func (s *standIns) make(path string) error {
	p, _ := s.platformModule(path)
	arch := archOf(p.variant)
	if arch == "" {
		return fmt.Errorf("%s: not an arm64 or arm variant", path)
	}
	check(os.MkdirAll(filepath.Dir(path), 0755))
	switch p.module {
	case "libc", "libm", "libdl":
		return s.fromMap(path, p.module, filepath.Join(s.b.bionic, p.module, p.module+".map.txt"), arch, true)
	case "liblog":
		return s.fromMap(path, p.module, s.b.liblogMap, arch, true)
	case "libcutils":
		// libcutils has no version script on a device: its symbols are unversioned.
		return s.fromMap(path, p.module, filepath.Join(s.b.root, "platform_standins/libcutils/libcutils.map.txt"), arch, false)
	case "crtbegin_so", "crtend_so", "crtbegin_dynamic", "crtend_android":
		return s.compileC(filepath.Join(s.b.root, "platform_standins/crt", p.module+".c"), path, arch)
	case "libc++":
		return s.libcxx(path, arch)
	case "libc++demangle":
		// Android's demangler, linked into every C++ binary for its crash reports; nothing of
		// the project's calls it.
		return s.b.archive(path)
	case "libgtest", "libgtest_main":
		return s.gtest(path, p.module, arch)
	case "libclang_rt.ubsan_standalone-aarch64-android", "libclang_rt.ubsan_standalone-arm-android":
		return s.sharedFromC(filepath.Join(s.b.root, "platform_standins/runtime/ubsan_standalone.c"), path, arch)
	}
	return fmt.Errorf("no stand-in for the platform module %s (%s)", p.module, path)
}

// rewrite points the compiler runtimes a link command names in the prebuilt compiler's folder
// at their stand-ins. Two more runtimes are toolchain modules that the test context declares
// without a file, so the line lacks them: the builtins library, which the build system puts last
// among a link's static libraries (before crtEnd), and the fuzzing engine, which it puts first
// among a fuzz target's (after the objects).
func (s *standIns) rewrite(command string, build *ninjaBuild) string {
	arch := archOfCommand(command)
	if arch == "" {
		return command
	}
	if crtEnd := s.b.file.expand("${crtEnd}", build); crtEnd != "" {
		command = strings.Replace(command, " "+crtEnd, " "+s.staticFromC("builtins", arch)+" "+crtEnd, 1)
	}
	rsp := "@" + build.outputs[0] + ".rsp"
	if strings.Contains(build.outputs[0], "_fuzzer/") && strings.Contains(command, "crtbegin_dynamic") {
		command = strings.Replace(command, rsp, rsp+" "+s.staticFromC("fuzzer", arch), 1)
	}
	return prebuiltRuntime.ReplaceAllStringFunc(command, func(path string) string {
		name := strings.TrimPrefix(prebuiltRuntime.FindStringSubmatch(path)[1], "libclang_rt.")
		return s.staticFromC(name, arch)
	})
}

// compileC compiles a stand-in's C source for the device, against the platform C library's
// headers (never the host's), as the platform builds its own runtime objects.
func (s *standIns) compileC(source, object, arch string) error {
	check(os.MkdirAll(filepath.Dir(object), 0755))
	return s.b.run("compiling the stand-in "+filepath.Base(source), fmt.Sprintf(
		"%s -target %s -fPIC -O2 -ffreestanding -fno-builtin -w -nostdlibinc %s -c %s -o %s",
		s.b.clang, s.b.triple(arch), s.b.bionicIncludes(arch), source, object))
}

// The runtimes made of more than one source, each an archive member of its own, as the
// compiler's are: a link pulls in the availability check, and what it imports, only when a
// __builtin_available guard calls it.
var runtimeSources = map[string][]string{"builtins": {"builtins", "os_version_check"}}

// staticFromC compiles a stand-in's C sources into an archive, once per architecture, and
// names it.
func (s *standIns) staticFromC(name, arch string) string {
	out := filepath.Join(s.b.buildDir, "soong-check-runtimes", arch, name+".a")
	if s.b.done[out] {
		return out
	}
	s.b.done[out] = true
	sources := runtimeSources[name]
	if sources == nil {
		sources = []string{name}
	}
	var objects []string
	for _, source := range sources {
		object := filepath.Join(filepath.Dir(out), source+".o")
		if err := s.compileC(filepath.Join(s.b.root, "platform_standins/runtime", source+".c"), object, arch); err != nil {
			s.b.fail(err.Error())
			return out
		}
		objects = append(objects, object)
	}
	if err := s.b.archive(out, objects...); err != nil {
		s.b.fail(err.Error())
	}
	return out
}

// sharedFromC compiles a stand-in's C source into a shared library of the output's name.
func (s *standIns) sharedFromC(source, out, arch string) error {
	return s.b.run("making the stand-in "+filepath.Base(out), fmt.Sprintf(
		"%s -target %s -fPIC -shared -nostdlib -fuse-ld=lld -O2 -ffreestanding -fno-builtin -w -Wl,-soname,%s %s -o %s",
		s.b.clang, s.b.triple(arch), filepath.Base(out), source, out))
}

// sharedStub compiles a stub library: every symbol defined, in its version node, with soname.
func (s *standIns) sharedStub(out, soname, arch string, symbols []stubSymbol) error {
	source, script := stubSource(symbols)
	check(ioutil.WriteFile(out+".c", []byte(source), 0644))
	versionScript := ""
	if script != "" {
		check(ioutil.WriteFile(out+".map", []byte(script), 0644))
		versionScript = " -Wl,--version-script," + out + ".map"
	}
	return s.b.run("making the stub "+soname, fmt.Sprintf(
		"%s -target %s -fPIC -shared -nostdlib -fuse-ld=lld -ffreestanding -fno-builtin -w -Wl,-soname,%s%s %s -o %s",
		s.b.clang, s.b.triple(arch), soname, versionScript, out+".c", out))
}

// fromMap makes a library's stub from its symbol map, for arch at the check's API level.
func (s *standIns) fromMap(out, library, mapPath, arch string, versioned bool) error {
	m, err := readSymbolMap(mapPath, arch, s.b.profile.stubAPI)
	if err != nil {
		return err
	}
	seen := map[string]bool{}
	var symbols []stubSymbol
	for _, sym := range m.symbols {
		if seen[sym.name] {
			continue
		}
		seen[sym.name] = true
		if !versioned {
			sym.version = ""
		}
		symbols = append(symbols, sym)
	}
	if s.symbols[library+"/"+arch] == nil {
		s.symbols[library+"/"+arch] = map[string]stubSymbol{}
	}
	for _, sym := range symbols {
		s.symbols[library+"/"+arch][sym.name] = sym
	}
	return s.sharedStub(out, library+".so", arch, symbols)
}

// libcxx makes the C++ library's stub from the dynamic symbols of a build of the same libc++
// version for the same architecture (Debian's, whose headers the compiles use): libc++ with
// libc++abi, which the platform's libc++.so carries inside it.
func (s *standIns) libcxx(out, arch string) error {
	dir := s.b.libcxxLibs[arch]
	if dir == "" {
		return fmt.Errorf("no C++ library to make the %s stub of libc++.so from (-libcxx-libs)", arch)
	}
	var symbols []stubSymbol
	seen := map[string]bool{}
	for _, lib := range []string{"libc++.so.1", "libc++abi.so.1"} {
		out, err := exec.Command(filepath.Join(s.b.llvmBin, "llvm-nm"), "-D", "-S", "--defined-only",
			"--format=posix", filepath.Join(dir, lib)).Output()
		if err != nil {
			return fmt.Errorf("reading %s: %v", filepath.Join(dir, lib), err)
		}
		scanner := bufio.NewScanner(bytes.NewReader(out))
		for scanner.Scan() {
			f := strings.Fields(scanner.Text())
			if len(f) < 2 || strings.Contains(f[0], "@") || seen[f[0]] {
				continue
			}
			seen[f[0]] = true
			sym := stubSymbol{name: f[0], weak: f[1] == "W" || f[1] == "V" || f[1] == "w" || f[1] == "v"}
			switch f[1] {
			case "T", "t", "W", "w", "i":
			case "D", "d", "B", "b", "R", "r", "V", "v":
				sym.variable = true
				sym.size = 8
				if len(f) >= 4 {
					if n, err := strconv.ParseInt(f[3], 16, 64); err == nil {
						sym.size = int(n)
					}
				}
			default:
				continue
			}
			symbols = append(symbols, sym)
		}
	}
	return s.sharedStub(out, "libc++.so", arch, symbols)
}

// gtest compiles Debian's googletest sources for the device, with the test module's own
// compile flags for C++ (the platform builds its gtest from the same project's sources).
func (s *standIns) gtest(out, module, arch string) error {
	// googletest is the platform's, built with fixed flags for the oldest level, so one build per
	// architecture serves every profile of a run.
	cached := ""
	if s.b.cacheDir != "" {
		cached = filepath.Join(s.b.cacheDir, fmt.Sprintf("%s-%s.a", module, arch))
		if _, err := os.Stat(cached); err == nil {
			return copyFile(cached, out)
		}
	}
	source := "gtest-all.cc"
	if module == "libgtest_main" {
		source = "gtest_main.cc"
	}
	src := filepath.Join(s.b.gtestSource, "googletest/src", source)
	object := out + ".o"
	command := fmt.Sprintf("%s -target %s -fPIC -O2 -std=gnu++17 -fno-exceptions -nostdlibinc -w "+
		"-I%s -I%s -isystem %s %s -c %s -o %s",
		s.b.clangxx, fmt.Sprintf("%s%d", strings.TrimRight(s.b.triple(arch), "0123456789"), vendorAPILevel),
		filepath.Join(s.b.gtestSource, "googletest/include"), filepath.Join(s.b.gtestSource, "googletest"),
		s.b.libcxx, s.b.bionicIncludes(arch), src, object)
	if err := s.b.run("compiling googletest's "+source+" for "+arch, command); err != nil {
		return err
	}
	if err := s.b.archive(out, object); err != nil || cached == "" {
		return err
	}
	check(os.MkdirAll(s.b.cacheDir, 0755))
	return copyFile(out, cached)
}
