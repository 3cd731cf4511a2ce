#!/usr/bin/env python3
"""How often the last vowel of each judged lemma of a fleeting-e list
(data/stress-gold/fleeting-e-held-out.txt) is said as the list says: a
schwa ("@") or a full e ("E", either quality and length), through
`lyrovec-synth g2p-text` over the compiled lexicon.

  scripts/fleeting-e-score.py SYNTH LEXICON_DIR LIST [-v]
"""
import re
import subprocess
import sys

PHONEMES = re.compile(r'Beseda [0-9]+-[0-9]+ "[^"]*".* fonemi=(.*) vir=')
VOWELS = ('a', 'e', 'E', 'i', 'o', 'O', 'u', '@')


def last_vowel(notation):
    for p in reversed(notation.split()):
        p = p.lstrip('"').rstrip(':')
        if p in VOWELS:
            return p
    return None


def main():
    synth, lexicon, listing = sys.argv[1:4]
    verbose = '-v' in sys.argv[4:]
    right = {'@': 0, 'E': 0}
    total = {'@': 0, 'E': 0}
    for line in open(listing, encoding='utf-8'):
        if line.startswith('#') or not line.strip():
            continue
        _, word, want = line.rstrip('\n').split('\t')[:3]
        if want not in total:
            continue
        out = subprocess.run([synth, 'g2p-text', '-l', lexicon, word], capture_output=True,
                             text=True, check=True).stdout
        m = PHONEMES.search(out)
        got = last_vowel(m.group(1)) if m else None
        ok = (got == '@') == (want == '@') and got is not None
        total[want] += 1
        right[want] += ok
        if verbose and not ok:
            print(f'miss\t{word}\t{want}\t{m.group(1) if m else "-"}')
    for k, name in (('@', 'schwa'), ('E', 'full e')):
        print(f'{name}: {right[k]}/{total[k]}')
    r, t = sum(right.values()), sum(total.values())
    print(f'all: {r}/{t} ({100.0 * r / t:.1f} %)')


if __name__ == '__main__':
    main()
