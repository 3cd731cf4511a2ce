#!/usr/bin/env bash
# Runs a command under a virtual X server of its own, as xvfb-run does, but
# with a display number the server itself chooses (-displayfd), so that any
# number of these run side by side: the tests with windows run in parallel.
#
#   scripts/xvfb-test.sh [-a] [-s "SERVER ARGUMENTS"] COMMAND [ARGUMENT...]
#
# -a is accepted for xvfb-run's sake and changes nothing; the server's
# arguments default to "-screen 0 1280x1024x24". The server listens on its
# Unix socket only. Exits with the command's status, or 1 when the command
# passed but the toolkit complained on standard error: a GLib or GTK
# CRITICAL or WARNING, or a wx assertion, is a fault of ours until shown
# otherwise (the environment's own, dconf without a session bus, aside).
set -euo pipefail

server_args="-screen 0 1280x1024x24"
while [ $# -gt 0 ]; do
  case "$1" in
    -a | --auto-servernum) shift ;;
    -s) server_args=${2:?-s needs the server arguments}; shift 2 ;;
    --server-args=*) server_args=${1#--server-args=}; shift ;;
    --) shift; break ;;
    -*) echo "xvfb-test: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: xvfb-test.sh [-a] [-s \"SERVER ARGUMENTS\"] COMMAND [ARGUMENT...]" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/xvfb-test.XXXXXX")
server=
finish() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# shellcheck disable=SC2086 # the server's arguments are words
Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$work/display" 2>"$work/server.log" &
server=$!
# The server writes its number once it accepts clients.
for _ in $(seq 600); do
  if grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null; then break; fi
  if ! kill -0 "$server" 2>/dev/null; then
    echo "xvfb-test: the virtual X server did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
  fi
  sleep 0.05
done
if ! grep -q '^[0-9][0-9]*$' "$work/display"; then
  echo "xvfb-test: the virtual X server gave no display number in 30 s" >&2
  exit 1
fi
# GCC 12's sanitizer runtime takes a dynamic TLS block that starts 16 bytes
# into a page for an old glibc's layout and reads the two words before it
# as the block's place and size: the leak check at exit then scans that
# range, and its tracer dies ("Tracer caught signal 11"). Libraries these
# programs load at run time have such blocks (the engine's settings
# companion among them), wherever the allocator puts them. Without the
# interception the blocks are still scanned: the leak check counts what
# the dynamic linker allocates as reachable.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0"
# The command's standard error goes into a file, shown when it ends: a
# pipe would keep this script waiting for any child the command left
# behind with the pipe open.
status=0
DISPLAY=":$(cat "$work/display")" "$@" 2>"$work/stderr" || status=$?
cat "$work/stderr" >&2
toolkit='(Gtk|Gdk|GdkPixbuf|GLib|GLib-GObject|GLib-GIO|Gio|Pango|Atk)-(CRITICAL|WARNING)|wx assertion failed'
environment='dconf'
if grep -E "$toolkit" "$work/stderr" | grep -vE "$environment" >"$work/complaints"; then
  echo "xvfb-test: the toolkit complained on standard error:" >&2
  cat "$work/complaints" >&2
  if [ "$status" -eq 0 ]; then status=1; fi
fi
exit "$status"
