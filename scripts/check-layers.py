#!/usr/bin/env python3
"""Checks that every include of the project's own headers points down.

The folders stand on one another: platform (the operating-system stand-ins)
at the bottom, then base; the application base of both programs (uiext)
and the language library beside each other on base; synthesis on the
language library; the tools that build the data files and the engine on
all of those; the reader on uiext alone, since it meets the engine only
through the speech runtime of platform; the benchmarks on top. A source
may include headers of its own folder and of the folders it stands on,
never above nor beside. Tests and fuzz targets (any file under a folder
named tests or fuzz) keep their folder's rule, with the few fixtures named
in TESTS_ALSO. A source in a folder the table does not name is a fault, so
that a new folder gets its place here.

Usage: check-layers.py [REPOSITORY]   (exit 1 with the offending lines)
       check-layers.py --self-test    (plants upward includes in a scratch
                                       tree and checks that each is found)
"""
import os
import re
import shutil
import sys
import tempfile

# What each folder's sources may include besides their own folder.
BELOW = {
    "platform": set(),
    "base": {"platform"},
    "uiext": {"platform", "base"},
    "language": {"platform", "base"},
    "synthesis": {"platform", "base", "language"},
    "tools": {"platform", "base", "uiext", "language", "synthesis"},
    "engine": {"platform", "base", "uiext", "language", "synthesis"},
    "reader": {"platform", "base", "uiext"},
    "bench": {"platform", "base", "uiext", "language", "synthesis", "tools", "engine", "reader"},
}
# What tests and fuzz targets may include as well.
TESTS_ALSO = {
    # A lexicon compiled from the hand-made data by the compiler's library.
    "engine": {"tools"},
    # The reader's program test reads what the engine's settings sheet stored.
    "reader": {"engine"},
}
# Top folders that hold no sources of the layering.
NOT_CODE = {"build", "cmake", "data", "docs", "resources", "scripts"}
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">/]+)/')
SOURCES = (".h", ".hpp", ".c", ".cc", ".cpp", ".cxx", ".inc")


def is_test(relative):
    return any(part in ("tests", "fuzz") for part in relative.split(os.sep)[:-1])


def check(root):
    faults = []
    for folder in sorted(os.listdir(root)):
        top = os.path.join(root, folder)
        if folder.startswith(".") or folder in NOT_CODE or not os.path.isdir(top):
            continue
        for where, dirs, files in os.walk(top):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(where, name)
                relative = os.path.relpath(path, root)
                if folder not in BELOW:
                    faults.append("%s: the folder %s has no place in the layers (scripts/check-layers.py)"
                                  % (relative, folder))
                    break
                allowed = BELOW[folder] | {folder}
                if is_test(relative):
                    allowed |= TESTS_ALSO.get(folder, set())
                with open(path, encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        m = INCLUDE.match(line)
                        if m and m.group(1) in BELOW and m.group(1) not in allowed:
                            faults.append("%s:%d: %s includes %s" % (relative, number, folder, m.group(1)))
    return faults


def self_test():
    """Plants one upward include per case and checks that it is named."""
    cases = [
        # (file, include, must be found)
        ("platform/window/frame.cpp", "uiext/app_base.h", True),
        ("platform/window/tests/key_state_test.cpp", "uiext/app_base.h", True),
        ("base/string.cpp", "uiext/win_app.h", True),
        ("base/tests/string_test.cpp", "<uiext/win_app.h>", True),
        ("language/tagger.cpp", "uiext/app_base.h", True),
        ("uiext/app_base.cpp", "language/lexicon.h", True),
        ("synthesis/stage.cpp", "engine/jedro.h", True),
        ("engine/jedro.cpp", "reader/bralko_app.h", True),
        ("engine/jedro.cpp", "tools/lexicon/lexicon_build.h", True),
        ("reader/bralko_app.cpp", "engine/jedro.h", True),
        ("tools/zjv/zjv.cpp", "engine/jedro.h", True),
        ("newfolder/thing.cpp", "base/string.h", True),
        ("engine/fuzz/road_fuzz.cpp", "tools/lexicon/lexicon_build.h", False),
        ("reader/tests/program_test.cpp", "engine/settings/settings_model.h", False),
        ("uiext/okna/frame.cpp", "platform/window/frame.h", False),
        ("bench/speak.cpp", "reader/bralko_app.h", False),
        ("platform/window/frame.cpp", "wx/frame.h", False),
    ]
    failed = 0
    for path, header, found in cases:
        scratch = tempfile.mkdtemp(prefix="layers-")
        try:
            os.makedirs(os.path.join(scratch, os.path.dirname(path)))
            spelled = header if header.startswith("<") else '"%s"' % header
            with open(os.path.join(scratch, path), "w", encoding="utf-8") as source:
                source.write("// A planted include.\n#include %s\n" % spelled)
            faults = check(scratch)
        finally:
            shutil.rmtree(scratch)
        if bool(faults) != found:
            failed += 1
            print("self-test: %s including %s: %s" % (path, header,
                  "not found" if found else "reported: %s" % "; ".join(faults)))
    print("self-test: %d of %d cases as expected" % (len(cases) - failed, len(cases)))
    return 1 if failed else 0


USAGE = "usage: check-layers.py [SOURCE_FOLDER | --self-test]"


def main(argv):
    if len(argv) > 2 or (len(argv) == 2 and argv[1].startswith("-") and argv[1] != "--self-test"):
        print(USAGE, file=sys.stderr)
        return 0 if len(argv) == 2 and argv[1] in ("-h", "--help") else 2
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if not os.path.isdir(root):
        print("check-layers.py: %s is not a folder\n%s" % (root, USAGE), file=sys.stderr)
        return 2
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
