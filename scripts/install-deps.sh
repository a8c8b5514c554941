#!/usr/bin/env bash
# Installs what Gloomhallows needs to build, play and test, from Debian's packages. Quick when all is there.
set -euo pipefail

packages=(
  g++ make cmake pkg-config
  freeglut3-dev libglew-dev libgl-dev libglu1-mesa-dev libx11-dev
  console-setup-linux
  libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils x11-apps
  libgl1-mesa-dri  # Mesa's software GL driver: the real-window tests draw with it under Xvfb
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
