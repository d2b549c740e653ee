#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running the program need,
# when any of them is missing. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache lld
  libwxgtk3.2-dev libgl-dev libglu1-mesa-dev libosmesa6-dev libegl-dev
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  libfreetype-dev libfontconfig-dev fonts-liberation
  libtiff-dev libgeotiff-dev libshp-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick openbox
  gdal-bin geotiff-bin ffmpeg
  # The install test checks the desktop entry and the file kinds with the desktop's own tools.
  desktop-file-utils shared-mime-info
  # The fuzz build (scripts/fuzz.sh, CI): clang and its runtime libraries (libFuzzer and the
  # sanitizers), the versionless names following the distribution's clang.
  clang libclang-rt-dev
  # The benchmark of the real program (bench/real_program.sh): its input (xdotool, XTest) and
  # the screen's reports of change (Damage).
  xdotool libxtst-dev libxdamage-dev
  # The tests that run under a user's locale with a decimal comma make it from its sources.
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  # Another package manager (an unattended upgrade, a second set-up) may hold the package
  # lock: wait for it, up to ORVA_APT_LOCK_WAIT seconds (default 600), instead of failing.
  wait_limit=${ORVA_APT_LOCK_WAIT:-600}
  apt_get() {
    local deadline=$((SECONDS + wait_limit)) errors status
    errors=$(mktemp)
    while :; do
      status=0
      DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=30 "$@" 2> >(tee "$errors" >&2) \
        || status=$?
      wait
      if [ "$status" = 0 ] || ! grep -qE 'Could not get lock|Unable to acquire|is locked by another process' "$errors" \
         || [ "$SECONDS" -ge "$deadline" ]; then
        rm -f "$errors"
        return "$status"
      fi
      echo "The package manager is busy; trying again in 5 s (until $wait_limit s have passed)." >&2
      sleep 5
    done
  }
  apt_get update -q
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi
