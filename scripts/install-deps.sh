#!/usr/bin/env bash
# Installs the Debian packages the board needs to build, run and test.
# Idempotent: packages already present are skipped, so a second run is quick.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  libfreetype-dev libfontconfig-dev libx11-dev libxss-dev libxext-dev libwayland-dev libwayland-bin wayland-protocols qt6-base-private-dev libmosquitto-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev clang-format
  fonts-ipafont-gothic fonts-dejavu-core
  xdg-utils
  xvfb xauth xdotool x11-utils imagemagick faketime
  qt6-wayland sway weston mutter xwayland grim wtype x11-xserver-utils passwd openbox dbus-daemon dbus-bin dbus-x11
  mosquitto mosquitto-clients openssl
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
