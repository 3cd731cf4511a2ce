#!/bin/sh
# Stands in for the phoneme program in the tests: reads the words from
# standard input, one paragraph each, and answers each paragraph's word as
# "'word" followed by a blank line; "split" in two lines, "none" not at all.
while IFS= read -r word; do
  case "$word" in
    "") ;;
    split) printf 's p\nl i t\n\n' ;;
    none) ;;
    *) printf "'%s\n\n" "$word" ;;
  esac
done
