#!/usr/bin/env bash
# Installs, with apt, only the Debian packages this project needs that are missing.
# Safe to run again; never asks questions.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ make pkg-config ccache git mold
  # the batch programs link with lld: mold aborts on them
  lld
  # Qt 6
  qt6-base-dev libgl-dev
  # the getting-started document on the help and support page
  qt6-pdf-dev
  # charts (QCustomPlot, Qt 6 build), grid export to XLSX, screenshots under Xvfb,
  # and the X server's own pointer driven in the window tests that run there
  libqcustomplot-dev libxlsxwriter-dev xvfb xauth xdotool
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # compression
  zlib1g-dev libzip-dev
  # client database: client library and headers, embedded engine, isql (the schema check uses it),
  # and the server the database tests run against once more
  firebird-dev firebird3.0-server-core firebird3.0-utils firebird3.0-server
  # ciphers (stored secrets)
  libssl-dev
  # reports: spreadsheets out, and reading PDFs back in the report tests
  libxlsxwriter-dev poppler-utils unzip
  # imports: workbooks in the binary format before .xlsx
  libfreexl-dev
  # showing archived reports (PDF viewer)
  qt6-pdf-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
