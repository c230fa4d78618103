#!/usr/bin/env bash
# Tries the project as a new user would: builds a throw-away Debian 12 root with debootstrap,
# clones this repository (its committed HEAD) into it, and runs the README's commands there.
# Run by hand as root; it takes a long while. Prints a summary and leaves the root and log behind:
#   bash tools/check-fresh-debian.sh [root-folder]        (default /var/tmp/morvane-fresh)
set -uo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
root="${1:-/var/tmp/morvane-fresh}"
log="$root.log"
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
checkout=/root/morvane-studios-cloud

command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap >/dev/null || exit 1

unmount_root() {
  local target
  for target in tmp/.X11-unix sys dev proc; do
    mountpoint -q "$root/$target" && umount -R --lazy "$root/$target"
  done
  return 0
}
unmount_root
if grep -q " $root/" /proc/mounts; then echo "still mounted under $root; not removing it" >&2; exit 1; fi
rm -rf "$root"
exec > >(tee "$log") 2>&1
echo "== $(date -u +%FT%TZ) debootstrap bookworm into $root"
debootstrap --include=ca-certificates,git bookworm "$root" "$mirror" >/dev/null || exit 1
trap unmount_root EXIT

# As a freshly installed machine: main, updates and security.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Registries are reached through this network's own certificate authorities.
cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/" 2>/dev/null
chroot "$root" update-ca-certificates >/dev/null

mount -t proc proc "$root/proc"
for target in dev sys; do
  mount --rbind "/$target" "$root/$target" && mount --make-rslave "$root/$target"
done
# Virtual displays share one socket namespace with this machine; let both sides see the sockets.
mkdir -p "$root/tmp/.X11-unix" /tmp/.X11-unix
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

git clone -q --no-local --branch "$(git -C "$repo" rev-parse --abbrev-ref HEAD)" "$repo" "$root$checkout"
echo "== cloned $(git -C "$root$checkout" log -1 --format='%h %s')"

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${NODE_EXTRA_CA_CERTS:+NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt} \
    bash -c "cd $checkout && $1"
}

results=()
for command in "bash tools/run-app.sh" "bash tools/run-tests.sh" "bash tools/package-deb.sh"; do
  echo "== $(date -u +%FT%TZ) $command"
  in_root "$command"
  status=$?
  results+=("$command: exit $status")
done
cp "$root$checkout/build/screenshot.png" "$root.screenshot.png" 2>/dev/null

echo "== $(date -u +%FT%TZ) summary"
in_root "node --version; npm --version"
printf '%s\n' "${results[@]}"
echo "screenshot: $root.screenshot.png; log: $log"
