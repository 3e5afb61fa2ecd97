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

// triple is the target the stand-ins are compiled for: the level of the stubs they sit beside.
func (b *builder) triple(arch string) string {
	if arch == "arm64" {
		return fmt.Sprintf("aarch64-linux-android%d", b.profile.stubAPI)
	}
	return fmt.Sprintf("armv7a-linux-androideabi%d", b.profile.stubAPI)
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
		return fmt.Errorf("%s%s", err, b.explainMissing(err.Error(), arch, b.moduleMinSdk(object)))
	}
	if usesLibcxx {
		if err := b.unjudgedLibraryFeatures(object, build.inputs[0]); err != nil {
			return err
		}
	}
	b.mu.Lock()
	b.compiled++
	b.mu.Unlock()
	return nil
}

// unjudgedLibraryFeatures refuses a C++ library feature the check cannot judge (android15.go) in the source or in any of the project's headers it included, which the
// compile's dependency file lists.
func (b *builder) unjudgedLibraryFeatures(object, source string) error {
	files := []string{source}
	if deps, err := ioutil.ReadFile(filepath.Join(b.top, object+".d")); err == nil {
		for _, word := range strings.Fields(strings.ReplaceAll(string(deps), "\\\n", " ")) {
			if strings.HasPrefix(word, projectDir+"/") && !strings.HasSuffix(word, ":") && word != source {
				files = append(files, word)
			}
		}
	}
	for _, file := range files {
		text, err := ioutil.ReadFile(filepath.Join(b.top, file))
		if err != nil {
			continue
		}
		for _, f := range unjudgedLibraryFeatures {
			if f.pattern.Match(text) {
				return fmt.Errorf("%s uses %s: the %s cannot judge it, since the platform builds with "+
					"its prebuilt clang's own libc++ (%s %s) and the check has only Debian's libc++ 19; "+
					"it refuses what it cannot judge rather than pass what may not build",
					file, f.feature, b.profile.name, android15, libcxxSource)
			}
		}
	}
	return nil
}

// A name the compiler could not find: undeclared, or not in the global namespace.
var missingName = regexp.MustCompile(`(?:undeclared identifier|undeclared function) '([A-Za-z_][A-Za-z0-9_]*)'|no member named '([A-Za-z_][A-Za-z0-9_]*)' in the global namespace`)

// A call newer than the level compiled for, outside a guard (-Wunguarded-availability).
var unguardedName = regexp.MustCompile(`'([A-Za-z_][A-Za-z0-9_]*)' is only available on Android (\d+) or newer`)

// A header no include folder holds.
var missingHeader = regexp.MustCompile(`fatal error: '([^']+)' file not found`)

// introducedAt is the API level the platform C library's maps give a function for arch, or 0
// when none of libc, libm and libdl has it.
func (b *builder) introducedAt(name, arch string) int {
	for _, library := range []string{"libc", "libm", "libdl"} {
		all, err := readSymbolMap(filepath.Join(b.bionic, library, library+".map.txt"), arch, 1<<30)
		check(err)
		for _, sym := range all.symbols {
			if sym.name == name {
				return sym.api
			}
		}
	}
	return 0
}

// explainMissing names the cause when a compile failed on a name the platform C library lacks
// at the level compiled for (and whether a guard can help there), on a function of the host's
// C library (glibc) that the platform's has at no level, or on a header the check does not
// model.
func (b *builder) explainMissing(output, arch string, minSdk int) string {
	level := b.profile.level(minSdk)
	var notes []string
	for _, match := range missingName.FindAllStringSubmatch(output, -1) {
		name := match[1] + match[2]
		switch introduced := b.introducedAt(name, arch); {
		case introduced > level && b.profile.vendorAPI == 0:
			// Without the weak-symbol mode the headers declare nothing newer than the level.
			notes = append(notes, fmt.Sprintf("%s is in the platform C library only from API level %d; "+
				"the %s compiles vendor modules for %d, whose headers do not declare it, so no "+
				"__builtin_available guard makes it callable there: look it up with dlsym, or do without it",
				name, introduced, b.profile.name, level))
		case introduced == 0 && declaredByHostLibc(name):
			notes = append(notes, fmt.Sprintf("%s is the host C library's (glibc), which the platform's "+
				"C library does not have at any API level", name))
		}
	}
	for _, match := range unguardedName.FindAllStringSubmatch(output, -1) {
		notes = append(notes, fmt.Sprintf("%s is in the platform C library from API level %s, above the %d "+
			"the %s compiles this module for: guard the call with __builtin_available(android %s, *), "+
			"which makes it a weak reference, null on older devices", match[1], match[2], level,
			b.profile.name, match[2]))
	}
	for _, match := range missingHeader.FindAllStringSubmatch(output, -1) {
		notes = append(notes, fmt.Sprintf("<%s> is neither the C library's nor among the platform headers "+
			"the check models: %s; a platform library's headers need a stand-in in "+
			"platform_standins/platform.bp", match[1], modelledHeaders()))
	}
	if len(notes) == 0 {
		return ""
	}
	return "\n" + strings.Join(notes, "\n")
}

// A symbol a link could not resolve.
var undefinedSymbol = regexp.MustCompile(`undefined symbol: ([A-Za-z_][A-Za-z0-9_]*)`)

// explainUndefined names the cause when a link failed on a C library function that the
// headers declare at the compile level but the stub, cut at a lower level, lacks: a guard does
// not help there, since at the compile level the call is a strong reference.
func (b *builder) explainUndefined(output, arch string, minSdk int) string {
	level := b.profile.level(minSdk)
	var notes []string
	for _, match := range undefinedSymbol.FindAllStringSubmatch(output, -1) {
		name := match[1]
		introduced := b.introducedAt(name, arch)
		if introduced <= b.profile.stubAPI || introduced > level {
			continue
		}
		notes = append(notes, fmt.Sprintf("%s is in the platform C library from API level %d: the %s "+
			"compiles vendor modules for %d (%s) but links them against the C library's stub for vendor "+
			"API %d, which holds API %d and below (%s); at %d the call is a strong reference, which no "+
			"__builtin_available guard changes: do without it, look it up with dlsym, or give the module "+
			"a min_sdk_version below %d and guard the call", name, introduced, b.profile.name, level,
			android15CompileSource, b.profile.vendorAPI, b.profile.stubAPI, android15StubSource, level,
			introduced))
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
	minSdk := b.moduleMinSdk(build.outputs[0])
	command = b.profile.linkLine(command, minSdk)
	command = b.standIns.rewrite(command, build)
	command = prebuiltTool.ReplaceAllStringFunc(command, b.hostTool)
	command = translateFlags(command)
	arch := archOf(build.outputs[0])
	if err := b.run("linking "+filepath.Base(build.outputs[0])+" for "+arch, command); err != nil {
		return fmt.Errorf("%s%s", err, b.explainUndefined(err.Error(), arch, minSdk))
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
