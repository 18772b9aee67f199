#!/usr/bin/env bash
# Installs what building and testing need on Debian 12 or Ubuntu; does nothing when all is there.
set -euo pipefail
packages=(cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine wine64
          xvfb xdotool x11-utils imagemagick python3 python3-pil python3-yaml clang-format nsis zip
          unzip xserver-xorg-core xserver-xorg-video-dummy clang clang-tidy lld
          stress-ng locales fonts-wqy-microhei)
# The locales whose LANG the language tests run under: Wine takes the user's UI language from it.
locales=(de_DE de_AT ja_JP fi_FI pt_PT)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
absent=()
for l in "${locales[@]}"; do
  locale -a 2>/dev/null | grep -qx "$l.utf8" || absent+=("$l")
done
[ "${#absent[@]}" -eq 0 ] && exit 0
echo "Generating locales: ${absent[*]}"
for l in "${absent[@]}"; do
  grep -qx "$l.UTF-8 UTF-8" /etc/locale.gen || echo "$l.UTF-8 UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
done
$sudo locale-gen >/dev/null
