#!/bin/sh
# The engine library never brings the toolkit into a program that loads it:
# neither itself nor anything it loads, as the runtime loader resolves it.
# Fails when the file is missing, is not ELF, or the loader cannot list it.
set -u
lib=$1
[ -f "$lib" ] || { echo "no such file: $lib"; exit 1; }
magic=$(head -c 4 "$lib" | od -An -c | tr -d ' ')
[ "$magic" = '177ELF' ] || { echo "not an ELF file: $lib"; exit 1; }
list=$(ldd "$lib") || { echo "the loader cannot list $lib"; exit 1; }
echo "$list" | grep -q 'libc\.so' || { echo "the loader's list lacks libc: $list"; exit 1; }
if echo "$list" | grep -E -i 'wx|gtk|gdk|glib|X11|xcb'; then
  echo "the libraries above are the toolkit's"
  exit 1
fi
exit 0
