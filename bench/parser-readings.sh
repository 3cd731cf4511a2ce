#!/usr/bin/env bash
# Texts for the parser's speed figures (docs/parser.md, "Speed of the
# analysis") and a check that two builds read them alike: a speed change
# must leave every reading as it was.
#
#   bench/parser-readings.sh texts DIR
#       writes into DIR: gold60.txt (the 66 sentences of data/analysis-gold
#       60 times, 44,940 words), long1.txt (one clause of 113 words with
#       55 prepositional phrases), long4.txt (four clauses of 34 phrases
#       joined by "in"), joins.txt (the gold sentences joined two to six
#       at a time by commas and conjunctions, for the searches over
#       joined clauses), and, when gimp-help-sl is installed, help.txt
#       (the Slovene paragraphs of the GIMP help).
#   bench/parser-readings.sh compare LANGDEMO_A LANGDEMO_B [LEXICON_DIR] [DIR]
#       runs `langdemo analyse` of both builds over every text of DIR
#       (made first when missing; default build/bench/parser) in modes 3
#       and 0 and says whether each output is byte-identical.
#   bench/parser-readings.sh time LANGDEMO_A LANGDEMO_B [ROUNDS] [LEXICON_DIR] [DIR]
#       CPU time (user + system) of both builds over gold60 in modes 3 and
#       0, long1 and long4 in mode 0 and an empty text, run in turn round by
#       round (11 rounds by default): the median of each and the median of
#       the ratios B/A of the rounds, and mode 0 / mode 3 of each build.
#       On a shared machine the single figures vary by a fifth or more;
#       the ratios of the rounds much less.
set -euo pipefail
cd "$(dirname "$0")/.."

texts() {
  local dir=$1
  mkdir -p "$dir"
  python3 - "$dir" <<'PY'
import sys, os
d = sys.argv[1]
s = []
for f in ("data/analysis-gold/held-out.tsv", "data/analysis-gold/train.tsv"):
    with open(f, encoding="utf-8") as t:
        s += [l[2:].rstrip("\n") for l in t if l.startswith("= ")]
with open(os.path.join(d, "gold60.txt"), "w", encoding="utf-8") as t:
    t.write(("\n".join(s) + "\n") * 60)
places = ("v hiši na mizi ob oknu pod drevesom za hišo pred vrati z avtom brez vode po cesti pri reki "
          "v mestu na hribu ob reki pod mostom za gozdom pred šolo s prijatelji").split()
def run(n):
    return " ".join((places * 4)[:n])
with open(os.path.join(d, "long1.txt"), "w", encoding="utf-8") as t:
    t.write("Janez je spal " + run(110) + ".\n")
subjects = ["Janez je spal", "Marko je bral", "Ana je pela", "Meta je plesala"]
with open(os.path.join(d, "long4.txt"), "w", encoding="utf-8") as t:
    t.write(" in ".join(v + " " + run(68) for v in subjects) + ".\n")
# A fixed pseudo-random walk, so that every run makes the same text.
x = 12345
def rnd(n):
    global x
    x = (x * 1103515245 + 12345) % 2**31
    return (x >> 8) % n
links = [", ", " in ", ", ki ", ", da ", ", ker ", " ali ", ", če "]
with open(os.path.join(d, "joins.txt"), "w", encoding="utf-8") as t:
    for _ in range(400):
        parts = [s[rnd(len(s))].rstrip(".?!") for _ in range(2 + rnd(5))]
        out = parts[0]
        for p in parts[1:]:
            out += links[rnd(len(links))] + p[0].lower() + p[1:]
        t.write(out + ".\n")
PY
  local help=/usr/share/gimp/2.0/help/sl
  if [ -d "$help" ]; then
    # Paragraphs with more Slovene than English function words.
    for f in "$help"/*.html; do
      perl -CSD -0777 -ne 's/<head.*?<\/head>//gs; s/<(\/p|\/h\d|br|\/li|\/dt|\/dd|\/tr|\/div)[^>]*>/\n/g;
        s/<[^>]+>//g; s/&nbsp;/ /g; s/&amp;/&/g; s/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&#(\d+);/chr($1)/ge; print' "$f"
    done | sed 's/[[:space:]]\+/ /g; s/^ //; s/ $//' | awk 'length($0) > 40' |
      perl -CSD -ne '$s=()=/\b(je|in|se|na|za|ki|da|v|z|s|so|lahko|ali|pri|ko|če|po|iz|ter|tudi|kot)\b/g;
        $e=()=/\b(the|and|of|to|is|in|for|with|you|this|that|are|a)\b/g; print if $s>=2 && $s>2*$e' |
      awk '!seen[$0]++' > "$dir/help.txt"
  fi
}

compare() {
  local a=$1 b=$2 lex=${3:-build/lexicon/data} dir=${4:-build/bench/parser}
  [ -f "$dir/gold60.txt" ] || texts "$dir"
  local work status=0
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  for f in "$dir"/*.txt; do
    for mode in 3 0; do
      "$a" analyse --mode "$mode" -l "$lex" -f "$f" > "$work/a" &
      "$b" analyse --mode "$mode" -l "$lex" -f "$f" > "$work/b"
      wait $!
      if cmp -s "$work/a" "$work/b"; then
        echo "same       mode $mode $(basename "$f") ($(wc -c < "$work/a") bytes)"
      else
        echo "DIFFERENT  mode $mode $(basename "$f")"
        diff "$work/a" "$work/b" | head -20
        status=1
      fi
    done
  done
  return $status
}

timepairs() {
  local a=$1 b=$2 rounds=${3:-11} lex=${4:-build/lexicon/data} dir=${5:-build/bench/parser}
  [ -f "$dir/gold60.txt" ] || texts "$dir"
  local empty
  empty=$(mktemp)
  trap 'rm -f "$empty"' RETURN
  python3 - "$a" "$b" "$rounds" "$lex" "$dir" "$empty" <<'PY'
import os, statistics, subprocess, sys
a, b, rounds, lex, d, empty = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5], sys.argv[6]
cases = [("gold60", "3"), ("gold60", "0"), ("long1", "0"), ("long4", "0"), ("empty", "0")]
def cpu(prog, text, mode):
    path = empty if text == "empty" else os.path.join(d, text + ".txt")
    p = subprocess.Popen([prog, "analyse", "--mode", mode, "-l", lex, "-f", path],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, ru = os.wait4(p.pid, 0)
    return (ru.ru_utime + ru.ru_stime) * 1000
t = {}
load = []
for r in range(rounds):
    load.append(os.getloadavg()[0])
    for c in cases:
        for prog in ((a, b) if r % 2 == 0 else (b, a)):
            t.setdefault((prog, c), []).append(cpu(prog, *c))
print("load %.0f to %.0f, %d rounds" % (min(load), max(load), rounds))
med = lambda v: statistics.median(v)
for c in cases:
    va, vb = t[(a, c)], t[(b, c)]
    print("%-7s mode %s  A %6.0f ms  B %6.0f ms  B/A %.3f" % (c[0], c[1], med(va), med(vb),
          med([y / x for x, y in zip(va, vb)])))
for name, prog in (("A", a), ("B", b)):
    m3, m0 = t[(prog, ("gold60", "3"))], t[(prog, ("gold60", "0"))]
    print("%s mode 0 / mode 3 on gold60: %.2f" % (name, med([y / x for x, y in zip(m3, m0)])))
PY
}

case ${1:-} in
  texts) texts "${2:?directory}" ;;
  compare) shift; compare "$@" ;;
  time) shift; timepairs "$@" ;;
  *) sed -n '2,24p' "$0" >&2; exit 2 ;;
esac
