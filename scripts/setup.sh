#!/usr/bin/env bash
# Installs every Debian package Velk builds, runs and tests with. Quick when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-pdf-dev qt6-image-formats-plugins
  qt6-webengine-dev libtinyxml-dev zlib1g-dev libtiff-dev libisal-dev libcurl4-openssl-dev
  libcpp-httplib-dev libsane-dev sane-utils tesseract-ocr tesseract-ocr-deu
  libreoffice-writer-nogui libreoffice-calc-nogui xvfb xauth xdg-utils fonts-dejavu-core img2pdf
  locales qpdf qt6-translations-l10n desktop-file-utils shared-mime-info libglib2.0-bin
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Our users run the program under the German locale; the tests run under it too.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "Generating the locale de_DE.UTF-8"
  "${sudo_cmd[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
