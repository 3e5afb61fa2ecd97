// SPDX-License-Identifier: Apache-2.0

// soong-check loads the project's Android.bp into the build system's own test context, as the
// build system's cc tests do, for an Android device with an arm64 and an arm ABI. It fails on any
// parse, dependency or build-action error, and on any rule input missing from the tree. With
// -compile it then runs, with the host clang and -fsyntax-only, the compile command generated
// for each source of the modules it is given, so that a source needing a header the device build
// would not provide fails here.
package main

import (
	"bytes"
	"flag"
	"fmt"
	"io/ioutil"
	"os"
	"os/exec"
	"path/filepath"
	"regexp"
	"sort"
	"strings"

	"github.com/google/blueprint"
	"github.com/google/blueprint/parser"
	"github.com/google/blueprint/proptools"

	"android/soong/android"
	"android/soong/cc"
	"android/soong/genrule"
)

const platformBp = "tools/soong-check/platform/Android.bp"

func main() {
	root := flag.String("root", ".", "the project tree, holding Android.bp")
	compile := flag.String("compile", "", "comma-separated modules whose sources to compile with the host clang")
	clangxx := flag.String("clang", "clang++", "the host clang++ that stands in for the prebuilt one")
	libcxx := flag.String("libcxx", "/usr/lib/llvm-14/include/c++/v1", "libc++'s headers, for modules that link libc++")
	gtest := flag.String("gtest", "/usr/include", "the folder holding gtest/ and gmock/, for the gtest stand-in")
	showCommands := flag.Bool("v", false, "print each compile command")
	ninjaOut := flag.String("ninja", "", "also write the generated build file here")
	flag.Parse()

	tree, err := readTree(*root)
	check(err)
	platform, err := ioutil.ReadFile(filepath.Join(*root, "tools/soong-check/platform.bp"))
	check(err)
	tree[platformBp] = platform

	buildDir, err := ioutil.TempDir("", "soong-check")
	check(err)
	defer os.RemoveAll(buildDir)

	own := projectModules(string(tree["Android.bp"]))
	ctx, config, path := load(buildDir, tree)
	ninja := &bytes.Buffer{}
	check(ctx.WriteBuildFile(ninja))
	file := parseNinja(ninja.String())
	if *ninjaOut != "" {
		check(ioutil.WriteFile(*ninjaOut, ninja.Bytes(), 0644))
	}

	missing := missingInputs(ctx, own, buildDir, *root)
	if len(missing) > 0 {
		fmt.Fprintln(os.Stderr, "soong-check: rule inputs missing from the tree:")
		for _, m := range missing {
			fmt.Fprintln(os.Stderr, "  "+m)
		}
		os.Exit(1)
	}
	fmt.Printf("soong-check: Android.bp parsed, resolved and prepared for %s\n",
		strings.Join(deviceArches(config), " and "))

	if *compile == "" {
		return
	}
	runner := compiler{
		file: file, root: *root, clangxx: *clangxx, libcxx: *libcxx, gtest: *gtest,
		verbose: *showCommands,
		// The build system clears this process's environment as it loads and keeps PATH in its
		// configuration; the compilers run with that PATH.
		env: []string{"PATH=" + path},
	}
	runner.runGenerators()
	failed := 0
	total := 0
	for _, name := range strings.Split(*compile, ",") {
		for _, variant := range deviceVariants(ctx, name) {
			n, f := runner.compileModule(ctx, name, variant)
			total += n
			failed += f
		}
	}
	if total == 0 {
		fail("no compile command found for %s", *compile)
	}
	if failed > 0 {
		fail("%d of %d compile commands failed", failed, total)
	}
	fmt.Printf("soong-check: %d compile commands pass with %s -fsyntax-only\n", total, *clangxx)
}

// readTree takes every file of the project, as a platform checkout would hold it, into the mock
// file system, so that globs and paths resolve as in a real tree.
func readTree(root string) (map[string][]byte, error) {
	fs := map[string][]byte{}
	err := filepath.Walk(root, func(path string, info os.FileInfo, err error) error {
		if err != nil {
			return err
		}
		rel, _ := filepath.Rel(root, path)
		if info.IsDir() {
			if rel == ".git" || rel == "build" {
				return filepath.SkipDir
			}
			return nil
		}
		data, err := ioutil.ReadFile(path)
		if err != nil {
			return err
		}
		fs[rel] = data
		return nil
	})
	return fs, err
}

// projectModules names the modules of the project's own Android.bp, as distinct from the
// stand-ins the test context adds to the same file.
func projectModules(bp string) map[string]bool {
	file, errs := parser.Parse("Android.bp", strings.NewReader(bp), parser.NewScope(nil))
	failOnErrors("parse", errs)
	names := map[string]bool{}
	for _, def := range file.Defs {
		if module, ok := def.(*parser.Module); ok {
			if name, ok := module.GetProperty("name"); ok {
				if s, ok := name.Value.(*parser.String); ok {
					names[s.Value] = true
				}
			}
		}
	}
	return names
}

