#!/usr/bin/env bash
# Installs the Debian packages Zentrel's build, tests, benchmarks and demo need.
# Idempotent: prints nothing and installs nothing when everything is present.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxcb1-dev libcanberra-dev libcanberra-pulse sound-theme-freedesktop
  xvfb xauth openbox trayer xdotool x11-utils imagemagick fonts-dejavu-core
  dosbox nasm
  valgrind time
  desktop-file-utils appstream lintian dpkg-dev file
  weston xwayland qt6-wayland
  dbus-daemon libglib2.0-bin at-spi2-core # the bad-input suite reads message boxes over the accessibility bus
  clang libclang-rt-dev # the fuzz targets: clang and its libFuzzer (libclang_rt.fuzzer, in libclang-rt-14-dev)
)

# Installed where the release has them: DOSBox-X is in Debian 13, not in Debian 12. The real launch
# and the IPX tunnel are tested with it too where it is there.
optional=(dosbox-x)

# grep reads all its input (no -q): under pipefail, a writer cut off by an early exit fails the test.
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep 'install ok installed' >/dev/null; }
available() { apt-cache policy "$1" 2>/dev/null | grep 'Candidate: [0-9]' >/dev/null; }

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "bootstrap: installing ${missing[*]}" >&2
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
for p in "${optional[@]}"; do
  if ! installed "$p" && available "$p"; then
    echo "bootstrap: installing $p" >&2
    $SUDO apt-get install -y -qq --no-install-recommends "$p" >/dev/null
  fi
done
