#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Every number the prose states about the encodings agrees with the public header's constants.

The header, the Markdown documents and the tool's man page (which the tool makes from the same
text as its help) state the kernel scales, the native ranges, the zone word positions, the
default hue offset, the floor codes and the node bounds in words. Each rule below finds one way
the prose states a fact and compares the numbers with the constant of display_pp.h (or with what
follows from the constants, such as what -50 reads back as). A rule that finds nothing fails
too, so that a reworded sentence drops out of the check only on purpose.

Usage: check_stated_facts.py REPOSITORY_ROOT [MAN_PAGE]
"""
import glob
import os
import re
import sys


def header_strings(path):
    """The string #defines of the header, their pieces joined: NAME -> text."""
    values = {}
    text = open(path, encoding="utf-8").read()
    for name, body in re.findall(r"^#define (\w+) (\"[^\n]*|[A-Z_]+ \"[^\n]*)$", text, re.M):
        pieces = re.findall(r'"([^"]*)"|([A-Z_]{4,})', body)
        values[name] = "".join(literal or values.get(macro, "") for literal, macro in pieces)
    return values


def header_constants(path):
    """The integer #defines of the header: NAME -> value."""
    values = {}
    text = open(path, encoding="utf-8").read()
    for name, body in re.findall(r"^#define (\w+) (.+?)(?:\s*/\*.*)?$", text, re.M):
        expression = re.sub(r"U?INT32_C\(([^)]*)\)", r"\1", body)
        expression = re.sub(r"(?<=[0-9a-fA-F])u\b", "", expression)
        try:
            values[name] = int(eval(expression, {}, dict(values)))  # noqa: S307 (our own header)
        except Exception:  # a string, a function-like macro, a type
            pass
    return values


def trunc(numerator, denominator):
    """C's integer division, truncating toward zero."""
    quotient = abs(numerator) // abs(denominator)
    return quotient if (numerator >= 0) == (denominator > 0) else -quotient


