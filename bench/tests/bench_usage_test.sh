#!/bin/sh
# The plain benchmark programs' command lines, without measuring anything:
# --help prints the use on the standard output and exits 0 at once; an
# unknown option is a usage error on the standard error. With --text and
# --library, the programs that take such a file: a text or an engine
# library that is no regular file is refused at once, named with the
# reason, before anything is set up.
#   bench_usage_test.sh [--text PROGRAM] [--library PROGRAM] PROGRAM...
set -u
text_program=
library_program=
while [ $# -ge 2 ]; do
  case $1 in
    --text) text_program=$2 ;;
    --library) library_program=$2 ;;
    *) break ;;
  esac
  shift 2
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}
for program in "$@"; do
  name=$(basename "$program")
  timeout 120 "$program" --help >"$scratch/out" 2>"$scratch/err"
  status=$?
  [ $status -eq 0 ] || fail "$name --help: exit $status"
  grep -q "^usage: $name" "$scratch/out" || fail "$name --help printed no use: $(cat "$scratch/out" "$scratch/err")"
  timeout 120 "$program" --no-such-option >"$scratch/out" 2>"$scratch/err"
  status=$?
  [ $status -ne 0 ] && [ $status -ne 124 ] || fail "$name --no-such-option: exit $status"
  grep -q "^usage: $name" "$scratch/err" || fail "$name --no-such-option printed no use on the standard error"
done
mkfifo "$scratch/fifo"
mkdir "$scratch/folder"
for case in "$scratch/fifo:is not a regular file" "$scratch/folder:is a folder" "$scratch/none:does not exist"; do
  file=${case%%:*}
  told=${case#*:}
  if [ -n "$text_program" ]; then
    timeout 120 "$text_program" --library "$scratch/none.so" --lexicon "$scratch" --voices "$scratch" \
      --text "$file" --sentence "Dober dan." >/dev/null 2>"$scratch/err"
    status=$?
    [ $status -eq 1 ] || fail "$(basename "$text_program") --text $file: exit $status"
    grep -qF "$file $told" "$scratch/err" || fail "$(basename "$text_program") --text $file: $(cat "$scratch/err")"
  fi
  if [ -n "$library_program" ]; then
    timeout 120 "$library_program" --library "$file" --lexicon "$scratch" --voices "$scratch" \
      >/dev/null 2>"$scratch/err"
    status=$?
    [ $status -eq 1 ] || fail "$(basename "$library_program") --library $file: exit $status"
    grep -qF "$file $told" "$scratch/err" || fail "$(basename "$library_program") --library $file: $(cat "$scratch/err")"
  fi
done
[ $failed -eq 0 ] && echo "all passed"
exit $failed
