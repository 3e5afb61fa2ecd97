// SPDX-License-Identifier: Apache-2.0

// soong-check loads the project's Android.bp into the build system's own test context, as the
// build system's cc tests do, for an Android device with an arm64 and an arm ABI. It fails on any
// parse, dependency or build-action error, and on any rule input missing from the tree. With
// -build it then runs, for the modules it is given, the compile, archive and link commands the
// build system generated, through the host clang and lld, against the platform C library's
// headers and stub libraries made from the platform's symbol maps, and checks what the linked
// library carries (see README.md).
package main

import (
	"bytes"
	"flag"
	"fmt"
	"io/ioutil"
	"os"
	"os/exec"
	"os/signal"
	"path/filepath"
	"reflect"
	"regexp"
	"runtime"
	"sort"
	"strconv"
	"strings"
	"sync"
	"syscall"
	"time"
	"unsafe"

	"github.com/google/blueprint"
	"github.com/google/blueprint/parser"
	"github.com/google/blueprint/proptools"

	"android/soong/android"
	"android/soong/cc"
	"android/soong/genrule"
)

// Where the project sits in the platform tree the check models, as a vendor project's checkout
// does: its modules then belong to packages of their own, whose visibility rules the build
// system enforces as for any module of the tree. The path decides whether Android 15 builds it
// as third-party code (-project-dir).
var projectDir = "vendor/display_pp"

// The stand-ins for the platform's modules, inside the project's folder (their files are the
// check's own), loaded as a platform tree's Android.bp would be.
func platformBp() string { return projectDir + "/platform_standins/Android.bp" }

