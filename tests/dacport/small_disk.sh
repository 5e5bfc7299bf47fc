#!/bin/sh
# small_disk.sh mount|unmount RUNS: the small disks of the full-disk tests,
# one 64 KiB tmpfs per locale's code page at RUNS/small-disk-932 and
# RUNS/small-disk-1252, each marked by an empty file "mounted". Without the
# right to mount (not root) the folders stay plain and unmarked, and the
# tests skip. Unmounting leaves nothing mounted.
set -eu
action=$1
runs=$2
for codepage in 932 1252; do
  disk=$runs/small-disk-$codepage
  if mountpoint -q "$disk" 2>/dev/null; then
    umount "$disk"
  fi
  if [ "$action" = mount ]; then
    mkdir -p "$disk"
    rm -f "$disk/mounted"
    if mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
      : >"$disk/mounted"
    else
      echo "cannot mount a tmpfs at $disk: the full-disk tests skip"
    fi
  fi
done
