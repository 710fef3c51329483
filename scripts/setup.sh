#!/usr/bin/env bash
# Installs the Debian packages the build needs, when run as root; otherwise prints the
# one line that installs them.
set -euo pipefail

packages=(cmake g++ make libglu1-mesa-dev libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
          nlohmann-json3-dev libcli11-dev libpolyclipping-dev libnoise-dev libassimp-dev
          libfreetype-dev fonts-dejavu-core clang-14 libclang-rt-14-dev)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
