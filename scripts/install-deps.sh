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

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
