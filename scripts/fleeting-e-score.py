#!/usr/bin/env python3
"""How often the last vowel of each judged word of a fleeting-e list is said
as the list says: a schwa ("@") or a full e ("E", either quality and
length), through `lyrovec-synth g2p-text` over the compiled lexicon.

  scripts/fleeting-e-score.py SYNTH LEXICON_DIR LIST [-v]

LIST is data/stress-gold/fleeting-e-held-out.txt (a lemma, its last vowel,
its genitive) or fleeting-e-forms-held-out.txt (a form, its last vowel,
the form accented by the norm): with an accented form the stress is scored
too, as the place of the stressed vowel counted from the word's end.
"""
import re
import subprocess
import sys

PHONEMES = re.compile(r'Beseda [0-9]+-[0-9]+ "[^"]*".* fonemi=(.*) vir=')
VOWELS = ('a', 'e', 'E', 'i', 'o', 'O', 'u', '@')
ACCENTED = set('áàéèêíìóòôúùŕÁÀÉÈÊÍÌÓÒÔÚÙŔ\ue000')
PLAIN = set('aeiouAEIOU')


def last_vowel(notation):
    for p in reversed(notation.split()):
        p = p.lstrip('"').rstrip(':')
        if p in VOWELS:
            return p
    return None


def stressed_from_end(notation):
    """The stressed vowel's place from the end (0 the last), None if none."""
    vowels = [p for p in notation.split() if p.lstrip('"').rstrip(':') in VOWELS]
    for i, p in enumerate(reversed(vowels)):
        if p.startswith('"'):
            return i
    return None


def accent_from_end(accented):
    """The accented letter's place from the end among the vowel letters
    (a syllabic r counts only when it is the accented one)."""
    letters = [c for i, c in enumerate(accented)
               if c in PLAIN or c in ACCENTED]
    for i, c in enumerate(reversed(letters)):
        if c in ACCENTED:
            return i
    return None


def main():
    synth, lexicon, listing = sys.argv[1:4]
    verbose = '-v' in sys.argv[4:]
    right = {'@': 0, 'E': 0}
    total = {'@': 0, 'E': 0}
    stress_right = stress_total = 0
    kinds = {}  # the ID's letters: [right, judged, stress right, stress judged]
    for line in open(listing, encoding='utf-8'):
        if line.startswith('#') or not line.strip():
            continue
        fields = line.rstrip('\n').split('\t')
        kind = fields[0].rstrip('0123456789')
        word, want = fields[1], fields[2]
        accented = fields[3] if len(fields) > 3 and any(c in ACCENTED for c in fields[3]) else None
        if want not in total:
            continue
        out = subprocess.run([synth, 'g2p-text', '-l', lexicon, word], capture_output=True,
                             text=True, check=True).stdout
        m = PHONEMES.search(out)
        notation = m.group(1) if m else ''
        got = last_vowel(notation) if m else None
        ok = (got == '@') == (want == '@') and got is not None
        total[want] += 1
        right[want] += ok
        k = kinds.setdefault(kind, [0, 0, 0, 0])
        k[0] += ok
        k[1] += 1
        stress_ok = True
        if accented:
            stress_total += 1
            stress_ok = stressed_from_end(notation) == accent_from_end(accented)
            stress_right += stress_ok
            k[2] += stress_ok
            k[3] += 1
        if verbose and not (ok and stress_ok):
            print(f'miss\t{word}\t{want}\t{accented or "-"}\t{notation or "-"}')
    for k, name in (('@', 'schwa'), ('E', 'full e')):
        print(f'{name}: {right[k]}/{total[k]}')
    r, t = sum(right.values()), sum(total.values())
    print(f'all: {r}/{t} ({100.0 * r / t:.1f} %)')
    if stress_total:
        print(f'stress: {stress_right}/{stress_total} ({100.0 * stress_right / stress_total:.1f} %)')
    if len(kinds) > 1:
        for kind, (r, t, sr, st) in sorted(kinds.items()):
            print(f'{kind}: last vowel {r}/{t}' + (f', stress {sr}/{st}' if st else ''))


if __name__ == '__main__':
    main()