def rules(c):
    """(pattern, expected numbers) for every way the prose states a fact."""
    signed, neg, thresh = c["PA_KER_SIGNED_STEPS"], c["PA_V2_NEG_SAT_STEPS"], c["PA_KER_THRESH_STEPS"]
    full = c["PA_NATIVE_FULL_SCALE"]
    neg50 = trunc(c["PA_GLB_SAT_MIN"] * neg, full)  # v2's code of native -50
    v2_floor = c["PA_V2_SAT_FLOOR"] - 256
    v1_floor = c["PA_V1_SAT_FLOOR"] - 256
    default_offset = c["PA_MEM_DEFAULT_HUE_OFFSET"]
    degrees = c["PA_KER_HUE_DEGREES"]
    return [
        (r"(\d+) (?:hue )?steps?(?: =| per| are) (\d+) degrees", (c["PA_KER_HUE_STEPS"], degrees)),
        (r"hue step (\d+) = (\d+) degrees", (c["PA_KER_HUE_STEPS"], degrees)),
        (r"(\d+) steps = native 100", (signed,)),
        (r"(?<!egative )[Ss]aturation is written on (\d+) steps", (signed,)),
        (r"[Nn]egative saturation is written on (\d+) steps", (neg,)),
        (r"negative saturation is written on \d+ steps and read on (\d+)", (signed,)),
        (r"negative codes \((\d+) steps\)", (neg,)),
        (r"0\.\.100 scaled by (\d+)/100", (signed,)),
        (r"-50\.\.-1 scaled by (\d+)/100", (neg,)),
        (r"v2's (\d+) negative saturation steps", (neg,)),
        (r"-50 is written as 0x([0-9A-Fa-f]{2}) and reads back as (-?\d+)",
         (neg50 & 0xFF, trunc(neg50 * full, signed))),
        (r"-50 reads (?:back )?as (-?\d+)", (trunc(neg50 * full, signed),)),
        (r"PA_V2_SAT_FLOOR \(0x([0-9A-Fa-f]{2})\)", (c["PA_V2_SAT_FLOOR"],)),
        (r"floor codes read back as (-?\d+) \(v1\) and (-?\d+) \(v2\)",
         (trunc(v1_floor * full, signed), trunc(v2_floor * full, signed))),
        (r"threshold is written on (\d+) steps (?:and|but) read (?:back )?on (\d+)", (signed, thresh)),
        (r"(?:thresh|\() ?100 reads (?:back )?as (\d+)", (trunc(trunc(full * signed, full) * full, thresh),)),
        (r"the (\d+)-step threshold byte", (thresh,)),
        (r"threshold, (\d+) = native 100", (thresh,)),
        (r"writes the threshold on (\d+) steps", (thresh,)),
        (r"default offset (\d+)", (default_offset,)),
        (r"\((?:mem; )?(\d+), (\d+) degrees, by default\)",
         (default_offset, default_offset * degrees // c["PA_KER_HUE_STEPS"])),
        (r"skin at word (\d+), sky at (\d+), foliage at (\d+)",
         (c["PA_MEM_SKIN_WORD_INDEX"], c["PA_MEM_SKY_WORD_INDEX"], c["PA_MEM_FOLIAGE_WORD_INDEX"])),
        (r"\((\d+), (\d+) or (\d+) within a pa_v2_ker_params",
         (c["PA_MEM_SKIN_WORD_INDEX"], c["PA_MEM_SKY_WORD_INDEX"], c["PA_MEM_FOLIAGE_WORD_INDEX"])),
        (r"DISPLAY_PP_FIRST_SPLIT_REVISION \((\d+)\)", (c["DISPLAY_PP_FIRST_SPLIT_REVISION"],)),
        (r"not read below (\d+)", (c["DISPLAY_PP_FIRST_SPLIT_REVISION"],)),
        (r"DISPLAY_PP_LAST_REVISION_BEFORE_PA_V2 \(0x([0-9A-Fa-f]+)\)",
         (c["DISPLAY_PP_LAST_REVISION_BEFORE_PA_V2"],)),
        (r"from (?:revision )?0x([0-9A-Fa-f]{8}) up", (c["DISPLAY_PP_LAST_REVISION_BEFORE_PA_V2"] + 1,)),
        (r"DISPLAY_PP_NODE_MAX_BYTES \((\d+) MiB\)", (c["DISPLAY_PP_NODE_MAX_BYTES"] >> 20,)),
        (r"DISPLAY_PP_LINE_MAX_BYTES \((\d+) MiB\)", (c["DISPLAY_PP_LINE_MAX_BYTES"] >> 20,)),
        (r"node (?:of |is )?less than (\d+) MiB", (c["DISPLAY_PP_NODE_MAX_BYTES"] >> 20,)),
        (r"each (?:line, newline included, )?less than (\d+) MiB", (c["DISPLAY_PP_LINE_MAX_BYTES"] >> 20,)),
    ]


def named(strings, c):
    """(pattern, allowed texts) for the names and paths the prose states."""
    width = str(c["DISPLAY_PP_DEFAULT_MAX_MIXER_WIDTH"])
    return [
        (r"(?:tag |DISPLAY_PP_LOG_TAG, )[`\"](\w+)", {strings["DISPLAY_PP_LOG_TAG"]}),
        (r"logcat -s (\w+)", {strings["DISPLAY_PP_LOG_TAG"]}),
        (r"^(\w+) [EDIW] \d\d-\d\d ", {strings["DISPLAY_PP_LOG_TAG"]}),
        (r"`(\w+) [EDIW] \.\.\.`", {strings["DISPLAY_PP_LOG_TAG"]}),
        (r"sysfs folder, `([^`]+)` and `[^`]+`",
         {strings["DISPLAY_PP_CAPS_NODE_LEAF"]}),
        (r"sysfs folder, `[^`]+` and `([^`]+)`",
         {strings["DISPLAY_PP_SPLIT_NODE_LEAF"]}),
        (r"(" + re.escape(strings["DISPLAY_PP_DRIVER_FOLDER"].rsplit("/", 1)[0]) + r"/[^\s`\"),:]*)",
         {strings["DISPLAY_PP_CAPS_NODE_PATH"], strings["DISPLAY_PP_SPLIT_NODE_PATH"],
          strings["DISPLAY_PP_DRIVER_FOLDER"]}),
        (r"(\d+) when the node has (?:none|no width line)", {width}),
        (r"(\d+) \(no width line\)", {width}),
        (r"width, not (\d+)", {width}),
    ]


def ranges(c):
    """Every "FIELD A..B" the prose states must be one of that field's native ranges."""
    glb = lambda f: (c[f"PA_GLB_{f}_MIN"], c[f"PA_GLB_{f}_MAX"])  # noqa: E731
    mem = lambda f: (c[f"PA_MEM_{f}_MIN"], c[f"PA_MEM_{f}_MAX"])  # noqa: E731
    return [
        (r"\bhue:? (-?\d+)\.\.(-?\d+)\b(?! steps)", {glb("HUE"), mem("HUE")}),
        (r"\bsaturation:? (-?\d+)\.\.(-?\d+)", {glb("SAT"), mem("SAT")}),
        (r"\bvalue:? (-?\d+)\.\.(-?\d+)", {glb("VAL"), mem("VAL")}),
        (r"\bcontrast:? (-?\d+)\.\.(-?\d+)", {glb("CONT")}),
        (r"\b(?:sat_thresh|saturation threshold):? (-?\d+)\.\.(-?\d+)", {glb("SAT_THRESH")}),
        # Memory colour's saturation and value stated as one range: they must share it.
        (r"\bsaturation and value (-?\d+)\.\.(-?\d+)", {mem("SAT")} & {mem("VAL")}),
    ]


def prose(path):
    """A file's text with comment leaders, line breaks and roff escapes taken out."""
    text = open(path, encoding="utf-8").read()
    if path.endswith(".1"):
        text = re.sub(r"^\.\S+ ?", "", text, flags=re.M)
        text = text.replace("\\-", "-").replace("\\(em", "-").replace("\\e", "\\")
        text = re.sub(r"\\f[BIRP]", "", text)
    else:
        text = re.sub(r"\n[ \t]*(?:\*(?!/)|//)[ \t]?", "\n", text)
    text = text.replace("`", "")
    return re.sub(r"\s+", " ", text)


def defines(text, name):
    """Whether `text` (a header or source) defines `name`: a macro, a variable or constant, a type
    or a function with a body, not merely a use."""
    n = re.escape(name)
    return re.search(
        rf"^\s*#\s*define\s+{n}\b"
        rf"|\b{n}\s*(?:\[[^\]]*\])?\s*(?:=(?!=)|\{{)"
        rf"|\b(?:struct|class|enum(?:\s+class)?)\s+{n}\b"
        rf"|\b{n}\s*(?:<[^;{{}}]*>)?\s*\([^;{{}}]*\)\s*(?:const\s*)?\{{",
        text, re.M) is not None


def fact_map(root):
    """docs/design.md's "Where each fact lives": every name of a row is defined in the row's file,
    so that a fact moved elsewhere makes the map fail until it is updated."""
    text = open(os.path.join(root, "docs", "design.md"), encoding="utf-8").read()
    section = text.split("## Where each fact lives", 1)
    if len(section) < 2:
        return ["docs/design.md: no \"Where each fact lives\" section"]
    rows = re.findall(r"^\|[^|\n]*\|([^|\n]*)\| `([^`]+)` \|$", section[1].split("\n## ", 1)[0], re.M)
    failures = [] if rows else ["docs/design.md: the fact map has no rows"]
    for names, path in rows:
        names = re.findall(r"`(\w+)`", names)
        if not names:
            failures.append(f"docs/design.md: the row of {path} names nothing it defines")
        full = os.path.join(root, path)
        if not os.path.isfile(full):
            failures.append(f"docs/design.md: {path} does not exist")
            continue
        source = open(full, encoding="utf-8").read()
        for name in names:
            if not defines(source, name):
                failures.append(f"docs/design.md: {path} does not define {name}")
    return failures


def number(text):
    return int(text, 16) if re.fullmatch(r"[0-9A-Fa-f]{2}", text) and not text.isdigit() else int(text)


def main():
    root = sys.argv[1]
    constants = header_constants(os.path.join(root, "include", "display_pp.h"))
    files = [os.path.join(root, "include", "display_pp.h"), os.path.join(root, "README.md")]
    files += sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    files += sys.argv[2:]
    texts = {os.path.relpath(f, root) if f.startswith(root) else f: prose(f) for f in files}
    # Names and paths are matched in the text as written, line by line.
    raw = {name: open(f, encoding="utf-8").read() for name, f in
           zip(texts, files)}
    failures = []
    for pattern, expected in rules(constants):
        found = 0
        for name, text in texts.items():
            for match in re.finditer(pattern, text):
                found += 1
                numbers = tuple(int(g, 16) if "0x" + g in match.group(0) else int(g)
                                for g in match.groups())
                if numbers != tuple(expected):
                    failures.append(f"{name}: \"{match.group(0)}\" states {numbers}, the header "
                                    f"gives {tuple(expected)}")
        if found == 0:
            failures.append(f"no prose matches /{pattern}/: reworded? update the rule")
    for pattern, allowed in ranges(constants):
        found = 0
        for name, text in texts.items():
            for match in re.finditer(pattern, text):
                found += 1
                numbers = tuple(int(g) for g in match.groups())
                if numbers not in allowed:
                    failures.append(f"{name}: \"{match.group(0)}\" is not a native range of "
                                    f"the header ({sorted(allowed)})")
        if found == 0:
            failures.append(f"no prose matches /{pattern}/: reworded? update the rule")
    strings = header_strings(os.path.join(root, "include", "display_pp.h"))
    for pattern, allowed in named(strings, constants):
        found = 0
        for name, text in raw.items():
            for match in re.finditer(pattern, text, re.M):
                found += 1
                if match.group(1) not in allowed:
                    failures.append(f"{name}: \"{match.group(0).strip()}\" states "
                                    f"{match.group(1)}, the header gives {sorted(allowed)}")
        if found == 0:
            failures.append(f"no prose matches /{pattern}/: reworded? update the rule")
    failures += fact_map(root)
    for failure in failures:
        print(failure)
    if not failures:
        print(f"every stated fact agrees with display_pp.h ({len(texts)} files)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
