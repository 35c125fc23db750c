#!/usr/bin/env bash
# Installs every Debian package Velk builds, runs and tests with. Quick when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-pdf-dev qt6-image-formats-plugins
  qt6-webengine-dev libtinyxml-dev zlib1g-dev libtiff-dev libcurl4-openssl-dev
  libcpp-httplib-dev libsane-dev sane-utils tesseract-ocr tesseract-ocr-deu
  libreoffice-writer-nogui libreoffice-calc-nogui xvfb xauth xdg-utils fonts-dejavu-core img2pdf
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
