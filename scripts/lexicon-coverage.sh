#!/usr/bin/env bash
# Measures how many word tokens of ordinary Slovene text the compiled
# lexicon knows: the Slovene translations of the installed programs'
# message catalogues (/usr/share/locale/sl/LC_MESSAGES/*.mo, read with
# gettext's msgunfmt) and, when gimp-help-sl is installed, the Slovene
# sentences of the GIMP help. See docs/lexicon-source.md.
#
#   scripts/lexicon-coverage.sh [LEXICON_DIR]     (default build/lexicon/data)
set -euo pipefail
cd "$(dirname "$0")/.."
lexicon=${1:-build/lexicon/data}
build=build/release
cmake --build "$build" --target lexcoverage >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# msgstr texts only; the catalogue header's fields are left out.
for f in /usr/share/locale/sl/LC_MESSAGES/*.mo; do
  msgunfmt "$f" 2>/dev/null |
    awk '/^msgstr/{on=1} /^msgid|^msgctxt|^$/{on=0} on' |
    sed -e 's/^msgstr\(\[[0-9]\]\)\? //' -e 's/^"//' -e 's/"$//' -e 's/\\n/\n/g' -e 's/\\t/ /g' |
    grep -a -v -E '^(Project-Id-Version|Report-Msgid|POT-Creation|PO-Revision|Last-Translator|Language-Team|Language|MIME-Version|Content-Type|Content-Transfer|Plural-Forms|X-[A-Za-z-]+):' ||
    true
done >"$work/messages.txt"
echo "program messages ($(ls /usr/share/locale/sl/LC_MESSAGES/*.mo | wc -l) catalogues):"
"$build/tools/lexicon/lexcoverage" --lexicon "$lexicon" --unknown build/lexicon/unknown-messages.txt \
  "$work/messages.txt"
if [ -d /usr/share/gimp/2.0/help/sl ]; then
  echo "Slovene sentences of the GIMP help:"
  "$build/tools/lexicon/lexcoverage" --lexicon "$lexicon" --slovene \
    --unknown build/lexicon/unknown-gimp-help.txt /usr/share/gimp/2.0/help/sl/*.html
fi
echo "(tokens not found, most frequent first: build/lexicon/unknown-*.txt)"
