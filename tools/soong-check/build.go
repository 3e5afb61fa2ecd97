// SPDX-License-Identifier: Apache-2.0

package main

import (
	"fmt"
	"io/ioutil"
	"os"
	"os/exec"
	"path/filepath"
	"regexp"
	"sort"
	"strings"
	"sync"

	"android/soong/android"
)

// builder runs the build system's own compile, archive and link commands for the project's
// modules, as a device build runs them: against the platform C library's headers, and against
// stub libraries and stand-in objects where the command names a platform module's output.
type builder struct {
	file                *ninjaFile
	root, buildDir      string
	top                 string // the modelled tree's top, holding the project at projectDir
	clangxx, clang      string // the host's clang++ and clang, standing in for the prebuilt ones
	llvmBin             string // the folder of llvm-ar, llvm-nm and llvm-readelf
	bionic, libcxx      string
	liblogMap           string            // the platform log library's pinned symbol map
	cacheDir            string            // stand-ins every profile of a run shares, or ""
	libcxxLibs          map[string]string // arch -> folder holding the platform C++ library's stand-in source (.so)
	gtestSource         string
	api                 int
	profile             profile
	minSdk              map[string]int // the project's modules' min_sdk_version, where given
	jobs                int
	verbose             bool
	env                 []string
	own                 map[string]bool
	standIns            *standIns
	mu                  sync.Mutex
	done                map[string]bool
	compiledObjects     map[string]bool
	compiled, linked    int
	archived            int
	failures            []string
	ctx                 *android.TestContext
	usesLibcxxByVariant map[string]bool
}

var (
	prebuiltTool = regexp.MustCompile(`\S*prebuilts/clang/host/[^/ ]+/[^/ ]+/bin/([A-Za-z+.-]+)`)
	targetFlag   = regexp.MustCompile(`-target (\S+)`)
	cxxIncludes  = regexp.MustCompile(`-(I|isystem) ?\S*(libcxx|libc\+\+|c\+\+)\S*`)
	pathWord     = regexp.MustCompile(`\S+\.(o|a|so)\b`)
)

// hostTool maps a prebuilt tool of a command line to the host's: clang++ and clang to the
// compilers given, the LLVM tools to the host's LLVM folder.
func (b *builder) hostTool(path string) string {
	name := filepath.Base(path)
	switch name {
	case "clang++":
		return b.clangxx
	case "clang":
		return b.clang
	}
	return filepath.Join(b.llvmBin, name)
}

// cCompilerFor names the C compiler that goes with a C++ compiler: clang++-19 -> clang-19.
func cCompilerFor(clangxx string) string {
	dir, base := filepath.Split(clangxx)
	return dir + strings.Replace(base, "clang++", "clang", 1)
}

func archOf(variant string) string {
	switch {
	case strings.Contains(variant, "_arm64_"):
		return "arm64"
	case strings.Contains(variant, "_arm_"):
		return "arm"
	}
	return ""
}

// archOfCommand reads the architecture from a command line's -target: "" when it has none.
func archOfCommand(command string) string {
	match := targetFlag.FindStringSubmatch(command)
	switch {
	case match == nil:
		return ""
	case strings.HasPrefix(match[1], "arm"):
		return "arm"
	}
	return "arm64"
}

// archive makes (or remakes) an archive of objects with the host's llvm-ar.
func (b *builder) archive(out string, objects ...string) error {
	return b.run("archiving "+filepath.Base(out), fmt.Sprintf("%s rcs %s %s",
		filepath.Join(b.llvmBin, "llvm-ar"), out, strings.Join(objects, " ")))
}

func (b *builder) triple(arch string) string {
	if arch == "arm64" {
		return fmt.Sprintf("aarch64-linux-android%d", b.api)
	}
	return fmt.Sprintf("armv7a-linux-androideabi%d", b.api)
}

