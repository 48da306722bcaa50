#!/usr/bin/env bash
# Installs the Debian 12 packages Nuvik needs to build, run and test, when any is missing.
# The single list of the project's packages.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webchannel-dev
  libqcustomplot-dev libqcustomplot2.1-qt6 libpugixml-dev libjs-leaflet libgl-dev
  libheif-dev qt6-image-formats-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-noto-cjk xvfb xauth imagemagick
  # reading the yearbook PDFs in the tests (pdftotext, pdffonts)
  poppler-utils
  # remaking the HEIC test photos (scripts/make_heic_fixtures.py)
  libheif-examples libimage-exiftool-perl
  qt6-translations-l10n qt6-l10n-tools qt6-tools-dev libqt6svg6
  desktop-file-utils shared-mime-info dpkg-dev file lintian appstream man-db
)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
