#!/usr/bin/env bash
# Installs the Debian packages the build, the asset generator and the tests need.
# Safe to run repeatedly: it only calls apt-get when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libgl1-mesa-dri
  libbox2d-dev libjsoncpp-dev libcurl4-openssl-dev
  libpng-dev libjpeg62-turbo-dev zlib1g-dev libfreetype-dev fonts-dejavu-core
  libsqlite3-dev
  libexpat1-dev
  libcairo2-dev libvorbis-dev espeak-ng sox
  fonts-comic-neue
  openjdk-17-jdk-headless
  libboost-dev libboost-system-dev libpqxx-dev libsodium-dev postgresql
  xvfb openbox xdotool libx11-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
# The server's tests start a throw-away PostgreSQL cluster of their own; the one the package
# may have started is not wanted.
if [[ " ${missing[*]} " == *" postgresql "* ]] && command -v pg_lsclusters >/dev/null 2>&1; then
  pg_lsclusters --no-header 2>/dev/null | awk '$4 == "online" {print $1, $2}' | while read -r version name; do
    $sudo pg_ctlcluster "$version" "$name" stop || true
  done
fi