func main() {
	root := flag.String("root", ".", "the project tree, holding Android.bp")
	modules := flag.String("build", "", "comma-separated modules to compile and link as the device does, or all")
	bionic := flag.String("bionic", "", "the platform C library's folder (bionic/, holding libc/include and the symbol maps)")
	clangxx := flag.String("clang", "clang++-19", "the host clang++ that stands in for the prebuilt one (its clang is the C compiler)")
	llvmBin := flag.String("llvm", "/usr/lib/llvm-19/bin", "the folder of the host's llvm-ar, llvm-nm and llvm-readelf")
	libcxx := flag.String("libcxx", "/usr/lib/llvm-19/include/c++/v1", "libc++'s headers, for modules that link libc++")
	libcxxLibs := flag.String("libcxx-libs", "", "arch=DIR,...: folders holding libc++.so.1 and libc++abi.so.1 built for each architecture")
	gtest := flag.String("gtest", "/usr/src/googletest", "googletest's sources, for the gtest stand-ins")
	jobs := flag.Int("j", runtime.NumCPU(), "commands run at once")
	showCommands := flag.Bool("v", false, "print each command")
	ninjaOut := flag.String("ninja", "", "also write the generated build file here")
	profileName := flag.String("profile", "oldest", "the platform to build for: oldest (Android 11, API 30) or current (Android 15)")
	cacheDir := flag.String("cache", "", "a folder for the stand-ins every profile of a run shares (googletest)")
	android15Facts := flag.String("android15", "", "the Android 15 build system's facts (../shared/platform/android15), for -profile current")
	liblogDir := flag.String("liblog", "", "the platform log library's map and vendor headers (default: liblog/android14 beside the C library's folder)")
	flag.StringVar(&projectDir, "project-dir", projectDir, "where the project sits in the platform tree")
	flag.Parse()
	projectDir = filepath.Clean(projectDir)
	if filepath.IsAbs(projectDir) || strings.HasPrefix(projectDir, "..") || projectDir == "." {
		fail("-project-dir %q: a folder inside the platform tree, such as vendor/NAME", projectDir)
	}
	chosen := oldestProfile
	switch *profileName {
	case "oldest":
	case "current":
		if *android15Facts == "" {
			fail("-profile current needs the Android 15 build system's facts: -android15 DIR")
		}
		var err error
		chosen, err = currentProfile(filepath.Join(*android15Facts, "flags.txt"), projectDir)
		check(err)
	default:
		fail("no profile %q: oldest or current", *profileName)
	}
	failurePrefix = "soong-check (" + chosen.name + "): "
	stubVendorAPI = chosen.vendorAPI

	tree, err := readTree(*root)
	check(err)
	platform, err := ioutil.ReadFile(filepath.Join(*root, "platform_standins/platform.bp"))
	check(err)
	tree[platformBp()] = platform
	// The log library: its own map and vendor headers, pinned beside the C library, in its
	// folder of the platform tree.
	if *liblogDir == "" {
		*liblogDir = filepath.Join(filepath.Dir(*bionic), "liblog", "android14")
	}
	liblogMap := filepath.Join(*liblogDir, "liblog.map.txt")
	if err := addLiblog(tree, *liblogDir); err != nil && *modules != "" {
		fail("no platform log library at %s (its liblog.map.txt and include_vndk/, beside the C "+
			"library's folder): %v", *liblogDir, err)
	}

	// The build system clears the environment as it loads, before main runs: the temporary
	// folder the caller named is read from what the process started with.
	buildDir, err := ioutil.TempDir(startingEnv("TMPDIR"), "soong-check")
	check(err)
	// Every way out removes the build folder: a failure exits through exit(), a signal too.
	removeOnExit = buildDir
	go func() {
		signals := make(chan os.Signal, 1)
		signal.Notify(signals, syscall.SIGINT, syscall.SIGTERM, syscall.SIGHUP)
		<-signals
		exit(1)
	}()
	defer exit(0)
	absRoot, err := filepath.Abs(*root)
	check(err)
	// The tree's top, where the build system's commands run: the project at projectDir in it.
	top := filepath.Join(buildDir, "top")
	check(os.MkdirAll(filepath.Join(top, filepath.Dir(projectDir)), 0755))
	check(os.Symlink(absRoot, filepath.Join(top, projectDir)))
	check(placePlatformFiles(top, *liblogDir, *android15Facts))

	own, minSdk := projectModules(tree)
	ctx, config, path := load(buildDir, tree)
	ninja := &bytes.Buffer{}
	check(ctx.WriteBuildFile(ninja))
	file := parseNinja(ninja.String())
	for variable, value := range chosen.globals {
		file.globals[variable] = value
	}
	if *ninjaOut != "" {
		check(ioutil.WriteFile(*ninjaOut, ninja.Bytes(), 0644))
	}

	missing := missingInputs(ctx, own, buildDir, top)
	if len(missing) > 0 {
		fmt.Fprintln(os.Stderr, failurePrefix+"rule inputs missing from the tree:")
		for _, m := range missing {
			fmt.Fprintln(os.Stderr, "  "+m)
		}
		exit(1)
	}
	if chosen.illegalFlags != nil {
		if failures := android15ModuleRules(chosen.illegalFlags); len(failures) > 0 {
			for _, f := range failures {
				fmt.Fprintln(os.Stderr, failurePrefix+f)
			}
			exit(1)
		}
	}
	fmt.Printf("soong-check: Android.bp parsed, resolved and prepared for %s\n",
		strings.Join(deviceArches(config), " and "))
	checkOutsiderRefused(buildDir, tree)

	if *modules == "" {
		return
	}
	if *bionic == "" {
		fail("-build needs the platform C library's folder: -bionic DIR")
	}
	if _, err := os.Stat(filepath.Join(*bionic, "libc/include/stdlib.h")); err != nil {
		fail("%s holds no platform C library (no libc/include/stdlib.h)", *bionic)
	}
	b := &builder{
		file: file, root: absRoot, top: top, buildDir: buildDir, clangxx: *clangxx,
		clang: cCompilerFor(*clangxx), llvmBin: *llvmBin, bionic: *bionic, libcxx: *libcxx,
		libcxxLibs: parsePairs(*libcxxLibs), gtestSource: *gtest,
		profile: chosen, minSdk: minSdk, liblogMap: liblogMap, cacheDir: *cacheDir,
		jobs: *jobs, verbose: *showCommands, own: own, ctx: ctx,
		// The build system clears this process's environment as it loads and keeps PATH in its
		// configuration; the tools run with that PATH.
		env:                 []string{"PATH=" + path, "TMPDIR=" + commandTemp(buildDir)},
		done:                map[string]bool{},
		compiledObjects:     map[string]bool{},
		usesLibcxxByVariant: map[string]bool{},
	}
	b.standIns = &standIns{b: b, symbols: map[string]map[string]stubSymbol{}}
	fmt.Printf("soong-check: liblog is %s (%s): its symbol map and vendor headers, the newest the check has\n",
		liblogRelease, *liblogDir)
	if chosen.vendorAPI != 0 {
		external := "not third-party code: no external flag lists"
		if isThirdPartyPath(projectDir) {
			external = "third-party code: the external flag lists before and after the module's own"
		}
		fmt.Printf("soong-check: the project sits at %s, which %s builds as %s (%s)\n", projectDir,
			android15, external, thirdPartySource)
	}
	b.runGenerators()

	names := strings.Split(*modules, ",")
	if *modules == "all" {
		names = deviceModules(ctx, own)
	}
	// What the module graph must hold is reported before any command runs, so that a module in
	// the wrong partition or a library with a C++ runtime is named even when its link then fails.
	failures := checkVariants(ctx, names)
	for _, f := range failures {
		fmt.Fprintln(os.Stderr, failurePrefix+f)
	}
	var targets []string
	for _, name := range names {
		targets = append(targets, linkOutputs(ctx, name)...)
	}
	if len(targets) == 0 {
		fail("nothing to link or archive for %s", *modules)
	}
	b.buildAll(targets)
	// Commands run in parallel: their failures are reported in a stable order.
	sort.Strings(b.failures)
	// One cause (a missing include folder, say) fails every command alike: the first few show it.
	const shownFailures = 4
	for i, f := range b.failures {
		if i == shownFailures {
			fmt.Fprintf(os.Stderr, "%s... and %d more commands failed\n", failurePrefix, len(b.failures)-i)
			break
		}
		fmt.Fprintln(os.Stderr, failurePrefix+f)
	}
	if len(b.failures) > 0 {
		fail("%d commands failed", len(b.failures))
	}
	fmt.Printf("soong-check: %d objects compiled against %s at API level %d, %d archives and %d links made "+
		"against its stubs for API level %d, with %s and lld\n",
		b.compiled, *bionic, chosen.compileAPI, b.archived, b.linked, chosen.stubAPI, *clangxx)
	shipped := b.checkShippedLibrary(targets)
	for _, f := range shipped {
		fmt.Fprintln(os.Stderr, failurePrefix+f)
	}
	if len(failures)+len(shipped) > 0 {
		exit(1)
	}
	checked := ""
	if contains(names, shippedLibrary) {
		checked = "; " + shippedLibrary + " checked"
	}
	fmt.Printf("soong-check (%s): passed: %d modules compiled, archived and linked for %s%s\n",
		chosen.name, len(names), strings.Join(deviceArches(config), " and "), checked)
}

