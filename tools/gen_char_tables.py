#!/usr/bin/env python3
"""Writes platform/case_table.inc (lower case) and base/character_tables.inc
(character classes, and code page 1250's lower case and classes).

From the Unicode data of Python's unicodedata module, for every UTF-16 unit
(U+0000 to U+FFFF):

- lower case: the simple lower-case mapping (one unit to one unit; U+0130
  gives U+0069, the mapping of UnicodeData.txt, where str.lower() would give
  two units);
- white space: the White_Space property, that is the categories Zs, Zl and
  Zp and the controls U+0009 to U+000D and U+0085 (so U+00A0 is white space);
- decimal digit: "0" to "9" only, the decimal-digit characters a C library's
  iswdigit accepts whatever the locale;
- punctuation: the printable characters that are neither letters, digits nor
  white space: the categories P*, S* and No, except the symbols that have a
  case mapping (the circled letters U+24B6 to U+24E9, which are letters to a
  C library). Combining marks, format characters, controls, surrogates,
  private-use and unassigned units are no punctuation;
- letter: the categories L* and the symbols that have a case mapping (the
  circled letters), what a C library's iswalpha accepts;
- upper case: a unit whose simple lower-case mapping is another unit, what
  a C library's iswupper accepts.

The markers U+E000 to U+E007 are never white space, digits or punctuation.

Each UTF-16 table is two-level: an index by the unit's high bits chooses a
block of 2**SHIFT entries, identical blocks stored once; the shift is chosen
to make the tables smallest. Lower case is stored as the 16-bit difference to
add to the unit.

Code page 1250 (decoded as tools/gen_cp1250_table.py does) gets two
256-entry tables, both from its bytes' UTF-16 units: the byte of the unit's
lower case (the byte itself when the code page has no byte for it) and the
unit's classes.
"""
import os
import sys
import unicodedata

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_cp1250_table import byte_to_unit  # noqa: E402

SPACE, DIGIT, PUNCT, LETTER, UPPER = 1, 2, 4, 8, 16
MARKERS = range(0xE000, 0xE008)


def lower(c):
    s = chr(c).lower()
    if len(s) != 1:
        # Only U+0130 has a longer full mapping; its simple mapping is "i".
        assert c == 0x0130, hex(c)
        return 0x0069
    assert ord(s) <= 0xFFFF, hex(c)
    return ord(s)


def is_space(c):
    cat = unicodedata.category(chr(c))
    return cat in ("Zs", "Zl", "Zp") or 0x09 <= c <= 0x0D or c == 0x85


def is_digit(c):
    return 0x30 <= c <= 0x39


def is_punct(c):
    ch = chr(c)
    cat = unicodedata.category(ch)
    if cat == "So" and (ch.lower() != ch or ch.upper() != ch):
        return False
    return cat[0] in "PS" or cat == "No"


def is_letter(c):
    ch = chr(c)
    cat = unicodedata.category(ch)
    return cat[0] == "L" or (cat == "So" and (ch.lower() != ch or ch.upper() != ch))


def is_upper(c):
    return lower(c) != c


def classes(c):
    if c in MARKERS:
        return 0
    return (SPACE if is_space(c) else 0) | (DIGIT if is_digit(c) else 0) | \
        (PUNCT if is_punct(c) else 0) | (LETTER if is_letter(c) else 0) | \
        (UPPER if is_upper(c) else 0)


def two_level(values):
    """Smallest split of 65536 values into an index and unique blocks."""
    best = None
    for shift in range(4, 10):
        size = 1 << shift
        blocks, index = [], []
        seen = {}
        for start in range(0, 0x10000, size):
            block = tuple(values[start:start + size])
            if block not in seen:
                seen[block] = len(blocks)
                blocks.append(block)
            index.append(seen[block])
        entry = 2 if max(values) > 0xFF else 1
        idx_entry = 1 if len(blocks) <= 256 else 2
        total = len(index) * idx_entry + len(blocks) * size * entry
        if best is None or total < best[0]:
            best = (total, shift, index, blocks)
    return best[1:]


