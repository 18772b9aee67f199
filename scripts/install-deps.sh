#!/usr/bin/env bash
# Installs what building and testing need on Debian 12 or Ubuntu; does nothing when all is there.
set -euo pipefail
packages=(cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine wine64
          xvfb xdotool x11-utils imagemagick python3 python3-pil python3-yaml clang-format nsis zip
          unzip xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils clang clang-tidy lld
          stress-ng)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ "${#missing[@]}" -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
