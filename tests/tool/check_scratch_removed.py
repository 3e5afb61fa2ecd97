#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Fails when display-pp leaves a scratch device folder behind.

The tool lays out the nodes' text (--caps, --split) and the built-in example device in a scratch
folder under $TMPDIR, which a normal exit removes. This kills it while the folder exists, with
each signal that ends a command-line tool in ordinary use: SIGINT (^C), SIGTERM (a timeout),
SIGHUP (a closed terminal), and SIGPIPE (a reader that went away). The tool is held alive by a
one-page pipe that nobody reads, so that it blocks writing its output after the folder was made.
Each run must die of its signal and leave $TMPDIR empty.

Usage: check_scratch_removed.py DISPLAY_PP REPOSITORY_ROOT
"""
import fcntl
import os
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
    left = os.listdir(scratch)
    if left:
        for entry in left:
            subprocess.run(["rm", "-rf", os.path.join(scratch, entry)], check=False)
        return f"left {left}"
    return None


def main():
    tool, root = sys.argv[1], sys.argv[2]
    os.chdir(root)
    failures = 0
    runs = 0
    with tempfile.TemporaryDirectory() as scratch:
        for command in COMMANDS:
            for signal_number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE):
                runs += 1
                failure = run(tool, command, signal_number, scratch)
                if failure:
                    failures += 1
                    print(f"FAIL {' '.join(command)} killed by {signal_number.name}: {failure}")
    print(f"scratch folders: {runs - failures} runs clean, {failures} failed")
    return 1 if failures or not runs else 0


if __name__ == "__main__":
    sys.exit(main())
