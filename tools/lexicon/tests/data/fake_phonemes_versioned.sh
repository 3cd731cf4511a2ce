#!/bin/sh
# The phoneme program's stand-in with a version ("--version" prints the
# one in FAKE_PHONEMES_VERSION, default 1); otherwise as fake_phonemes.sh.
if [ "$1" = "--version" ]; then
  echo "fake phonemes ${FAKE_PHONEMES_VERSION:-1}"
  exit 0
fi
exec "$(dirname "$0")/fake_phonemes.sh" "$@"