def write_table(out, name, values, value_type, value_fmt, per_row):
    shift, index, blocks = two_level(values)
    idx_type = "std::uint8_t" if len(blocks) <= 256 else "std::uint16_t"
    out.write("inline constexpr unsigned k%sPremik = %d;\n" % (name, shift))
    out.write("inline constexpr %s k%sIndeks[%d] = {\n" % (idx_type, name, len(index)))
    for row in range(0, len(index), 16):
        out.write("    " + ", ".join(str(i) for i in index[row:row + 16]) + ",\n")
    out.write("};\n")
    flat = [v for block in blocks for v in block]
    out.write("inline constexpr %s k%sBloki[%d] = {\n" % (value_type, name, len(flat)))
    for row in range(0, len(flat), per_row):
        out.write("    " + ", ".join(value_fmt % v for v in flat[row:row + per_row]) + ",\n")
    out.write("};\n\n")


def main(path, case_path):
    low = [lower(c) for c in range(0x10000)]
    cls = [classes(c) for c in range(0x10000)]
    delta = [(low[c] - c) & 0xFFFF for c in range(0x10000)]

    # Checks of the rules the library and its tests rely on.
    assert cls[0xA0] & SPACE and cls[0x20] & SPACE and cls[0x09] & SPACE
    assert all(cls[c] == 0 for c in MARKERS)
    assert cls[0x41] & UPPER and cls[0x41] & LETTER and not cls[0x61] & UPPER
    assert cls[0x10D] & LETTER and cls[0x10C] & UPPER and not cls[0x31] & LETTER
    assert low[0x01D1] == 0x01D2 and low[0xE005] == 0xE005
    assert all(cls[c] & SPACE for c in range(0x10000) if chr(c).isspace()
               and not 0x1C <= c <= 0x1F)

    units = byte_to_unit()
    unit_to_byte = {u: b for b, u in enumerate(units)}
    low8 = [unit_to_byte.get(low[u], b) for b, u in enumerate(units)]
    cls8 = [cls[u] for u in units]

    header = "// Generated by tools/gen_char_tables.py from Unicode %s; do not edit.\n" % (
        unicodedata.unidata_version)
    with open(case_path, "w", encoding="ascii") as out:
        out.write(header)
        out.write("// Lower case of a unit: unit + kMaleBloki[(kMaleIndeks[unit >> kMalePremik]\n"
                  "// << kMalePremik) | (unit & mask)], modulo 2**16.\n")
        write_table(out, "Male", delta, "std::uint16_t", "0x%04X", 12)
    with open(path, "w", encoding="ascii") as out:
        out.write(header)
        out.write("// Class bits: 1 white space, 2 decimal digit, 4 punctuation, 8 letter,\n"
                  "// 16 upper case. The lower case of UTF-16 units is the platform's\n"
                  "// (platform/case_table.inc).\n\n")
        out.write("// Classes of a unit: kRazredBloki[(kRazredIndeks[unit >> kRazredPremik]\n"
                  "// << kRazredPremik) | (unit & mask)].\n")
        write_table(out, "Razred", cls, "std::uint8_t", "%d", 32)
        out.write("// Code page 1250: the byte of each byte's lower case.\n")
        out.write("inline constexpr unsigned char kMaleCp1250[256] = {\n")
        for row in range(0, 256, 16):
            out.write("    " + ", ".join("0x%02X" % v for v in low8[row:row + 16]) + ",\n")
        out.write("};\n\n")
        out.write("// Code page 1250: the classes of each byte.\n")
        out.write("inline constexpr std::uint8_t kRazredCp1250[256] = {\n")
        for row in range(0, 256, 32):
            out.write("    " + ", ".join(str(v) for v in cls8[row:row + 32]) + ",\n")
        out.write("};\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "base/character_tables.inc",
         sys.argv[2] if len(sys.argv) > 2 else "platform/case_table.inc")
