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
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
