#!/usr/bin/env bash
# Runs the README's test command on a clean clone of this repository inside a fresh Debian root of
# the chosen release, made with mmdebstrap from Debian's own mirror: what a new player's machine
# has, nothing that was installed here by hand. Run as root.
#
#   scripts/test-in-debian-root.sh 13 -j2    # Debian 13 (trixie); the rest goes to ctest
#   scripts/test-in-debian-root.sh bookworm  # Debian 12
#
# The root is made under ${ZENTREL_ROOTS:-/var/tmp} and removed afterwards (ZENTREL_KEEP_ROOT=1
# keeps it). The clone is of the committed HEAD: commit first.
set -euo pipefail

release=${1:?"usage: $0 12|13|bookworm|trixie [ctest arguments]"}
shift
case "$release" in
  12) release=bookworm ;;
  13) release=trixie ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "$0: run as root (mmdebstrap and chroot need it)" >&2; exit 2; }

repo=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v mmdebstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap >/dev/null
fi

root=$(mktemp -d "${ZENTREL_ROOTS:-/var/tmp}/zentrel-$release.XXXXXX")
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  if [ "${ZENTREL_KEEP_ROOT:-0}" != 1 ]; then rm -rf --one-file-system "$root"; else echo "kept $root" >&2; fi
}
trap cleanup EXIT

echo "== $release: making the root in $root" >&2
start=$(date +%s)
mmdebstrap --quiet --variant=apt --include=git,ca-certificates "$release" "$root" http://deb.debian.org/debian
cp /etc/resolv.conf "$root/etc/resolv.conf"
# What a booted Debian has in /tmp (systemd-tmpfiles makes it): X servers put their sockets there.
install -d -m 1777 "$root/tmp/.X11-unix"

git clone --quiet --no-local "$repo" "$root/src/zentrel"
# The root a mount point of its own, as on a real machine: a test may make its mounts private.
mount --bind "$root" "$root"
mounted+=("$root")
for m in proc sys dev dev/pts; do
  mkdir -p "$root/$m"
  case "$m" in
    proc) mount -t proc proc "$root/proc" ;;
    sys) mount -t sysfs sys "$root/sys" ;;
    dev) mount --bind /dev "$root/dev" ;;
    dev/pts) mount -t devpts devpts "$root/dev/pts" ;;
  esac
  mounted+=("$root/$m")
done

echo "== $release: the README's test command" >&2
set +e
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  bash -c 'cd /src/zentrel && time scripts/test.sh "$@"' test "$@"
status=$?
set -e
echo "== $release: exit $status after $(( $(date +%s) - start )) s in all" >&2
exit $status