// bionicIncludes are the platform C library's headers, as a device module gets them.
func (b *builder) bionicIncludes(arch string) string {
	asm := map[string]string{"arm64": "asm-arm64", "arm": "asm-arm"}[arch]
	return strings.Join([]string{
		"-isystem " + filepath.Join(b.bionic, "libc/include"),
		"-isystem " + filepath.Join(b.bionic, "libc/kernel/uapi"),
		"-isystem " + filepath.Join(b.bionic, "libc/kernel/uapi", asm),
		"-isystem " + filepath.Join(b.bionic, "libc/kernel/android/uapi"),
	}, " ")
}

func (b *builder) run(what, command string) error {
	if b.verbose {
		fmt.Println(command)
	}
	cmd := exec.Command("/bin/sh", "-c", command)
	cmd.Dir = b.top
	cmd.Env = b.env
	out, err := combinedOutput(cmd)
	if err != nil {
		return fmt.Errorf("%s failed (%v):\n%s", what, err, shortened(string(out)))
	}
	return nil
}

// The lines of a failed command shown: a missing include folder makes every source fail with
// the same error, and the first of them say why.
const shownLines = 12

// shortened is a command's output cut to its first lines, with a count of what was cut.
func shortened(output string) string {
	lines := strings.Split(strings.TrimRight(output, "\n"), "\n")
	if len(lines) <= shownLines {
		return strings.Join(lines, "\n")
	}
	errors := 0
	for _, line := range lines {
		if strings.Contains(line, " error: ") || strings.HasPrefix(line, "error: ") {
			errors++
		}
	}
	return fmt.Sprintf("%s\n... %d more lines (%d errors in all)", strings.Join(lines[:shownLines], "\n"),
		len(lines)-shownLines, errors)
}

func (b *builder) fail(report string) {
	b.mu.Lock()
	b.failures = append(b.failures, report)
	b.mu.Unlock()
}

// needs lists the paths a build statement's command reads: its inputs and, for a link, the
// objects and libraries its variables name.
func (b *builder) needs(build *ninjaBuild) []string {
	paths := append([]string{}, build.inputs...)
	if build.rule == "g.cc.ld" {
		for _, v := range []string{"crtBegin", "crtEnd", "libFlags"} {
			for _, path := range pathWord.FindAllString(b.file.expand("${"+v+"}", build), -1) {
				// the compiler's runtimes: rewritten to their stand-ins in the command itself
				if !prebuiltRuntime.MatchString(path) {
					paths = append(paths, path)
				}
			}
		}
	}
	return paths
}

// collectCompiles walks the graph below path and gathers every compile statement in it.
func (b *builder) collectCompiles(path string, seen map[string]bool, out *[]string) {
	if seen[path] {
		return
	}
	seen[path] = true
	build := b.file.builds[path]
	if build == nil || b.standIns.owns(path) {
		return
	}
	if build.rule == "g.cc.cc" {
		*out = append(*out, path)
		return
	}
	for _, p := range b.needs(build) {
		b.collectCompiles(p, seen, out)
	}
}

// buildAll compiles every object below the targets, at most b.jobs at once, then archives and
// links the targets in dependency order.
func (b *builder) buildAll(targets []string) {
	var objects []string
	seen := map[string]bool{}
	for _, t := range targets {
		b.collectCompiles(t, seen, &objects)
	}
	sort.Strings(objects)
	slots := make(chan struct{}, b.jobs)
	var wg sync.WaitGroup
	for _, object := range objects {
		wg.Add(1)
		slots <- struct{}{}
		go func(object string) {
			defer wg.Done()
			defer func() { <-slots }()
			if err := b.compile(object); err != nil {
				b.fail(err.Error())
			}
		}(object)
	}
	wg.Wait()
	if len(b.failures) > 0 {
		return
	}
	for _, t := range targets {
		if err := b.build(t); err != nil {
			b.fail(err.Error())
		}
	}
}

