#!/usr/bin/env bash
# Checks a built package: every folder it makes is 0755 (as dpkg expects of a system folder,
# whatever the builder's umask), and names it with its size.
set -euo pipefail
deb=$1
wrong=$(dpkg-deb --contents "$deb" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" {print $1, $6}')
if [ -n "$wrong" ]; then
  echo "package: folders of $deb that are not 0755:" >&2
  echo "$wrong" >&2
  exit 1
fi
echo "$deb ($(du -k "$deb" | cut -f1) KB)"
