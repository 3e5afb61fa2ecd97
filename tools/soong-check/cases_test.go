// SPDX-License-Identifier: Apache-2.0

package main

import (
	"bytes"
	"io/ioutil"
	"os"
	"os/exec"
	"path/filepath"
	"regexp"
	"strings"
	"testing"
)

// The platform-behaviour cases: each row changes a copy of the project's tree, and the check
// must give the verdict the platform gives, Android 15 in the current profile and Android 11
// in the oldest, with a message naming the cause. scripts/soong-check.sh runs them after both
// profiles, with the check it built:
//   SOONG_CHECK        the check's binary
//   SOONG_CHECK_FLAGS  the flags every run takes (-bionic, -libcxx-libs, -android15, -cache)
//   SOONG_CHECK_TREE   the project's tree (default: two folders up)
//   SOONG_CHECK_SHOW   when set, each run's output is logged (with go test -v)

// An edit of the tree's copy: a file written whole (old == ""), or text replaced in it.
type edit struct{ path, old, new string }

// verdict is the platform's: whether the module builds, and what the check must print.
type verdict struct {
	builds bool
	// A regular expression the check's output must match, and one it must not.
	message, absent string
	// Where the check's verdict knowingly differs from the platform's: why. The check must then
	// give the other verdict, with the message.
	limit string
}

type platformCase struct {
	name    string
	change  []edit
	modules string // what to build: "probe" when empty
	// Where the project sits in the tree ("" for the check's default, vendor/display_pp).
	projectDir string
	android15  verdict // the current profile's
	android11  verdict // the oldest profile's
	source     string  // where the platforms' verdicts are read
}

func TestPlatformCases(t *testing.T) {
	binary, flags, tree := checkUnderTest(t)
	names := map[string]bool{}
	for _, c := range platformCases {
		if names[c.name] {
			t.Fatalf("two cases named %q", c.name)
		}
		names[c.name] = true
		for _, p := range []struct {
			profile string
			want    verdict
		}{{"current", c.android15}, {"oldest", c.android11}} {
			c, p := c, p
			t.Run(c.name+"/"+p.profile, func(t *testing.T) {
				t.Parallel()
				output, built := runCase(t, binary, flags, tree, c, p.profile)
				wantBuilt := p.want.builds != (p.want.limit != "")
				if startingEnv("SOONG_CHECK_SHOW") != "" {
					t.Logf("%s\n%s", p.profile, output)
				}
				if built != wantBuilt {
					t.Errorf("%s profile: the check says builds=%v, want %v (%s)\n%s", p.profile, built,
						wantBuilt, c.source, output)
				}
				if p.want.message != "" && !regexp.MustCompile(p.want.message).MatchString(output) {
					t.Errorf("%s profile: no line matches %q\n%s", p.profile, p.want.message, output)
				}
				if p.want.absent != "" && regexp.MustCompile(p.want.absent).MatchString(output) {
					t.Errorf("%s profile: a line matches %q, which must not be said\n%s", p.profile,
						p.want.absent, output)
				}
			})
		}
	}
}

// checkUnderTest is the check's binary, the flags every run takes and the project's tree, as
// scripts/soong-check.sh gives them.
func checkUnderTest(t *testing.T) (string, []string, string) {
	binary := startingEnv("SOONG_CHECK")
	if binary == "" {
		t.Fatal("SOONG_CHECK names no check binary: run the cases through scripts/soong-check.sh")
	}
	tree, err := filepath.Abs(startingEnvOr("SOONG_CHECK_TREE", "../.."))
	if err != nil {
		t.Fatal(err)
	}
	return binary, strings.Fields(startingEnv("SOONG_CHECK_FLAGS")), tree
}

// runCase runs the check on a copy of the tree with the case's change, in one profile.
func runCase(t *testing.T, binary string, flags []string, tree string, c platformCase, profile string) (string, bool) {
	copy := filepath.Join(t.TempDir(), "tree")
	if err := linkTree(tree, copy); err != nil {
		t.Fatal(err)
	}
	for _, e := range c.change {
		if err := apply(copy, e); err != nil {
			t.Fatalf("%s: %v", c.name, err)
		}
	}
	modules := c.modules
	if modules == "" {
		modules = "probe"
	}
	args := append([]string{"-root", copy, "-build", modules, "-profile", profile, "-j", "2"}, flags...)
	if c.projectDir != "" {
		args = append(args, "-project-dir", c.projectDir)
	}
	cmd := exec.Command(binary, args...)
	// The build system's package cleared this process's environment as it loaded.
	cmd.Env = startingEnviron()
	var out bytes.Buffer
	cmd.Stdout, cmd.Stderr = &out, &out
	err := cmd.Run()
	if _, failed := err.(*exec.ExitError); err != nil && !failed {
		t.Fatal(err)
	}
	return out.String(), err == nil
}

// linkTree makes a copy of the project's tree whose files are links to the originals, but for
// the build and version-control folders; an edit replaces a link with a file.
func linkTree(from, to string) error {
	return filepath.Walk(from, func(path string, info os.FileInfo, err error) error {
		if err != nil {
			return err
		}
		rel, _ := filepath.Rel(from, path)
		target := filepath.Join(to, rel)
		if info.IsDir() {
			if rel == ".git" || rel == "build" {
				return filepath.SkipDir
			}
			return os.MkdirAll(target, 0755)
		}
		return os.Symlink(path, target)
	})
}

func apply(root string, e edit) error {
	path := filepath.Join(root, e.path)
	text := e.new
	if e.old != "" {
		data, err := ioutil.ReadFile(path)
		if err != nil {
			return err
		}
		if !bytes.Contains(data, []byte(e.old)) {
			return &os.PathError{Op: "edit", Path: e.path, Err: os.ErrNotExist}
		}
		text = strings.Replace(string(data), e.old, e.new, 1)
	}
	os.Remove(path)
	if err := os.MkdirAll(filepath.Dir(path), 0755); err != nil {
		return err
	}
	return ioutil.WriteFile(path, []byte(text), 0644)
}

// probe is a vendor module of its own package, probe/, with the project's warnings: a module
// type, its extra properties and its one source.
func probe(moduleType, properties, file, source string) []edit {
	return []edit{
		{path: "probe/Android.bp", new: moduleType + " {\n    name: \"probe\",\n    vendor: true,\n" +
			"    srcs: [\"" + file + "\"],\n    cflags: [\"-Wall\", \"-Wextra\", \"-Werror\"],\n" +
			properties + "}\n"},
		{path: "probe/" + file, new: source},
	}
}

// cProbe is a vendor C library.
func cProbe(source string) []edit { return probe("cc_library_shared", "", "probe.c", source) }

// inLibrary adds code to one of the shipped library's sources, kept by the link whatever calls
// it, so that what it needs reaches the library's checks.
func inLibrary(code string) []edit {
	return []edit{{path: "src/platform/node_file.cpp", old: "#include", new: code + "\n#include"}}
}