// build makes one path: a stand-in for a platform module's output, or the project's own by its
// build statement.
func (b *builder) build(path string) error {
	if b.done[path] {
		return nil
	}
	b.done[path] = true
	if b.standIns.owns(path) {
		return b.standIns.make(path)
	}
	build := b.file.builds[path]
	if build == nil {
		if _, err := os.Stat(filepath.Join(b.top, path)); err == nil {
			return nil // a source of the tree
		}
		return fmt.Errorf("nothing builds %s", path)
	}
	for _, p := range b.needs(build) {
		if err := b.build(p); err != nil {
			return err
		}
	}
	switch {
	case build.rule == "g.cc.cc":
		return b.compile(path)
	case build.rule == "g.cc.ar":
		return b.runArchive(build)
	case build.rule == "g.cc.ld":
		return b.link(build)
	case build.rule == "g.cc.strip":
		// Stripping changes nothing a link or a check reads: the stripped file is the unstripped one.
		return copyFile(build.inputs[0], build.outputs[0])
	case strings.HasSuffix(build.rule, "_.generator"):
		return nil // run before anything else, by runGenerators
	}
	return fmt.Errorf("%s: no way to run rule %s", path, build.rule)
}

// compile runs the compile command the build system wrote for one object, with the platform C
// library's headers (and the C++ library's, for a module that links one).
func (b *builder) compile(object string) error {
	build := b.file.builds[object]
	b.mu.Lock()
	if b.compiledObjects[object] {
		b.mu.Unlock()
		return nil
	}
	b.compiledObjects[object] = true
	b.mu.Unlock()
	command := b.file.expand(b.file.rules[build.rule]["command"], build)
	arch := archOfCommand(command)
	if arch == "" {
		return fmt.Errorf("no -target in the compile line of %s", object)
	}
	command = b.profile.compileLine(command, arch, b.moduleMinSdk(object))
	// A device compile never sees the host's headers; a module without a C++ library sees
	// none of a C++ library's either.
	if !strings.Contains(command, " -nostdlibinc ") {
		return fmt.Errorf("the compile line of %s lacks -nostdlibinc", build.inputs[0])
	}
	usesLibcxx := b.usesLibcxx(object)
	if !usesLibcxx && cxxIncludes.MatchString(command) {
		return fmt.Errorf("a C++ library's headers on the compile line of %s: %s", build.inputs[0],
			cxxIncludes.FindString(command))
	}
	command = prebuiltTool.ReplaceAllStringFunc(command, b.hostTool)
	command = strings.ReplaceAll(command, "-I"+projectDir+"/platform_standins/gtest/include", "-I"+b.gtestIncludes())
	command = translateFlags(command) + " -fno-color-diagnostics"
	if usesLibcxx {
		// The platform's libc++ module exports its headers; the stand-in exports none. They come
		// before the C library's, as libc++'s own wrappers of the C headers need.
		command += " -isystem " + b.libcxx
	}
	command += " " + b.bionicIncludes(arch)
	check(os.MkdirAll(filepath.Dir(object), 0755))
	if err := b.run("compiling "+build.inputs[0]+" for "+arch, command); err != nil {
		return fmt.Errorf("%s%s", err, b.explainMissing(err.Error(), arch))
	}
	b.mu.Lock()
	b.compiled++
	b.mu.Unlock()
	return nil
}

// A name the compiler could not find: undeclared, or not in the global namespace.
var missingName = regexp.MustCompile(`(?:undeclared identifier|no member named) '([A-Za-z_][A-Za-z0-9_]*)'`)

// explainMissing names the cause when a compile failed on a name the platform C library lacks:
// one its symbol map has only from a later API level, or a function of the host's C library
// (glibc) that the platform's has at no level.
func (b *builder) explainMissing(output, arch string) string {
	all, err := readSymbolMap(filepath.Join(b.bionic, "libc/libc.map.txt"), arch, 1<<30)
	check(err)
	var notes []string
	for _, match := range missingName.FindAllStringSubmatch(output, -1) {
		name := match[1]
		introduced := 0
		for _, sym := range all.symbols {
			if sym.name == name {
				introduced = sym.api
				break
			}
		}
		switch {
		case introduced > b.api:
			notes = append(notes, fmt.Sprintf("%s is in the platform C library only from API level %d; "+
				"the %s builds vendor modules for %d (guard the call with __builtin_available(android %d, *))",
				name, introduced, b.profile.name, b.api, introduced))
		case introduced == 0 && declaredByHostLibc(name):
			notes = append(notes, fmt.Sprintf("%s is the host C library's (glibc), which the platform's "+
				"C library does not have at any API level", name))
		}
	}
	if len(notes) == 0 {
		return ""
	}
	return "\n" + strings.Join(notes, "\n")
}

