#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, where they are missing.
#
#   scripts/install-deps.sh           # everything: the builds, the tests, the benchmarks
#   scripts/install-deps.sh --saver   # only what building and running the saver needs
set -euo pipefail

# Building quarle and dibtool; SDL's own libasound and libwayland-client are linked as well.
saver_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libasound2-dev libwayland-dev zlib1g-dev
  # the Wayland host: xdg-shell's description and the scanner that makes its code, the keyboard
  wayland-protocols libwayland-bin libxkbcommon-dev
  libfreetype-dev libfontconfig-dev fontconfig fonts-liberation2
  # the bitmap Helvetica that draws the dialogs and captions at their sizes
  xfonts-100dpi xfonts-75dpi
  libx11-dev gzip
)
test_packages=(
  clang libclang-rt-dev clang-format-14
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth libxtst-dev libxfixes-dev
  # the saver over two monitors: Xorg on its dummy driver, laid out with xrandr
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  # the window managers of users' desktops, each in a D-Bus session (marco reads MATE's schemas)
  openbox xfwm4 marco mate-settings-daemon-common dbus-daemon
  # the saver on Wayland: a headless sway, its screen read back with grim, its clipboard
  # through wl-clipboard; weston, whose headless backend offers no seat
  sway grim wl-clipboard weston
  python3
  gzip file lintian desktop-file-utils groff-base xscreensaver x11-apps procps
  # the Debian source package (debian/, scripts/make-deb.sh)
  debhelper
  # the colour-reduction benchmark runs beside these two median cuts and libimagequant's program
  libleptonica-dev python3-pil pngquant
)

packages=("${saver_packages[@]}")
case "${1:-}" in
  --saver) ;;
  "") packages+=("${test_packages[@]}") ;;
  *) echo "usage: $0 [--saver]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