func load(buildDir string, tree map[string][]byte) (*android.TestContext, android.Config, string) {
	bp := string(tree["Android.bp"])
	delete(tree, "Android.bp")
	config := cc.TestConfig(buildDir, android.Android, nil, bp, tree)
	// A device with a VNDK, as every device that has a vendor partition.
	config.TestProductVariables.DeviceVndkVersion = proptools.StringPtr("current")
	config.TestProductVariables.Platform_vndk_version = proptools.StringPtr("30")
	path := config.Getenv("PATH")

	ctx := cc.CreateTestContext()
	ctx.RegisterModuleType("genrule", genrule.GenRuleFactory)
	registerLicenceStandIns(ctx)
	ctx.Register(config)

	_, errs := ctx.ParseFileList(".", []string{"Android.bp", platformBp})
	failOnErrors("parse", errs)
	_, errs = ctx.PrepareBuildActions(config)
	failOnErrors("dependency resolution and build actions", errs)
	return ctx, config, path
}

func deviceArches(config android.Config) []string {
	var arches []string
	for _, target := range config.Targets[android.Android] {
		arches = append(arches, "android "+target.Arch.ArchType.String())
	}
	return arches
}

// deviceVariants are a module's android variants for both ABIs, vendor ones first when the
// module has them: what a vendor build compiles.
func deviceVariants(ctx *android.TestContext, name string) []string {
	var vendor, core []string
	for _, v := range ctx.ModuleVariantsForTests(name) {
		switch {
		case strings.Contains(v, "_cfi") || strings.Contains(v, "_asan") || strings.Contains(v, "_fuzzer"):
			// sanitizer variants compile the same sources with more flags
		case strings.HasSuffix(v, "_static") && hasVariant(ctx, name, strings.TrimSuffix(v, "_static")+"_shared"):
			// a cc_library's static half compiles the same sources as its shared one
		case strings.HasPrefix(v, "android_vendor."):
			vendor = append(vendor, v)
		case strings.HasPrefix(v, "android_"):
			core = append(core, v)
		}
	}
	sort.Strings(vendor)
	sort.Strings(core)
	if len(vendor) > 0 {
		return vendor
	}
	return core
}

func hasVariant(ctx *android.TestContext, name, variant string) bool {
	for _, v := range ctx.ModuleVariantsForTests(name) {
		if v == variant {
			return true
		}
	}
	return false
}

// missingInputs lists every input of a rule of the project's modules that is neither generated
// nor part of the platform (the prebuilt compiler and tools), and that the tree does not hold.
func missingInputs(ctx *android.TestContext, own map[string]bool, buildDir, root string) []string {
	seen := map[string]bool{}
	var missing []string
	ctx.VisitAllModules(func(m blueprint.Module) {
		module, ok := m.(android.Module)
		if !ok || !own[ctx.ModuleName(m)] {
			return
		}
		for _, params := range module.BuildParamsForTests() {
			var inputs android.Paths
			inputs = append(inputs, params.Inputs...)
			inputs = append(inputs, params.Implicits...)
			inputs = append(inputs, params.OrderOnly...)
			if params.Input != nil {
				inputs = append(inputs, params.Input)
			}
			if params.Implicit != nil {
				inputs = append(inputs, params.Implicit)
			}
			for _, input := range inputs {
				path := input.String()
				if strings.HasPrefix(path, buildDir) || strings.HasPrefix(path, "prebuilts/") ||
					strings.HasPrefix(path, "build/") || seen[path] {
					continue
				}
				seen[path] = true
				if _, err := os.Stat(filepath.Join(root, path)); err != nil {
					missing = append(missing, fmt.Sprintf("%s (%s, %s)", path, ctx.ModuleName(m), params.Description))
				}
			}
		}
	})
	sort.Strings(missing)
	return missing
}

type compiler struct {
	file                         *ninjaFile
	root, clangxx, libcxx, gtest string
	verbose                      bool
	env                          []string
}

var (
	prebuiltClang = regexp.MustCompile(`\S*prebuilts/clang/host/[^/ ]+/[^/ ]+/bin/(clang\+\+|clang)\b`)
	targetFlag    = regexp.MustCompile(`-target (\S+)`)
	cxxIncludes   = regexp.MustCompile(`-(I|isystem) ?\S*(libcxx|libc\+\+|c\+\+)\S*`)
)

