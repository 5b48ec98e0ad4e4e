#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, where they are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-dev clang-format-14
  googletest libgtest-dev libbenchmark-dev
  libsdl2-dev xvfb xauth zlib1g-dev
  libfreetype-dev libfontconfig-dev fontconfig fonts-liberation2
  libx11-dev libxtst-dev libxfixes-dev
  # the saver over two monitors: Xorg on its dummy driver, laid out with xrandr
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  # the window managers of users' desktops, each in a D-Bus session (marco reads MATE's schemas)
  openbox xfwm4 marco mate-settings-daemon-common dbus-daemon
  python3
  gzip file lintian desktop-file-utils groff-base xscreensaver x11-apps procps
  # the colour-reduction benchmark runs beside these two median cuts
  libleptonica-dev python3-pil
)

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
