// SPDX-License-Identifier: Apache-2.0

package main

import (
	"bytes"
	"fmt"
	"io/ioutil"
	"os"
	"os/exec"
	"path/filepath"
	"strconv"
	"strings"
	"syscall"
	"testing"
	"time"
)

// An interrupted run leaves nothing in the temporary folder it was given, whenever the signal
// comes: while Go builds the check (the script's part), while a compile runs, while a link runs.
// The compiler the check runs is a wrapper that, for the phase under test, says it has started
// and then waits, so that the signal lands inside that phase every time.

// wrappedCompilers makes clang++-19 and clang-19 in dir that run the host's, but for a command of
// the phase given ("compile": one with -c; "link": one without), which first writes dir/started
// (its process number) and then sleeps.
func wrappedCompilers(t *testing.T, dir, phase string) string {
	test := `case " $* " in *" -c "*) [ ` + phase + ` = compile ] ;; *) [ ` + phase + ` = link ] ;; esac`
	for _, name := range []string{"clang++-19", "clang-19"} {
		script := fmt.Sprintf("#!/bin/sh\nif %s; then echo $$ >%s/started.new; mv %s/started.new %s/started; sleep 60; fi\n"+
			"exec /usr/bin/%s \"$@\"\n", test, dir, dir, dir, name)
		if err := ioutil.WriteFile(filepath.Join(dir, name), []byte(script), 0755); err != nil {
			t.Fatal(err)
		}
	}
	return filepath.Join(dir, "clang++-19")
}

// waitFor polls until path exists, failing the test after a minute.
func waitFor(t *testing.T, path string, cmd *exec.Cmd, output *bytes.Buffer) {
	for deadline := time.Now().Add(time.Minute); time.Now().Before(deadline); time.Sleep(20 * time.Millisecond) {
		if _, err := os.Stat(path); err == nil {
			return
		}
	}
	cmd.Process.Kill()
	t.Fatalf("%s never appeared\n%s", path, output)
}

// leftIn names what a finished run left in its temporary folder.
func leftIn(t *testing.T, tmp string) []string {
	entries, err := ioutil.ReadDir(tmp)
	if err != nil {
		t.Fatal(err)
	}
	var names []string
	for _, e := range entries {
		names = append(names, e.Name())
	}
	return names
}

func TestInterruptedRunsLeaveNothing(t *testing.T) {
	binary, flags, tree := checkUnderTest(t)
	for _, phase := range []string{"compile", "link"} {
		for _, signal := range []syscall.Signal{syscall.SIGINT, syscall.SIGTERM, syscall.SIGHUP} {
			phase, signal := phase, signal
			t.Run(phase+"/"+signal.String(), func(t *testing.T) {
				t.Parallel()
				dir := t.TempDir()
				tmp := filepath.Join(dir, "tmp")
				if err := os.Mkdir(tmp, 0755); err != nil {
					t.Fatal(err)
				}
				args := append([]string{"-root", tree, "-build", "display_pp_caps_client", "-j", "2",
					"-clang", wrappedCompilers(t, dir, phase)}, flags...)
				cmd := exec.Command(binary, args...)
				cmd.Env = append(startingEnviron(), "TMPDIR="+tmp)
				var output bytes.Buffer
				cmd.Stdout, cmd.Stderr = &output, &output
				if err := cmd.Start(); err != nil {
					t.Fatal(err)
				}
				started := filepath.Join(dir, "started")
				waitFor(t, started, cmd, &output)
				cmd.Process.Signal(signal)
				cmd.Wait()
				if left := leftIn(t, tmp); len(left) > 0 {
					t.Errorf("interrupted by %v while a %s ran, the check left %v in its temporary folder\n%s",
						signal, phase, left, &output)
				}
				// The command it was running is stopped, not left to run on.
				pid, _ := ioutil.ReadFile(started)
				if stillRunning(atoi(t, string(pid))) {
					syscall.Kill(-atoi(t, string(pid)), syscall.SIGKILL)
					t.Errorf("interrupted by %v while a %s ran, the check left that command running", signal, phase)
				}
			})
		}
	}
	// The script's part: the Go build of the check, from an empty build cache.
	t.Run("go_build/SIGINT", func(t *testing.T) {
		t.Parallel()
		dir := t.TempDir()
		tmp := filepath.Join(dir, "tmp")
		if err := os.Mkdir(tmp, 0755); err != nil {
			t.Fatal(err)
		}
		cmd := exec.Command(filepath.Join(tree, "scripts/soong-check.sh"), "--build-only")
		cmd.Env = append(startingEnviron(), "TMPDIR="+tmp, "GOCACHE="+filepath.Join(dir, "gocache"))
		cmd.SysProcAttr = &syscall.SysProcAttr{Setpgid: true}
		var output bytes.Buffer
		cmd.Stdout, cmd.Stderr = &output, &output
		if err := cmd.Start(); err != nil {
			t.Fatal(err)
		}
		// The build has begun once Go's cache holds its first entries.
		waitFor(t, filepath.Join(dir, "gocache", "00"), cmd, &output)
		// ^C at a terminal reaches the whole foreground group.
		syscall.Kill(-cmd.Process.Pid, syscall.SIGINT)
		err := cmd.Wait()
		if err == nil {
			t.Errorf("the script finished its build before the interrupt\n%s", &output)
		}
		if left := leftIn(t, tmp); len(left) > 0 {
			t.Errorf("interrupted during the Go build, the script left %v in its temporary folder\n%s", left, &output)
		}
	})
}

// stillRunning says whether a process runs a second after its parent ended: one the parent
// killed is then gone, or a zombie waiting for init to collect it.
func stillRunning(pid int) bool {
	for deadline := time.Now().Add(time.Second); time.Now().Before(deadline); time.Sleep(20 * time.Millisecond) {
		stat, err := ioutil.ReadFile(fmt.Sprintf("/proc/%d/stat", pid))
		if err != nil {
			return false
		}
		// pid (command) state ...: the state follows the command's closing parenthesis.
		if fields := strings.Fields(string(stat[bytes.LastIndexByte(stat, ')')+1:])); len(fields) > 0 && fields[0] == "Z" {
			return false
		}
	}
	return true
}

func atoi(t *testing.T, text string) int {
	n, err := strconv.Atoi(strings.TrimSpace(text))
	if err != nil {
		t.Fatal(err)
	}
	return n
}

func startingEnvOr(name, otherwise string) string {
	if value := startingEnv(name); value != "" {
		return value
	}
	return otherwise
}
