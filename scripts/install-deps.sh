#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, skipping those already present. With --play it
# also installs what only a person playing needs (xdg-open, which opens the agreement page).
set -euo pipefail

packages=(
  build-essential cmake ninja-build clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libbullet-dev libbox2d-dev libsqlite3-dev
  libicu-dev libssl-dev libcurl4-openssl-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  openjdk-17-jdk-headless
  libgles-dev libegl-dev libegl1 libegl-mesa0 libgl1-mesa-dri
  xvfb
)
if [ "${1:-}" = "--play" ]; then
  packages+=(xdg-utils)
fi

exec "$(dirname "$0")/apt-install.sh" "${packages[@]}"