// deviceModules are the project's modules that the device build compiles, archives or links.
func deviceModules(ctx *android.TestContext, own map[string]bool) []string {
	var names []string
	for name := range own {
		if len(linkOutputs(ctx, name)) > 0 {
			names = append(names, name)
		}
	}
	sort.Strings(names)
	return names
}

// linkOutputs are the archives and linked files of a module's device variants.
func linkOutputs(ctx *android.TestContext, name string) []string {
	var outputs []string
	for _, variant := range deviceVariants(ctx, name) {
		for _, params := range ctx.ModuleForTests(name, variant).Module().BuildParamsForTests() {
			if params.Rule == nil || params.Output == nil {
				continue
			}
			rule := params.Rule.String()
			if strings.HasSuffix(rule, ".ld") || strings.HasSuffix(rule, ".ar") {
				outputs = append(outputs, params.Output.String())
			}
		}
	}
	return outputs
}

// parsePairs reads "a=x,b=y".
func parsePairs(text string) map[string]string {
	pairs := map[string]string{}
	for _, pair := range strings.Split(text, ",") {
		if i := strings.Index(pair, "="); i > 0 {
			pairs[pair[:i]] = pair[i+1:]
		}
	}
	return pairs
}

// The device's VNDK version: the API level the vendor variants compile and link for, which the
// build system puts in their target triple. 30 (Android 11) is the oldest release whose vendor
// interface the library must still serve: a vendor image is built for one VNDK version, and a
// library linked for 30 loads on 30 and every later release.
const vendorAPILevel = 30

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
		fs[filepath.Join(projectDir, rel)] = data
		return nil
	})
	return fs, err
}

// projectBlueprints are the project's own Android.bp files: the root one first, then any in
// its folders, but for the check's own platform stand-ins.
func projectBlueprints(tree map[string][]byte) []string {
	root := filepath.Join(projectDir, "Android.bp")
	files := []string{root}
	var others []string
	for path := range tree {
		if filepath.Base(path) == "Android.bp" && path != root && path != platformBp() &&
			strings.HasPrefix(path, projectDir+"/") &&
			!strings.HasPrefix(path, projectDir+"/platform_standins/") {
			others = append(others, path)
		}
	}
	sort.Strings(others)
	return append(files, others...)
}

