#!/usr/bin/env bash
# Installs the arm64 package in a chroot of Debian 12 arm64 (made by mmdebstrap, its programs
# run by qemu-user through binfmt_misc) and starts it there on an X server of this machine:
# the panel must show a message in its default colours, and SIGTERM must end it with 0.
# Needs root (chroot, binfmt_misc). Usage: try-arm64-package.sh DEB DIR
set -euo pipefail
deb=$(realpath "$1")
dir=$2
[ "$(id -u)" -eq 0 ] || { echo "test-arm64: needs root (a chroot and binfmt_misc)" >&2; exit 1; }

# arm64 programs run through qemu (F: the emulator is opened now, so it works in the chroot).
if [ ! -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ]; then
  [ -e /proc/sys/fs/binfmt_misc/register ] || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  cat /usr/lib/binfmt.d/qemu-aarch64.conf > /proc/sys/fs/binfmt_misc/register
fi

echo "test-arm64: a Debian 12 arm64 chroot with $(basename "$deb") in $dir"
umount "$dir/proc" 2>/dev/null || true
rm -rf "$dir"
mmdebstrap --quiet --arch=arm64 --variant=apt --include="$deb" \
  --hook-dir=/usr/share/mmdebstrap/hooks/file-mirror-automount bookworm "$dir" \
  http://deb.debian.org/debian

xvfb_log=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$xvfb_log.fd" 2>"$xvfb_log" &
xvfb=$!
board=""
cleanup() {
  [ -n "$board" ] && kill "$board" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  umount "$dir/proc" 2>/dev/null || true
  rm -f "$xvfb_log" "$xvfb_log.fd"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$xvfb_log.fd" ] && break; sleep 0.1; done
display=":$(cat "$xvfb_log.fd")"

# The X server is reached through its abstract socket (the chroot shares the network
# namespace), so nothing of this machine is bound into the chroot; /proc is its own mount.
mkdir -p "$dir/root/board"
mount -t proc proc "$dir/proc"
for kind in comment headline comment_split; do
  for n in 1 2 3 4 5 6 7 8 9 10; do : > "$dir/root/board/$kind$n.txt"; done
done
printf 'IIIIIIII' > "$dir/root/board/comment1.txt"
chroot "$dir" env HOME=/root DISPLAY="$display" QT_QPA_PLATFORM=xcb \
  ledboard --unattended /root/board > "$dir/root/board.log" 2>&1 &
board=$!

# Under emulation the start takes a while: the panel must show lit blue dots on white ones.
shot="$dir/root/shot.png"
for _ in $(seq 120); do
  sleep 1
  kill -0 "$board" 2>/dev/null || { cat "$dir/root/board.log"; echo "test-arm64: the board ended" >&2; exit 1; }
  import -display "$display" -window root "$shot" 2>/dev/null || continue
  colours=$(convert "$shot" -format %c histogram:info:- 2>/dev/null)
  blue=$(echo "$colours" | awk '/#0000FF/ {print $1+0}')
  white=$(echo "$colours" | awk '/#FFFFFF/ {print $1+0}')
  if [ "${blue:-0}" -gt 2000 ] && [ "${white:-0}" -gt 20000 ]; then
    echo "test-arm64: the panel shows its message ($blue blue and $white white pixels, $shot)"
    kill -TERM "$board"
    code=0; wait "$board" || code=$?
    board=""
    [ "$code" -eq 0 ] || { cat "$dir/root/board.log"; echo "test-arm64: SIGTERM ended the board with $code" >&2; exit 1; }
    echo "test-arm64: SIGTERM ended the board with 0"
    exit 0
  fi
done
cat "$dir/root/board.log"
echo "test-arm64: no message on the panel within two minutes ($shot)" >&2
exit 1