// compileModule runs the compile command of every source of one variant and returns how many
// ran and how many failed.
func (c compiler) compileModule(ctx *android.TestContext, name, variant string) (int, int) {
	module := ctx.ModuleForTests(name, variant).Module()
	usesLibcxx := dependsOn(ctx, module, "libc++") || dependsOn(ctx, module, "libc++_static")
	type job struct{ source, command string }
	var jobs []job
	ran, failed := 0, 0
	for _, params := range module.BuildParamsForTests() {
		if params.Rule == nil || !strings.HasSuffix(params.Rule.String(), ".cc") || params.Output == nil {
			continue
		}
		build, ok := c.file.builds[params.Output.String()]
		if !ok {
			fail("no ninja build statement for %s", params.Output)
		}
		command := c.file.expand("${ccCmd} ${cFlags} ${in}", build)
		// A device compile never sees the host's headers; a module without a C++ library sees
		// none of a C++ library's either.
		if !strings.Contains(command, " -nostdlibinc ") {
			fail("%s (%s): the compile line of %s lacks -nostdlibinc", name, variant, params.Input)
		}
		if !usesLibcxx && cxxIncludes.MatchString(command) {
			fail("%s (%s): a C++ library's headers on the compile line of %s: %s", name, variant,
				params.Input, cxxIncludes.FindString(command))
		}
		command = prebuiltClang.ReplaceAllStringFunc(command, func(path string) string {
			if strings.HasSuffix(path, "++") {
				return c.clangxx
			}
			return strings.TrimSuffix(c.clangxx, "++")
		})
		command = strings.ReplaceAll(command, "-Itools/soong-check/platform/gtest/include", "-I"+c.gtestDir())
		command += " -fsyntax-only -fno-color-diagnostics " + c.libcIncludes(command)
		if usesLibcxx {
			// The libc++ module exports its headers in a platform tree; the stand-in has none.
			command += " -isystem " + c.libcxx
		}
		ran++
		if c.verbose {
			fmt.Println(command)
		}
		jobs = append(jobs, job{params.Input.String(), command})
	}
	results := make(chan string, len(jobs))
	for _, j := range jobs {
		go func(j job) {
			cmd := exec.Command("/bin/sh", "-c", j.command)
			cmd.Dir = c.root
			cmd.Env = c.env
			out, err := cmd.CombinedOutput()
			if err != nil {
				results <- fmt.Sprintf("soong-check: %s (%s): %s failed (%v):\n%s", name, variant, j.source, err, out)
				return
			}
			results <- ""
		}(j)
	}
	for range jobs {
		if report := <-results; report != "" {
			failed++
			fmt.Fprintln(os.Stderr, report)
		}
	}
	return ran, failed
}

var sandboxed = regexp.MustCompile(`-c '(.*)'`)

// runGenerators runs every genrule's command as its sandbox would, outputs in place, so that the
// generated headers the compile commands include exist.
func (c compiler) runGenerators() {
	done := map[*ninjaBuild]bool{}
	for _, build := range c.file.builds {
		if !strings.HasSuffix(build.rule, "_.generator") || done[build] {
			continue
		}
		done[build] = true
		match := sandboxed.FindStringSubmatch(c.file.expand("${command}", build))
		if match == nil {
			fail("a genrule without a sandboxed command: %s", build.rule)
		}
		command := strings.ReplaceAll(match[1], "__SBOX_OUT_FILES__", strings.Join(build.outputs, " "))
		for _, out := range build.outputs {
			check(os.MkdirAll(filepath.Dir(out), 0755))
		}
		cmd := exec.Command("/bin/sh", "-c", command)
		cmd.Dir = c.root
		cmd.Env = c.env
		if out, err := cmd.CombinedOutput(); err != nil {
			fail("genrule %s failed (%v):\n%s", build.rule, err, out)
		}
	}
}

// gtestDir is a folder holding only the host's gtest and gmock headers, which stand in for the
// gtest module's exported include folder.
func (c compiler) gtestDir() string {
	dir, err := ioutil.TempDir("", "soong-check-gtest")
	check(err)
	for _, sub := range []string{"gtest", "gmock"} {
		check(os.Symlink(filepath.Join(c.gtest, sub), filepath.Join(dir, sub)))
	}
	return dir
}

// libcIncludes are the C library headers for the command's target: the cross C library of the
// matching Debian architecture stands in for bionic's, which the platform adds itself.
func (c compiler) libcIncludes(command string) string {
	match := targetFlag.FindStringSubmatch(command)
	if match == nil {
		fail("no -target in %s", command)
	}
	switch {
	case strings.HasPrefix(match[1], "aarch64"):
		return "-isystem /usr/aarch64-linux-gnu/include"
	case strings.HasPrefix(match[1], "arm"):
		return "-isystem /usr/arm-linux-gnueabi/include" // Android arm passes floats in core registers, as armel does
	}
	fail("no C library for target %s", match[1])
	return ""
}

func dependsOn(ctx *android.TestContext, module blueprint.Module, name string) bool {
	found := false
	ctx.VisitDirectDeps(module, func(dep blueprint.Module) {
		if ctx.ModuleName(dep) == name {
			found = true
		}
	})
	return found
}

func failOnErrors(stage string, errs []error) {
	if len(errs) == 0 {
		return
	}
	fmt.Fprintf(os.Stderr, "soong-check: %s failed:\n", stage)
	for _, err := range errs {
		fmt.Fprintln(os.Stderr, "  "+err.Error())
	}
	os.Exit(1)
}

func check(err error) {
	if err != nil {
		fail("%v", err)
	}
}

func fail(format string, args ...interface{}) {
	fmt.Fprintf(os.Stderr, "soong-check: "+format+"\n", args...)
	os.Exit(1)
}