// projectDefs holds every module of the project's own Android.bp files, as parsed once, for
// the checks that read them (their positions name the file).
var projectDefs []*parser.Module

// headerLibsOf holds each project module's header_libs, for the message of a dependency that
// resolves to no variant.
var headerLibsOf = map[string][]string{}

// pathPropertiesOf maps each project module's string values, as paths from the tree's top, to
// the properties that hold them, for the message of a path that does not exist.
var pathPropertiesOf = map[string]map[string]string{}

// stringProperties maps every string a module's properties hold (in lists and nested maps
// too), taken as a path of the module's folder, to the property's dotted name.
func stringProperties(module *parser.Module, dir string) map[string]string {
	values := map[string]string{}
	walkProperties(module.Properties, "", func(property *parser.Property, qualified string) {
		for _, s := range stringsOf(property.Value) {
			values[filepath.Join(dir, s.Value)] = qualified
		}
	})
	return values
}

// stringsOf is a property value's strings: the string it is, or those of the list it is, with
// variables evaluated.
func stringsOf(value parser.Expression) []*parser.String {
	var texts []*parser.String
	switch v := value.Eval().(type) {
	case *parser.String:
		texts = append(texts, v)
	case *parser.List:
		for _, item := range v.Values {
			if s, ok := item.Eval().(*parser.String); ok {
				texts = append(texts, s)
			}
		}
	}
	return texts
}

// A path property naming nothing in the tree.
var missingPath = regexp.MustCompile(`module "([^"]+)" .*source path "([^"]+)" does not exist`)

// stringList reads a module's list-of-strings property.
func stringList(module *parser.Module, name string) []string {
	property, ok := module.GetProperty(name)
	if !ok {
		return nil
	}
	var values []string
	for _, s := range stringsOf(property.Value) {
		values = append(values, s.Value)
	}
	return values
}

// A dependency without the variant its user needs.
var missingVariant = regexp.MustCompile(`dependency "([^"]+)" of "([^"]+)" missing variant`)

// unmatchedGlobs names each srcs pattern of a module that matches no file of the tree: the
// build system takes an empty glob as an empty list, and the module then builds without the
// sources it meant to have.
func unmatchedGlobs(tree map[string][]byte, dir, name string, module *parser.Module) []string {
	var unmatched []string
	for _, pattern := range stringList(module, "srcs") {
		if !strings.Contains(pattern, "*") {
			continue
		}
		expression := regexp.QuoteMeta(filepath.Join(dir, pattern))
		expression = strings.ReplaceAll(expression, `/\*\*/`, "/(?:.*/)?")
		expression = strings.ReplaceAll(expression, `\*\*`, ".*")
		expression = strings.ReplaceAll(expression, `\*`, "[^/]*")
		glob := regexp.MustCompile("^" + expression + "$")
		matched := false
		for path := range tree {
			matched = matched || glob.MatchString(path)
		}
		if !matched {
			unmatched = append(unmatched, fmt.Sprintf("%s: the srcs pattern %q of %s matches no file",
				filepath.Join(dir, "Android.bp"), pattern, name))
		}
	}
	return unmatched
}

// projectModules names the modules of the project's own Android.bp files, as distinct from the
// stand-ins the test context adds, with the min_sdk_version of each that gives one.
func projectModules(tree map[string][]byte) (map[string]bool, map[string]int) {
	names := map[string]bool{}
	minSdk := map[string]int{}
	var emptyGlobs []string
	defer func() {
		if len(emptyGlobs) > 0 {
			for _, g := range emptyGlobs {
				fmt.Fprintln(os.Stderr, failurePrefix+g)
			}
			exit(1)
		}
	}()
	for _, path := range projectBlueprints(tree) {
		file, errs := parser.Parse(path, bytes.NewReader(tree[path]), parser.NewScope(nil))
		failOnErrors("parse", errs)
		for _, def := range file.Defs {
			module, ok := def.(*parser.Module)
			if !ok {
				continue
			}
			projectDefs = append(projectDefs, module)
			name, ok := module.GetProperty("name")
			if !ok {
				continue
			}
			s, ok := name.Value.(*parser.String)
			if !ok {
				continue
			}
			names[s.Value] = true
			headerLibsOf[s.Value] = stringList(module, "header_libs")
			pathPropertiesOf[s.Value] = stringProperties(module, filepath.Dir(path))
			emptyGlobs = append(emptyGlobs, unmatchedGlobs(tree, filepath.Dir(path), s.Value, module)...)
			if level, ok := module.GetProperty("min_sdk_version"); ok {
				if text, ok := level.Value.(*parser.String); ok {
					if n, err := strconv.Atoi(text.Value); err == nil {
						minSdk[s.Value] = n
					}
				}
			}
		}
	}
	return names, minSdk
}

