#!/usr/bin/env bash
# Starts the board in the folder that holds its message files.
set -euo pipefail
binary=$(realpath "$1")
folder=$2
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "ledboard: no display found (DISPLAY is not set); start it from a desktop session or an X server." >&2
  exit 1
fi
cd "$folder"
exec "$binary"
