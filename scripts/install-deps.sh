#!/usr/bin/env bash
# Installs the Debian packages the board needs: `run` (the default) what it takes to build,
# package and run it; `test` those and the test tools (compilers for the sanitizers and fuzzing,
# GoogleTest and Google Benchmark, the display servers and compositors, the bus, a broker);
# `arm64` what cross-building the arm64 package and trying it under emulation take besides.
# Idempotent: packages already present are skipped, so a second run is quick.
set -euo pipefail

set_name=${1:-run}
run_packages=(
  build-essential cmake ninja-build pkg-config file dpkg-dev
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-translations-l10n qt6-wayland libgl-dev
  libfreetype-dev libfontconfig-dev libx11-dev libxss-dev libxext-dev
  libwayland-dev libwayland-bin wayland-protocols libmosquitto-dev
  fonts-ipafont-gothic fonts-dejavu-core xdg-utils
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev clang-format
  xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick faketime
  sway weston mutter xwayland grim wtype passwd openbox dbus-daemon dbus-bin dbus-x11
  mosquitto mosquitto-clients openssl
  # The font dialog's tests open DejaVu Sans in its bold oblique face, which only the extra
  # variants carry.
  fonts-dejavu-extra
)
# Cross-building for arm64 and trying the package under emulation.
arm64_packages=(mmdebstrap arch-test crossbuild-essential-arm64 qemu-user-static xvfb imagemagick)
case "$set_name" in
  run) packages=("${run_packages[@]}") ;;
  arm64) packages=("${run_packages[@]}" "${arm64_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test|arm64]" >&2; exit 2 ;;
esac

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