func load(buildDir string, tree map[string][]byte) (*android.TestContext, android.Config, string) {
	config := testConfig(buildDir, tree)
	path := config.Getenv("PATH")
	ctx, errs := prepare(config, append([]string{"Android.bp", liblogBp}, projectBlueprints(tree)...))
	failOnErrors("dependency resolution and build actions", errs)
	return ctx, config, path
}

var testContextFiles = []string{"libc.map.txt", "libm.map.txt", "libdl.map.txt",
	"prebuilts/ndk/current/sources/cxx-stl/llvm-libc++/libs/.keep"}

// testConfig is the device the tree is loaded for: arm64 and arm, with a VNDK, as every device
// that has a vendor partition.
func testConfig(buildDir string, tree map[string][]byte) android.Config {
	// The files the test context's own platform modules name, which it does not create: its
	// NDK libraries' maps at the tree's top, and the NDK's C++ library folder.
	for _, path := range testContextFiles {
		if _, ok := tree[path]; !ok {
			tree[path] = nil
		}
	}
	treeFiles = tree
	config := cc.TestConfig(buildDir, android.Android, nil, "", tree)
	requireExistingPaths(config)
	config.TestProductVariables.DeviceVndkVersion = proptools.StringPtr("current")
	config.TestProductVariables.Platform_vndk_version = proptools.StringPtr(strconv.Itoa(vendorAPILevel))
	return config
}

// requireExistingPaths makes a path property that names nothing in the tree the error it is
// on a platform, "module source path ... does not exist" (android/paths.go:729-733 in Android
// 15, the same check in 2020's paths.go): the test context turns that check off, so that its
// own tests need not create every file, and offers no way to turn it back on.
func requireExistingPaths(config android.Config) {
	field := reflect.ValueOf(config).FieldByName("config").Elem().FieldByName("testAllowNonExistentPaths")
	reflect.NewAt(field.Type(), unsafe.Pointer(field.UnsafeAddr())).Elem().SetBool(false)
}

// prepare registers the module types and mutators of the test context, with the build system's
// visibility rules enforced as in a platform build, and loads the blueprints: the tree's own
// Android.bp first (the modules the test context adds: the C library and its start files, the
// C++ library, the VNDK's own), the platform stand-ins last.
func prepare(config android.Config, blueprints []string) (*android.TestContext, []error) {
	blueprints = append(blueprints, platformBp())
	ctx := cc.CreateTestContext()
	ctx.RegisterModuleType("genrule", genrule.GenRuleFactory)
	registerLicenceStandIns(ctx)
	// After the defaults, as the platform orders them: a visibility a defaults module gives is
	// gathered with the module's own.
	ctx.PreArchMutators(android.RegisterVisibilityRuleGatherer)
	ctx.PostDepsMutators(android.RegisterVisibilityRuleEnforcer)
	ctx.Register(config)

	_, errs := ctx.ParseFileList(".", blueprints)
	if len(errs) > 0 {
		return ctx, errs
	}
	_, errs = ctx.PrepareBuildActions(config)
	return ctx, errs
}

// The test seam's modules, which only the project's own tests, tool and fuzzers may link.
var testSeamModules = []string{"libdisplay_pp_testing", "libdisplay_pp_emulation",
	"libdisplay_pp_host_properties_testing"}

