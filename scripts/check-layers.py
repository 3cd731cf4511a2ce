#!/usr/bin/env python3
"""Checks that every include of the project's own headers points down.

The folders stand on one another: platform (the operating-system stand-ins)
at the bottom, then base, language, synthesis, engine. A source may include
headers of its own folder and of the folders below it, never above. Tools,
benchmarks and the programs at the top may include anything.

Usage: check-layers.py [REPOSITORY]   (exit 1 with the offending lines)
"""
import os
import re
import sys

LAYERS = ["platform", "base", "language", "synthesis", "engine"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')
SOURCES = (".h", ".cpp", ".inc")


def main(root):
    faults = []
    for level, folder in enumerate(LAYERS):
        allowed = set(LAYERS[:level + 1])
        for where, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(where, name)
                with open(path, encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        m = INCLUDE.match(line)
                        if m and m.group(1) in LAYERS and m.group(1) not in allowed:
                            faults.append("%s:%d: %s includes %s" % (
                                os.path.relpath(path, root), number, folder, m.group(1)))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else
                  os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
