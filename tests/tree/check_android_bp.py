#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Fails when Android.bp and the CMake build disagree.

For every module in the build's device_manifest.txt (written by cmake/device_manifest.cmake),
the sources the Android.bp files give that module (its own srcs and those of its defaults, each
relative to its file's folder) must be exactly the sources CMake builds it from; the warning
flags of libdisplay_pp_defaults must be those of CMake's display_pp_warnings; and each archive's
seam definition (-D) must be the one CMake compiles its seam with.
Usage: check_android_bp.py MANIFEST SOURCE_DIR ANDROID_BP...
"""
import os
import re
import sys


def parse_blueprint(text, folder=""):
    """The modules of a bpfmt-formatted Android.bp: name -> {property: value}; srcs are made
    relative to the tree's root by the file's folder."""
    modules = {}
    for block in re.finditer(r"^\w+ \{\n(.*?)^\}", text, re.S | re.M):
        body = block.group(1)
        props = {}
        # Top-level properties only: four spaces, then name: value.
        for prop in re.finditer(r"^    (\w+): (\[.*?\]|\"[^\"]*\"|\{.*?^    \})", body, re.S | re.M):
            props[prop.group(1)] = re.findall(r'"([^"]*)"', prop.group(2))
        if folder and "srcs" in props:
            props["srcs"] = [os.path.join(folder, src) for src in props["srcs"]]
        name = props.get("name", [None])[0]
        if name:
            modules[name] = props
    return modules


def resolved(modules, name, prop):
    """A property's values, those of the module's defaults first."""
    values = []
    for default in modules[name].get("defaults", []):
        values += resolved(modules, default, prop)
    return values + modules[name].get(prop, [])


def main(manifest_path, source_dir, *blueprint_paths):
    modules = {}
    for blueprint_path in blueprint_paths:
        folder = os.path.relpath(os.path.dirname(os.path.abspath(blueprint_path)), source_dir)
        with open(blueprint_path) as f:
            modules.update(parse_blueprint(f.read(), "" if folder == "." else folder))
    expected = {}
    with open(manifest_path) as f:
        for line in f:
            module, directory, files = line.rstrip("\n").split("\t")
            entries = expected.setdefault(module, set())
            for name in filter(None, files.split(";")):
                if module.startswith("cflags:"):
                    entries.add(name)
                else:
                    path = name if os.path.isabs(name) else os.path.join(directory, name)
                    entries.add(os.path.relpath(os.path.normpath(path), source_dir))
    status = 0
    for module, files in sorted(expected.items()):
        if module.startswith("cflags:"):
            name, prop = module.split(":", 1)[1], "cflags"
            # The kinds of flag the manifest's line carries (-W, -D) are compared, no others.
            kinds = tuple({f[:2] for f in files if f.startswith(("-W", "-D"))})
            files = {f for f in files if f.startswith(kinds)}
        else:
            name, prop = module, "srcs"
            files = {f for f in files if f.endswith((".c", ".cpp"))}
        if name not in modules:
            print(f"Android.bp has no module {name}")
            status = 1
            continue
        listed = set(resolved(modules, name, prop))
        if prop == "cflags":
            listed = {f for f in listed if kinds and f.startswith(kinds)}
        for missing in sorted(files - listed):
            print(f"{name}: CMake has {missing}, Android.bp doesn't")
            status = 1
        for extra in sorted(listed - files):
            print(f"{name}: Android.bp has {extra}, CMake doesn't")
            status = 1
    if status == 0:
        print(f"Android.bp agrees with CMake on {len(expected)} modules")
    return status


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