// checkOutsiderRefused loads the tree again with a vendor module of another package that links
// each test seam module, and fails unless the build system refuses every one as not visible.
func checkOutsiderRefused(buildDir string, tree map[string][]byte) {
	const outsiderBp = "vendor/outsider/Android.bp"
	outsider := &strings.Builder{}
	for _, module := range testSeamModules {
		fmt.Fprintf(outsider, "cc_binary {\n    name: \"outsider_%s\",\n    vendor: true,\n"+
			"    srcs: [\"outsider.c\"],\n    static_libs: [\"%s\"],\n    stl: \"none\",\n}\n", module, module)
	}
	copied := map[string][]byte{outsiderBp: []byte(outsider.String()), "vendor/outsider/outsider.c": []byte("int main(void) { return 0; }\n")}
	for path, data := range tree {
		copied[path] = data
	}
	_, errs := prepare(testConfig(buildDir, copied),
		append([]string{"Android.bp", liblogBp, outsiderBp}, projectBlueprints(copied)...))
	var unrefused []string
	for _, module := range testSeamModules {
		refused := false
		for _, err := range errs {
			refused = refused || strings.Contains(err.Error(), "outsider_"+module) &&
				strings.Contains(err.Error(), "not visible")
		}
		if !refused {
			unrefused = append(unrefused, module)
		}
	}
	if len(unrefused) > 0 {
		fmt.Fprintln(os.Stderr, failurePrefix+"a vendor module of another package links the test seam: "+
			strings.Join(unrefused, ", ")+" (give each visibility: [\"//visibility:private\"])")
		for _, err := range errs {
			fmt.Fprintln(os.Stderr, "  "+err.Error())
		}
		exit(1)
	}
	fmt.Printf("soong-check: a module outside the project is refused %s\n", strings.Join(testSeamModules, ", "))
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
	var vendor, core, fuzzer []string
	for _, v := range ctx.ModuleVariantsForTests(name) {
		switch {
		case strings.HasSuffix(v, "_fuzzer") && !strings.Contains(v, "_static") && !strings.Contains(v, "_shared"):
			// a fuzz target exists only in its fuzzer variants
			fuzzer = append(fuzzer, v)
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
	sort.Strings(fuzzer)
	switch {
	case len(vendor) > 0:
		return vendor
	case len(core) > 0:
		return core
	}
	return fuzzer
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
					// The description's module variables name the module, which the line gives.
					what := strings.TrimSpace(ninjaVariable.ReplaceAllString(params.Description, ""))
					missing = append(missing, fmt.Sprintf("%s (module %s, %s: %s)", path, ctx.ModuleName(m),
						ctx.ModuleSubDir(m), what))
				}
			}
		}
	})
	sort.Strings(missing)
	return missing
}

var sandboxed = regexp.MustCompile(`-c '(.*)'`)

// runGenerators runs every genrule's command as its sandbox would, outputs in place, so that the
// generated headers the compile commands include exist.
func (b *builder) runGenerators() {
	done := map[*ninjaBuild]bool{}
	for _, build := range b.file.builds {
		if !strings.HasSuffix(build.rule, "_.generator") || done[build] {
			continue
		}
		done[build] = true
		match := sandboxed.FindStringSubmatch(b.file.expand("${command}", build))
		if match == nil {
			fail("a genrule without a sandboxed command: %s", build.rule)
		}
		command := strings.ReplaceAll(match[1], "__SBOX_OUT_FILES__", strings.Join(build.outputs, " "))
		for _, out := range build.outputs {
			check(os.MkdirAll(filepath.Dir(out), 0755))
		}
		cmd := exec.Command("/bin/sh", "-c", command)
		cmd.Dir = b.top
		cmd.Env = b.env
		if out, err := combinedOutput(cmd); err != nil {
			fail("genrule %s failed (%v):\n%s", build.rule, err, out)
		}
	}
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
	fmt.Fprintf(os.Stderr, failurePrefix+"%s failed:\n", stage)
	// The build system reports from parallel mutators: in a stable order, one run reads as the next.
	sort.Slice(errs, func(i, j int) bool { return errs[i].Error() < errs[j].Error() })
	vendorVariantMissing := false
	for _, err := range errs {
		fmt.Fprintln(os.Stderr, "  "+err.Error())
		if m := undefinedModule.FindStringSubmatch(err.Error()); m != nil {
			fmt.Fprintf(os.Stderr, "  (%s is a platform module this check does not model: it models "+
				"liblog, libcutils and libcutils_headers, the C library's libc, libm and libdl, the "+
				"C++ library and gtest; a stand-in goes in platform_standins/platform.bp)\n", m[1])
		}
		if m := missingPath.FindStringSubmatch(err.Error()); m != nil && pathPropertiesOf[m[1]][m[2]] != "" {
			fmt.Fprintf(os.Stderr, "  (the %s property of %s names %s, which is not in the tree: a "+
				"platform refuses a path property naming nothing, android/paths.go:729-733 in %s)\n",
				pathPropertiesOf[m[1]][m[2]], m[1], m[2], android15)
		}
		if strings.Contains(err.Error(), `found "("`) {
			fmt.Fprintln(os.Stderr, "  (a call such as select() is a construct newer than the 2020 "+
				"build system's parser, which every profile of this check uses to read Android.bp)")
		}
		if m := missingVariant.FindStringSubmatch(err.Error()); m != nil && contains(headerLibsOf[m[2]], m[1]) {
			fmt.Fprintf(os.Stderr, "  (%s is in the header_libs of %s, which take header modules "+
				"(cc_library_headers); %s is a library: use shared_libs or static_libs, or its "+
				"headers module)\n", m[1], m[2], m[1])
			continue
		}
		vendorVariantMissing = vendorVariantMissing ||
			strings.Contains(err.Error(), "missing variant") && strings.Contains(err.Error(), "image:vendor")
	}
	if vendorVariantMissing {
		fmt.Fprintln(os.Stderr, failurePrefix+"a vendor module depends on a module without a vendor variant, "+
			"which the device build would install in /system, where a vendor service cannot load it "+
			"(is vendor: true gone?)")
	}
	exit(1)
}