// declaredByHostLibc says whether one of glibc's top-level headers declares name.
func declaredByHostLibc(name string) bool {
	headers, _ := filepath.Glob("/usr/include/*.h")
	declaration := regexp.MustCompile(`\b` + regexp.QuoteMeta(name) + `\s*\(`)
	for _, header := range headers {
		if text, err := ioutil.ReadFile(header); err == nil && declaration.Match(text) {
			return true
		}
	}
	return false
}

func (b *builder) withRsp(build *ninjaBuild) string {
	rsp := build.outputs[0] + ".rsp"
	check(ioutil.WriteFile(rsp, []byte(b.file.expand(b.file.rules[build.rule]["rspfile_content"], build)), 0644))
	return b.file.expand(b.file.rules[build.rule]["command"], build)
}

func (b *builder) runArchive(build *ninjaBuild) error {
	check(os.MkdirAll(filepath.Dir(build.outputs[0]), 0755))
	command := translateFlags(prebuiltTool.ReplaceAllStringFunc(b.withRsp(build), b.hostTool))
	if err := b.run("archiving "+build.outputs[0], command); err != nil {
		return err
	}
	b.archived++
	return nil
}

// link runs the link command the build system wrote: lld, --no-undefined, the version script,
// --fatal-warnings, against the stub libraries the stand-ins made.
func (b *builder) link(build *ninjaBuild) error {
	check(os.MkdirAll(filepath.Dir(build.outputs[0]), 0755))
	command := b.withRsp(build)
	command = b.profile.linkLine(command, b.moduleMinSdk(build.outputs[0]))
	command = b.standIns.rewrite(command, build)
	command = prebuiltTool.ReplaceAllStringFunc(command, b.hostTool)
	command = translateFlags(command)
	if err := b.run("linking "+filepath.Base(build.outputs[0])+" for "+archOf(build.outputs[0]), command); err != nil {
		return err
	}
	b.linked++
	return nil
}

var objectOwner = regexp.MustCompile(`/\.intermediates/(.+?)/(android_[^/]+)/`)

// moduleMinSdk is the min_sdk_version of the project's module that owns an output, or 0.
func (b *builder) moduleMinSdk(output string) int {
	match := objectOwner.FindStringSubmatch(output)
	if match == nil {
		return 0
	}
	return b.minSdk[filepath.Base(match[1])]
}

// usesLibcxx says whether the module variant that owns an object links a C++ library.
func (b *builder) usesLibcxx(object string) bool {
	match := objectOwner.FindStringSubmatch(object)
	if match == nil {
		return false
	}
	key := match[1] + "/" + match[2]
	b.mu.Lock()
	defer b.mu.Unlock()
	if uses, ok := b.usesLibcxxByVariant[key]; ok {
		return uses
	}
	module := b.ctx.ModuleForTests(filepath.Base(match[1]), match[2]).Module()
	uses := dependsOnAny(b.ctx, module, cxxLibraries...)
	b.usesLibcxxByVariant[key] = uses
	return uses
}

// gtestIncludes is a folder holding only googletest's gtest and gmock headers, which stand in
// for the gtest module's exported include folder.
func (b *builder) gtestIncludes() string {
	dir := filepath.Join(b.buildDir, "soong-check-gtest-include")
	b.mu.Lock()
	defer b.mu.Unlock()
	if _, err := os.Stat(dir); err == nil {
		return dir
	}
	check(os.MkdirAll(dir, 0755))
	check(os.Symlink(filepath.Join(b.gtestSource, "googletest/include/gtest"), filepath.Join(dir, "gtest")))
	check(os.Symlink(filepath.Join(b.gtestSource, "googlemock/include/gmock"), filepath.Join(dir, "gmock")))
	return dir
}

func copyFile(from, to string) error {
	data, err := ioutil.ReadFile(from)
	if err != nil {
		return err
	}
	check(os.MkdirAll(filepath.Dir(to), 0755))
	return ioutil.WriteFile(to, data, 0755)
}
