#!/usr/bin/env python3
"""The most frequent Slovene word forms of two or more syllables in the
Slovene GIMP help (Debian's gimp-help-sl), for the frequency half of the
stress gold (data/stress-gold/README.md).

Only blocks of text (paragraphs, list items, cells, titles) that read as
Slovene count: more of the common Slovene function words than of the common
English ones, and at least 8 % of the block. A form counts when the
analyser's word list (build/lexicon/words.tsv) holds it.

  scripts/frequency-words.py [COUNT] > list.tsv   (rank, form, count, tag letter)
"""
import collections
import html
import os
import re
import sys

HELP = '/usr/share/gimp/2.0/help/sl'
SLOVENE = set('je in v na se da za ki so z s ali to pa iz pri kot če lahko ne bo tudi'.split())
ENGLISH = set('the of and to is in you for with this that are'.split())
BLOCK = re.compile(r'(?i)</?(?:p|li|td|th|div|h\d|dt|dd|title|pre)\b[^>]*>')
WORD = re.compile(r'[A-Za-zČŠŽčšžĆćĐđ]+')


def nuclei(word):
    n = len(re.findall(r'[aeiou]', word))
    return n if n else word.count('r')


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 300
    counts = collections.Counter()
    for folder, _, files in sorted(os.walk(HELP)):
        for name in sorted(files):
            if not name.endswith('.html'):
                continue
            with open(os.path.join(folder, name), encoding='utf-8', errors='ignore') as f:
                text = re.sub(r'(?s)<(script|style).*?</\1>', ' ', f.read())
            for block in BLOCK.split(text):
                words = [w.lower() for w in WORD.findall(html.unescape(re.sub(r'<[^>]+>', ' ', block)))]
                if len(words) < 4:
                    continue
                slovene = sum(w in SLOVENE for w in words)
                if slovene <= sum(w in ENGLISH for w in words) or slovene < 0.08 * len(words):
                    continue
                counts.update(words)
    tags = {}
    with open('build/lexicon/words.tsv', encoding='utf-8') as f:
        for line in f:
            parts = line.split('\t')
            if line.startswith('#') or len(parts) < 3:
                continue
            tags.setdefault(parts[0].lower(), parts[2][0])
    ranked = [(w, c) for w, c in counts.most_common() if w in tags and nuclei(w) >= 2]
    for rank, (word, n) in enumerate(ranked[:count], 1):
        print(f'{rank}\t{word}\t{n}\t{tags[word]}')


if __name__ == '__main__':
    main()