func check(err error) {
	if err != nil {
		fail("%v", err)
	}
}

// A ninja variable of a rule's description, such as ${moduleDesc}.
var ninjaVariable = regexp.MustCompile(`\$\{[A-Za-z0-9_.]+\}`)

// A dependency on a module the tree does not define.
var undefinedModule = regexp.MustCompile(`depends on undefined module "([^"]+)"`)

// removeOnExit is the build folder, which no exit leaves behind.
var removeOnExit string

// The commands running now (compiles, links, genrules), each the leader of a process group of
// its own, so that an exit stops them, and all they started, before the build folder goes: a
// compile still running would write into the folder after its removal and leave it behind.
var running = struct {
	sync.Mutex
	groups   map[int]bool
	stopping bool
}{groups: map[int]bool{}}

// combinedOutput runs cmd as exec.Cmd.CombinedOutput does, in a process group of its own that
// an exit can stop.
func combinedOutput(cmd *exec.Cmd) ([]byte, error) {
	var out bytes.Buffer
	cmd.Stdout = &out
	cmd.Stderr = &out
	cmd.SysProcAttr = &syscall.SysProcAttr{Setpgid: true}
	running.Lock()
	if running.stopping {
		running.Unlock()
		select {} // the process is exiting: start nothing more
	}
	if err := cmd.Start(); err != nil {
		running.Unlock()
		return nil, err
	}
	pid := cmd.Process.Pid
	running.groups[pid] = true
	running.Unlock()
	err := cmd.Wait()
	running.Lock()
	delete(running.groups, pid)
	running.Unlock()
	return out.Bytes(), err
}

// exit stops every running command, removes the build folder and ends the process: os.Exit
// skips deferred calls.
func exit(code int) {
	running.Lock()
	running.stopping = true
	for pid := range running.groups {
		syscall.Kill(-pid, syscall.SIGKILL)
	}
	running.Unlock()
	for deadline := time.Now().Add(10 * time.Second); time.Now().Before(deadline); {
		running.Lock()
		left := len(running.groups)
		running.Unlock()
		if left == 0 {
			break
		}
		time.Sleep(10 * time.Millisecond)
	}
	if removeOnExit != "" {
		os.RemoveAll(removeOnExit)
		// A worker that was about to start a command makes its output's folder first, then
		// blocks in combinedOutput for good: give those a moment, and remove what they made.
		time.Sleep(50 * time.Millisecond)
		os.RemoveAll(removeOnExit)
	}
	os.Exit(code)
}

// commandTemp is a folder in the build folder for the commands' own temporary files: the build
// system clears the environment, and a compiler that crashed would leave its files in /tmp.
func commandTemp(buildDir string) string {
	dir := filepath.Join(buildDir, "tmp")
	check(os.MkdirAll(dir, 0755))
	return dir
}

// failurePrefix starts every failure line: the check and the profile it ran.
var failurePrefix = "soong-check: "

func fail(format string, args ...interface{}) {
	fmt.Fprintf(os.Stderr, failurePrefix+format+"\n", args...)
	exit(1)
}
