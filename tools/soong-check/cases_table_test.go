// SPDX-License-Identifier: Apache-2.0

package main

// Sources cited: Android 15's build system (build/soong at a3336a40f6ab, as
// ../shared/platform/android15/README.md states each rule), the 2020 snapshot that is Android
// 11's (Debian's golang-android-soong-dev), the pinned C library's headers and maps, and
// clang's release notes for the warnings each release added.

var (
	builds = verdict{builds: true}
	// The strong reference that the stub for vendor API 202404 lacks.
	strongAbove34 = `is in the platform C library from API level 35: the current profile .* links them against the C library's stub for vendor API 202404, which holds API 34 and below .*no __builtin_available guard changes`
	// A function Android 11's headers do not declare, for which no guard helps.
	hiddenAt30  = `only from API level \d+; the oldest profile .* compiles vendor modules for 30, whose headers do not declare it, so no __builtin_available guard makes it callable there`
	adviseGuard = `guard the call with __builtin_available`
)

func fails(message string) verdict { return verdict{message: message} }

// A library built with the project's warnings but in the folder of a Google project, which
// Android 15 does not build as third-party code.
const googlePath = "vendor/google_display/display_pp"

var platformCases = []platformCase{
	// Two levels: vendor modules compiled for 35, linked against the stub cut at 34.
	{name: "tcgetwinsize_unguarded",
		change:    cProbe("#include <termios.h>\nint probe(int fd) { struct winsize w; return tcgetwinsize(fd, &w); }\n"),
		android15: fails(strongAbove34), source: android15CompileSource + "; " + android15StubSource,
		android11: verdict{message: "passed", limit: "the oldest profile compiles against the pinned " +
			"C library's headers of 2025, which make tcgetwinsize an inline below 35 that runs on " +
			"Android 11; Android 11's own headers lack it"}},
	{name: "api_35_branch",
		change: cProbe("#define _GNU_SOURCE\n#include <string.h>\nconst char *probe(int e) {\n#if __ANDROID_API__ >= 35\n" +
			"  return strerrorname_np(e);\n#else\n  (void)e;\n  return 0;\n#endif\n}\n"),
		android15: fails(strongAbove34), android11: builds,
		source: android15CompileSource + "; the 2020 build system compiles for the VNDK version, 30"},
	{name: "strerrorname_np_unguarded",
		change:    cProbe("#define _GNU_SOURCE\n#include <string.h>\nconst char *probe(int e) { return strerrorname_np(e); }\n"),
		android15: verdict{message: strongAbove34, absent: adviseGuard},
		android11: verdict{message: hiddenAt30, absent: adviseGuard},
		source:    android15StubSource},
	// The availability runtime: a guard above the compile level links __isOSVersionAtLeast.
	{name: "qsort_r_guarded_36_in_a_binary",
		change: probe("cc_binary", "", "probe.c", "#include <stdlib.h>\n"+
			"static int order(const void *a, const void *b, void *c) { (void)c; return *(const int *)a - *(const int *)b; }\n"+
			"int main(void) {\n  int v[2] = {2, 1};\n  if (__builtin_available(android 36, *)) qsort_r(v, 2, sizeof v[0], order, 0);\n"+
			"  return v[0];\n}\n"),
		android15: builds, android11: fails(hiddenAt30), source: availabilityRuntimeSource},
	{name: "mseal_guarded_in_the_library", modules: shippedLibrary,
		change: inLibrary("#include <sys/mman.h>\n__attribute__((used, retain)) static int seal_case(void *p, size_t n) {\n" +
			"  if (__builtin_available(android 36, *)) return mseal(p, n, 0);\n  return -1;\n}\n"),
		android15: verdict{builds: true, message: "imports mseal weakly"}, android11: fails(hiddenAt30),
		source: availabilityRuntimeSource},
	{name: "close_range_guarded_34",
		change:    cProbe("#include <unistd.h>\nint probe(void) {\n  if (__builtin_available(android 34, *)) return close_range(3, 9, 0);\n  return -1;\n}\n"),
		android15: builds, android11: verdict{message: hiddenAt30, absent: adviseGuard},
		source: "the pinned maps: close_range at 34"},
	{name: "close_range_unguarded",
		change:    cProbe("#include <unistd.h>\nint probe(void) { return close_range(3, 9, 0); }\n"),
		android15: builds, android11: verdict{message: hiddenAt30, absent: adviseGuard},
		source: "the pinned maps: close_range at 34, within Android 15's stub"},
	{name: "pidfd_open_min_sdk_31",
		change: probe("cc_library_shared", "    min_sdk_version: \"31\",\n", "probe.c",
			"#include <sys/pidfd.h>\nint probe(int pid) {\n  if (__builtin_available(android 31, *)) return pidfd_open(pid, 0);\n  return -1;\n}\n"),
		android15: builds, android11: verdict{message: hiddenAt30, absent: adviseGuard},
		source: "cc/cc.go:1576-1583 (min_sdk_version lowers the level); the 2020 build system ignores it for vendor modules"},
	{name: "unguarded_call_above_the_compile_level",
		change: cProbe("#include <stdlib.h>\nstatic int order(const void *a, const void *b, void *c) { (void)c; return *(const int *)a - *(const int *)b; }\n" +
			"void probe(int *v) { qsort_r(v, 2, sizeof v[0], order, 0); }\n"),
		android15: fails(`qsort_r is in the platform C library from API level 36, above the 35 .*` + adviseGuard),
		android11: fails(hiddenAt30), source: "-Wunguarded-availability in Android 15's global flags"},

	// Third-party flag lists, before and after the module's own.
	{name: "unused_parameter_at_vendor",
		change:    cProbe("int probe(int unused) { return 0; }\n"),
		android15: builds, android11: fails(`-Werror,-Wunused-parameter`),
		source: thirdPartySource + "; cc/compiler.go:714-715 (noOverrideExternalGlobalCflags after the module's flags)"},
	{name: "unused_parameter_at_a_google_path", projectDir: googlePath,
		change:    cProbe("int probe(int unused) { return 0; }\n"),
		android15: fails(`-Werror,-Wunused-parameter`), android11: fails(`-Werror,-Wunused-parameter`),
		source: thirdPartySource + " (the google exception)"},
	{name: "google_path_builds_the_project", projectDir: googlePath, modules: shippedLibrary,
		android15: verdict{builds: true, message: "not third-party code"}, android11: builds,
		source: thirdPartySource},
	{name: "misleading_indentation",
		change:    cProbe("int probe(int x) {\n  int y = 0;\n  if (x)\n    y = 1;\n    y += 2;\n  return y;\n}\n"),
		android15: builds, android11: builds,
		source: "cc/compiler.go:714-715 (-Wno-misleading-indentation for third-party code); the 2020 flags turn it off for all"},
	{name: "tentative_definition_in_two_files",
		change: append(probe("cc_library_shared", "", "probe.c", "int shared_count;\nint probe(void) { return shared_count; }\n"),
			edit{path: "probe/Android.bp", old: `srcs: ["probe.c"]`, new: `srcs: ["probe.c", "second.c"]`},
			edit{path: "probe/second.c", new: "int shared_count;\nint second(void) { return shared_count; }\n"}),
		android15: builds, android11: builds,
		source: "cc/compiler.go:714-715 (-fcommon for third-party code); the 2020 ClangExtraCflags have -fcommon for all"},
	{name: "fortify_source_warning",
		change:    cProbe("#include <string.h>\nchar probe(const char *s) { char b[4]; memcpy(b, s, 8); return b[0]; }\n"),
		android15: builds, android11: fails(`-Wfortify-source`),
		source: "cc/compiler.go:714-715 (-Wno-fortify-source for third-party code)"},

	// Paths that must exist.
	{name: "missing_export_include_dir",
		change:    probe("cc_library_shared", "    export_include_dirs: [\"missing_include\"],\n", "probe.c", "int probe(void) { return 0; }\n"),
		android15: fails(`module "probe".*source path "vendor/display_pp/probe/missing_include" does not exist\n.*the export_include_dirs property of probe names`),
		android11: fails(`source path "vendor/display_pp/probe/missing_include" does not exist`),
		source:    "android/paths.go:729-733"},
	{name: "missing_test_data", modules: "probe",
		change:    probe("cc_test", "    data: [\"missing.txt\"],\n    gtest: false,\n", "probe.c", "int main(void) { return 0; }\n"),
		android15: fails(`module "probe".*module source path "vendor/display_pp/probe/missing.txt" does not exist\n.*the data property of probe names`),
		android11: fails(`module source path "vendor/display_pp/probe/missing.txt" does not exist`),
		source:    "android/paths.go:729-733"},
	{name: "missing_version_script",
		change:    probe("cc_library_shared", "    version_script: \"missing.map\",\n", "probe.c", "int probe(void) { return 0; }\n"),
		android15: fails(`module source path "vendor/display_pp/probe/missing.map" does not exist\n.*the version_script property of probe names`),
		android11: fails(`module source path "vendor/display_pp/probe/missing.map" does not exist`),
		source:    "android/paths.go:729-733"},
	{name: "missing_licence_text", modules: shippedLibrary,
		change:    []edit{{path: "Android.bp", old: `license_text: ["LICENSE"]`, new: `license_text: ["MISSING_LICENCE"]`}},
		android15: fails(`MISSING_LICENCE`), android11: fails(`MISSING_LICENCE`),
		source: "android/paths.go:729-733 (license_text is a path property)"},
	{name: "missing_source",
		change: append(cProbe("int probe(void) { return 0; }\n"),
			edit{path: "probe/Android.bp", old: `srcs: ["probe.c"]`, new: `srcs: ["probe.c", "missing.c"]`}),
		android15: fails(`missing.c`), android11: fails(`missing.c`), source: "android/paths.go:729-733"},

	// Android 15's Android.bp rules.
	{name: "clang_property",
		change:    probe("cc_library_shared", "    clang: true,\n", "probe.c", "int probe(void) { return 0; }\n"),
		android15: fails(`module "probe": clang: property is deprecated, see Changes.md file \(Android 15's build/soong cc/cc.go:1984-1988\)`),
		android11: builds, source: clangPropertySource},
	{name: "target_in_cflags",
		change: probe("cc_library_shared", "    conlyflags: [\"--target=aarch64-linux-android35\"],\n", "probe.c",
			"int probe(void) { return 0; }\n"),
		android15: fails(`conlyflags: Bad flag: .--target=aarch64-linux-android35., use the correct target soong rule .*cc/check.go:48-50`),
		android11: fails(`unsupported argument 'armv7-a' to option '-march='`),
		source:    "cc/check.go:48-50; on Android 11 the arm variant's compile then has two targets"},
	{name: "weverything_in_cflags",
		change:    probe("cc_library_shared", "    cppflags: [\"-Weverything\"],\n", "probe.c", "int probe(void) { return 0; }\n"),
		android15: fails(`-Weverything is not allowed in Android.bp files`),
		android11: fails(`-Weverything is not allowed in Android.bp files`), source: "cc/check.go:27-70"},

	// The stand-ins: liblog's current map and vendor headers, the overflow blocklist.
	{name: "aloge_from_log_log_h",
		change: probe("cc_library_shared", "    shared_libs: [\"liblog\"],\n", "probe.c",
			"#define LOG_TAG \"probe\"\n#include <log/log.h>\nvoid probe(void) { ALOGE(\"probe %d\", 1); }\n"),
		android15: builds, android11: builds, source: "liblog gives vendors include_vndk/log/log.h"},
	{name: "liblog_r_minimum_priority",
		change: probe("cc_library_shared", "    shared_libs: [\"liblog\"],\n", "probe.c",
			"#include <android/log.h>\nint probe(void) { return __android_log_get_minimum_priority(); }\n"),
		android15: builds, android11: builds, source: "liblog.map.txt: LIBLOG_R, introduced 30"},
	{name: "integer_overflow_sanitizer",
		change: probe("cc_library_shared", "    sanitize: { integer_overflow: true },\n", "probe.c",
			"int probe(int a, int b) { return a * b; }\n"),
		android15: builds, android11: builds, source: "cc/sanitize.go:79"},
	{name: "a_platform_header_not_modelled",
		change: probe("cc_library_shared", "    shared_libs: [\"liblog\"],\n", "probe.c",
			"#include <utils/Log.h>\nint probe(void) { return 0; }\n"),
		android15: fails(`<utils/Log.h> is neither the C library's nor among the platform headers the check models: Android 14's liblog vendor headers \(android/log.h, log/log.h`),
		android11: fails(`<utils/Log.h> is neither`), source: "libutils is a VNDK library the check does not model"},

	// The C++ library: what the check cannot judge it refuses, saying so.
	{name: "std_format",
		change: probe("cc_library_shared", "", "probe.cpp",
			"#include <format>\n#include <string>\nstd::string probe(int v) { return std::format(\"{}\", v); }\n"),
		android15: fails(`uses std::format \(<format>\): the current profile .* cannot judge`),
		android11: fails(`no member named 'format' in namespace 'std'`), source: libcxxSource},
	{name: "std_ranges",
		change: probe("cc_library_shared", "", "probe.cpp",
			"#include <algorithm>\n#include <vector>\nvoid probe(std::vector<int> &v) { std::ranges::sort(v); }\n"),
		android15: fails(`uses std::ranges .*cannot judge`), android11: fails(`no member named 'ranges' in namespace 'std'`), source: libcxxSource},
	{name: "std_filesystem",
		change: probe("cc_library_shared", "", "probe.cpp",
			"#include <filesystem>\nbool probe() { return std::filesystem::exists(\"/vendor\"); }\n"),
		android15: fails(`uses std::filesystem .*cannot judge`), android11: fails(`uses std::filesystem .*cannot judge`),
		source: libcxxSource + "; the platform keeps std::filesystem in libc++fs"},

	// Warnings Android 11's clang 11 did not have.
	{name: "unused_but_set_variable",
		change:    cProbe("int probe(void) {\n  int set = 0;\n  set = 1;\n  return 0;\n}\n"),
		android15: builds, android11: builds, source: "clang 13 added the warning; Android 15's noOverrideGlobalCflags demote it"},
	{name: "vla_in_cpp",
		change:    probe("cc_library_shared", "    stl: \"none\",\n", "probe.cpp", "int probe(int n) {\n  int v[n];\n  v[0] = 1;\n  return v[0];\n}\n"),
		android15: builds, android11: builds, source: "clang 18 added -Wvla-cxx-extension; Android 15's noOverrideGlobalCflags turn it off"},
	{name: "page_size_on_arm64",
		change:    cProbe("#include <sys/user.h>\nint probe(void) { return PAGE_SIZE; }\n"),
		android15: builds, android11: builds,
		source: "Android 11's headers define PAGE_SIZE; Android 15 adds -D__BIONIC_DEPRECATED_PAGE_SIZE_MACRO on arm64"},

	// The project's own rules for the shipped library. Each planted function has an effect: the
	// optimizer drops an empty constructor or destructor.
	{name: "local_static_with_a_destructor", modules: shippedLibrary,
		change: inLibrary("volatile int case_effect;\nstruct CaseHeld { ~CaseHeld(); };\nCaseHeld::~CaseHeld() { case_effect = 1; }\n" +
			"__attribute__((used, retain)) static void hold_case() { static CaseHeld held; (void)held; }\n"),
		android15: fails(`a function-local static with a destructor registers it at its function's first call`),
		android11: fails(`a function-local static with a destructor`), source: "the library needs no C++ runtime"},
	{name: "global_object_with_a_destructor", modules: shippedLibrary,
		change: inLibrary("volatile int case_effect;\nstruct CaseGlobal { ~CaseGlobal(); };\nCaseGlobal::~CaseGlobal() { case_effect = 1; }\n" +
			"__attribute__((used, retain)) static CaseGlobal case_global;\n"),
		android15: fails(`a global object with a destructor registers it at load`),
		android11: fails(`a global object with a destructor registers it at load`), source: "the library runs nothing at load"},
	{name: "constructor_runs_at_load", modules: shippedLibrary,
		change:    inLibrary("volatile int case_effect;\n__attribute__((constructor)) static void case_at_load() { case_effect = 1; }\n"),
		android15: fails(`runs code at load \(DT_INIT_ARRAY: .*case_at_load`),
		android11: fails(`runs code at load`), source: "the library runs nothing at load"},
	{name: "weak_import", modules: shippedLibrary,
		change: inLibrary("extern \"C\" void case_hook(void) __attribute__((weak));\n" +
			"__attribute__((used, retain)) static void call_hook() { if (case_hook) case_hook(); }\n"),
		android15: verdict{builds: true, message: "imports case_hook weakly, which no platform library it links provides"},
		android11: verdict{builds: true, message: "imports case_hook weakly"}, source: "a weak import resolves to null at load"},
	{name: "export_missing_from_the_map", modules: shippedLibrary,
		change:    []edit{{path: "src/display_pp.map.txt", old: "    display_pp_get_hw_revision;\n", new: ""}},
		android15: fails(`does not export display_pp_get_hw_revision`), android11: fails(`does not export display_pp_get_hw_revision`),
		source: "the header declares every export"},
	{name: "executable_stack", modules: shippedLibrary,
		change:    []edit{{path: "Android.bp", old: `version_script: "src/display_pp.map.txt",`, new: `version_script: "src/display_pp.map.txt", ldflags: ["-Wl,-z,execstack"],`}},
		android15: fails(`has an executable stack`), android11: fails(`has an executable stack`), source: "the platform's loader"},
	{name: "four_kib_pages", modules: shippedLibrary,
		change:    []edit{{path: "Android.bp", old: `version_script: "src/display_pp.map.txt",`, new: `version_script: "src/display_pp.map.txt", ldflags: ["-Wl,-z,max-page-size=4096"],`}},
		android15: fails(`aligned to 4096 bytes: it would not load on a 16 KiB-page kernel`), android11: builds,
		source: "Android 15 products with 16 KiB pages; Android 11 has 4 KiB pages only"},
	{name: "a_cpp_runtime_in_the_library", modules: shippedLibrary,
		change:    []edit{{path: "Android.bp", old: "    stl: \"none\",\n    sanitize: {", new: "    stl: \"libc++\",\n    sanitize: {"}},
		android15: fails(`depends on libc\+\+: the library must carry no C\+\+ runtime`),
		android11: fails(`depends on libc\+\+: the library must carry no C\+\+ runtime`), source: "the library loads into any process"},
	{name: "no_vendor_variant",
		change:    append(cProbe("int probe(void) { return 0; }\n"), edit{path: "probe/Android.bp", old: "    vendor: true,\n", new: ""}),
		android15: fails(`probe has no vendor variant`), android11: fails(`probe has no vendor variant`),
		source: "a vendor service loads from the vendor partition"},
	{name: "glibc_only_function",
		change:    cProbe("#include <string.h>\nvoid *probe(void *s) { return rawmemchr(s, 0); }\n"),
		android15: fails(`rawmemchr is the host C library's \(glibc\)`), android11: fails(`rawmemchr is the host C library's \(glibc\)`),
		source: "the pinned maps: no rawmemchr"},
	{name: "thread_local_with_a_destructor",
		change: probe("cc_library_shared", "    stl: \"none\",\n", "probe.cpp",
			"struct Held { ~Held(); };\nHeld::~Held() {}\nint probe() { thread_local Held held; (void)held; return 0; }\n"),
		android15: fails(`__cxa_thread_atexit`), android11: fails(`__cxa_thread_atexit`), source: "only a C++ runtime defines it"},

	// A stated limit: the 2020 parser reads Android.bp in both profiles.
	{name: "select_in_android_bp",
		change: append(cProbe("int probe(void) { return 0; }\n"), edit{path: "probe/Android.bp",
			old: `cflags: ["-Wall", "-Wextra", "-Werror"],`,
			new: `cflags: select(soong_config_variable("probe", "on"), { true: ["-DON"], default: [] }),`}),
		android15: verdict{builds: true, message: `a construct newer than the 2020 build system's parser`,
			limit: "the check reads Android.bp with the 2020 parser, which predates select()"},
		android11: fails(`a construct newer than the 2020 build system's parser`), source: "Android 15's parser has select()"},
}
