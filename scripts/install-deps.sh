#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, if any are missing.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libegl-dev libgles-dev
  libegl-mesa0 libglx-mesa0 libgl1-mesa-dri xvfb xauth libstb-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev
  libglm-dev libfreetype-dev fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev glslang-tools ccache
  clang-16 libc++-16-dev libc++abi-16-dev libclang-rt-16-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
