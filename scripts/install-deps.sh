#!/usr/bin/env bash
# Installs what building and testing need on Debian 12 or Ubuntu, and generates the locales the
# tests run programs in; does nothing when all is there.
set -euo pipefail
packages=(cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine wine64
          xvfb xdotool x11-utils imagemagick python3 python3-pil python3-yaml clang-format nsis zip
          unzip xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils clang clang-tidy lld
          stress-ng locales fonts-wqy-microhei)
# Wine gives a program the UI language of its LANG only when the system has that locale:
# German and Japanese have texts of their own, Austrian German gets the German ones, Finnish,
# Portugal's Portuguese and Taiwan's Chinese get English.
locales=(de_DE.UTF-8 de_AT.UTF-8 ja_JP.UTF-8 fi_FI.UTF-8 pt_PT.UTF-8 zh_TW.UTF-8)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Each name as LANG takes it (de_DE.UTF-8); `locale -a` lists it as de_DE.utf8.
generate_locales() {
  local missing=() name
  for name in "$@"; do
    locale -a 2>/dev/null | grep -qx "${name%%.*}.utf8" || missing+=("$name")
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "Generating locales: ${missing[*]}"
  # Debian's locale-gen makes what /etc/locale.gen lists and takes no names; Ubuntu's takes them.
  if [ -f /etc/locale.gen ]; then
    for name in "${missing[@]}"; do
      $sudo sed -i "s/^# *\(${name//./\\.} UTF-8\)\$/\1/" /etc/locale.gen
      grep -qx "$name UTF-8" /etc/locale.gen || echo "$name UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    done
  fi
  $sudo locale-gen --keep-existing "${missing[@]}" >/dev/null
}

install_packages "${packages[@]}"
generate_locales "${locales[@]}"
