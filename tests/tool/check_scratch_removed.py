#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Fails when display-pp leaves a scratch device folder behind.

The tool lays out the nodes' text (--caps, --split) and the built-in example device in a scratch
folder under $TMPDIR, which a normal exit removes. This kills it while the folder exists, with
every signal whose default ends a process and which a handler can catch: SIGINT (^C), SIGTERM
(a timeout), SIGHUP (a closed terminal), SIGPIPE (a reader that went away), SIGQUIT, SIGALRM,
SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT, real-time
signals, and the faults SIGABRT, SIGILL, SIGSYS, SIGTRAP (and SIGSEGV, SIGBUS and SIGFPE where
no sanitizer reports them itself). The tool is held alive by a
one-page pipe that nobody reads, so that it blocks writing its output after the folder was made.
Each run must die of its signal and leave $TMPDIR empty. Two runs beside them must leave it
empty too: one with a file size limit of 0 (the node's write raises SIGXFSZ), and one with four
descriptors in all, too few for a walk of the folder at exit.

Usage: check_scratch_removed.py DISPLAY_PP REPOSITORY_ROOT
"""
import fcntl
import os
import resource
import signal
import subprocess
import sys
import tempfile
import time

F_SETPIPE_SZ = 1031
COMMANDS = [
    ["sweep", "v1", "hue", "--json", "--caps", "tests/tool/inputs/caps_node.txt"],
    ["sweep", "v1", "hue", "--json", "--device", "example"],
]


def run(tool, command, signal_number, scratch):
    """Starts the tool, waits until it made its folder, sends the signal; returns a failure."""
    read_end, write_end = os.pipe()
    fcntl.fcntl(write_end, F_SETPIPE_SZ, 4096)
    env = dict(os.environ, TMPDIR=scratch)
    child = subprocess.Popen([tool] + command, stdout=write_end, stderr=subprocess.DEVNULL,
                             env=env)
    os.close(write_end)
    deadline = time.monotonic() + 10
    while not os.listdir(scratch) and time.monotonic() < deadline:
        time.sleep(0.01)
    if not os.listdir(scratch):
        child.kill()
        child.wait()
        os.close(read_end)
        return "no scratch folder appeared"
    time.sleep(0.05)  # blocked on the full pipe by now
    if signal_number == signal.SIGPIPE:
        os.close(read_end)  # the reader goes away: the next write raises SIGPIPE
        os.kill(child.pid, signal.SIGCONT)
    else:
        os.kill(child.pid, signal_number)
    try:
        status = child.wait(timeout=10)
    except subprocess.TimeoutExpired:
        child.kill()
        child.wait()
        return "did not end"
    finally:
        if signal_number != signal.SIGPIPE:
            os.close(read_end)
    if status != -signal_number:
        return f"ended with {status}, not by the signal"
    left = leftovers(scratch)
    return f"left {left}" if left else None


def leftovers(scratch):
    """What a run left in the scratch folder, removed so that the next run starts empty."""
    left = os.listdir(scratch)
    for entry in left:
        subprocess.run(["rm", "-rf", os.path.join(scratch, entry)], check=False)
    return left


SIGNALS = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE, signal.SIGQUIT,
           signal.SIGALRM, signal.SIGUSR1, signal.SIGUSR2, signal.SIGXCPU, signal.SIGXFSZ,
           signal.SIGVTALRM, signal.SIGPROF, signal.SIGIO, signal.SIGPWR, signal.SIGSTKFLT,
           signal.SIGRTMIN, signal.SIGRTMIN + 7, signal.SIGRTMAX,
           signal.SIGABRT, signal.SIGILL, signal.SIGSYS, signal.SIGTRAP]
# The faults a sanitizer reports itself (and then ends the process its own way) only where there
# is none.
if os.environ.get("DISPLAY_PP_SANITIZED") != "1":
    SIGNALS += [signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE]


def signal_name(number):
    """SIGINT, or SIGRTMIN+7 for a real-time signal Python has no name for."""
    try:
        return signal.Signals(number).name
    except ValueError:
        return f"SIGRTMIN+{number - signal.SIGRTMIN}"


def limited(tool, command, scratch, limit):
    """Runs the tool to its end under one resource limit; returns a failure or None."""
    def preexec():
        resource.setrlimit(limit[0], (limit[1], limit[1]))
    result = subprocess.run([tool] + command, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, env=dict(os.environ, TMPDIR=scratch),
                            preexec_fn=preexec, check=False)
    left = leftovers(scratch)
    return f"status {result.returncode}, left {left}" if left else None


def main():
    tool, root = sys.argv[1], sys.argv[2]
    os.chdir(root)
    failures = 0
    runs = 0
    with tempfile.TemporaryDirectory() as scratch:
        for command in COMMANDS:
            for signal_number in SIGNALS:
                runs += 1
                failure = run(tool, command, signal_number, scratch)
                if failure:
                    failures += 1
                    print(f"FAIL {' '.join(command)} killed by {signal_name(signal_number)}: {failure}")
        for name, limit in (("a file size limit of 0", (resource.RLIMIT_FSIZE, 0)),
                            ("four descriptors", (resource.RLIMIT_NOFILE, 4))):
            runs += 1
            failure = limited(tool, COMMANDS[0], scratch, limit)
            if failure:
                failures += 1
                print(f"FAIL {' '.join(COMMANDS[0])} with {name}: {failure}")
    print(f"scratch folders: {runs - failures} runs clean, {failures} failed")
    return 1 if failures or not runs else 0


if __name__ == "__main__":
    sys.exit(main())
