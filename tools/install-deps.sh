#!/usr/bin/env bash
# Installs the Debian packages Pictanza needs, and only those that are missing. Quiet and quick when
# everything is already there.
#
#   tools/install-deps.sh                     what building and running the two programs needs (Qt's
#                                             Wayland plugin among it)
#   tools/install-deps.sh --tests             also the tools the tests drive: a private X server and
#                                             window manager, xdotool and xclip, the desktop's and
#                                             Debian's checkers of the installed files and package,
#                                             a headless Wayland compositor (weston), a D-Bus session
#                                             bus, the accessibility bus and its Python client
#   tools/install-deps.sh --with-sanitizers   also clang and its sanitizer runtimes (the fuzz targets)
#
# Configuring with CMake needs only the first set: no test tool is looked for at configure time.
set -euo pipefail

build_and_run=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n  # lupdate, lrelease, Qt6LinguistTools; Qt's catalogues
  libjpeg62-turbo-dev libpng-dev zlib1g-dev libtiff-dev libopenjp2-7-dev libgif-dev libstb-dev
  liblcms2-dev libexif-dev libheif-dev libde265-dev libdav1d-dev libwebp-dev libjxl-dev libavif-dev libdeflate-dev
  fonts-dejavu-core qt6-wayland
)
tests=(
  xvfb xauth xdotool openbox x11-utils xclip
  desktop-file-utils appstream groff-base dpkg-dev
  qpdf poppler-utils
  python3-pil
  weston dbus-daemon dbus-bin at-spi2-core python3-pyatspi
)
sanitizers=(clang libclang-rt-14-dev)

packages=("${build_and_run[@]}")
for option in "$@"; do
  case "$option" in
    --tests) packages+=("${tests[@]}") ;;
    --with-sanitizers) packages+=("${sanitizers[@]}") ;;
    *) echo "usage: tools/install-deps.sh [--tests] [--with-sanitizers]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
