#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  # A compiler cache that every checkout on the machine shares, and a
  # faster linker (the build uses them when they are there).
  ccache lld
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  unrtf
  libjpeg-dev libpng-dev zlib1g-dev
  nettle-dev
  libasound2-dev libsoxr-dev sox
  festvox-czech-ph festvox-czech-machac
  gettext
  espeak-ng
  praat  # the pitch tracker of bench/intonation.py
  gimp-help-sl  # the long text of bench/tonjak-speak.sh
  # Windows: the toolkit, OpenGL for the head (Mesa's software renderer
  # draws it on the virtual X server), a virtual X server and the
  # input and screenshot tools for the screen tests, the faces the font
  # table maps to, the icons of the tool bars.
  libwxgtk3.2-dev libglib2.0-dev libx11-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri xvfb xauth xdotool x11-apps
  # The toolkit's message catalogues: its own dialogs and stock buttons
  # speak the interface's language (Slovene: wxstd-3.2.mo).
  wx3.2-i18n
  fonts-dejavu-core fonts-liberation2 fonts-comic-neue tango-icon-theme
  # The reader's frame: the clipboard owner's notice and the stay-on-top
  # state (GTK), a second program that copies in its tests; the settings
  # test measures the toolkit's save dialog through GTK.
  libgtk-3-dev xclip
  # A window manager for the reader's keyboard tests, which run with and
  # without one.
  openbox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
