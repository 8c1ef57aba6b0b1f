#!/usr/bin/env bash
# Renders the board filling a 1920 x 1080 screen under Xvfb into PNG pictures: standard,
# split and clock.
# Usage: screenshot.sh <ledboard binary> <output folder>
set -euo pipefail
binary=$(realpath "$1")
out=$(realpath -m "$2")
examples=$(realpath "$(dirname "$0")/../examples")
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "screenshot: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# shoot <name> <settings> <seconds> [faketime] [blank-first]: one picture of the panel after a
# while; with blank-first the first standard message is empty, so the split message comes at once.
shoot() {
  local name=$1 settings=$2 wait=$3 at=${4:-} blankFirst=${5:-}
  rm -rf "$work/board" "$work/config"
  mkdir -p "$work/board" "$work/config/Kestrine"
  cp "$examples"/*.txt "$work/board/"
  if [ -n "$blankFirst" ]; then : > "$work/board/comment1.txt"; fi
  printf '[Data]\nStart=0\n%b' "$settings" > "$work/config/Kestrine/ledboard.conf"
  (
    cd "$work/board"
    if [ -n "$at" ]; then
      XDG_CONFIG_HOME="$work/config" faketime -f "@$at" "$binary" >/dev/null 2>&1
    else
      XDG_CONFIG_HOME="$work/config" "$binary" >/dev/null 2>&1
    fi
  ) &
  local pid=$!
  sleep "$wait"
  import -window root "$out/$name.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "wrote $out/$name.png"
}

shoot standard 'commentspeed=20\n' 3
shoot split 'commentspeed=10\nsplitspeed=40\n' 4 "" blank-first
# The colon shows on the first picture and every second one after it.
shoot clock 'Clock=1\n' 2.5 "2026-12-24 18:30:00"
