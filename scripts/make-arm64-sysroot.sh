#!/usr/bin/env bash
# Makes (once) a sysroot of Debian 12 arm64 for cross-building the board: the arm64 -dev
# packages the program builds against, extracted from Debian's archive by mmdebstrap. Nothing
# of the build machine's own packages changes. Usage: make-arm64-sysroot.sh DIR
set -euo pipefail
dir=$1
[ -f "$dir/.complete" ] && exit 0
rm -rf "$dir"
packages=libc6-dev,libstdc++-12-dev,qt6-base-dev,qt6-base-private-dev,libfreetype-dev
packages+=,libfontconfig-dev,libx11-dev,libxss-dev,libxext-dev,libwayland-dev,wayland-protocols
packages+=,libmosquitto-dev,libgl-dev,libegl-dev,libxkbcommon-dev,libvulkan-dev
echo "Making an arm64 sysroot in $dir"
mmdebstrap --quiet --variant=extract --arch=arm64 --include="$packages" bookworm "$dir" \
  http://deb.debian.org/debian
touch "$dir/.complete"
