#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
set -euo pipefail
pkgs=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-translations-l10n
      libsqlite3-dev libsodium-dev libgtest-dev libbenchmark-dev poppler-utils fonts-liberation
      fonts-dejavu-core)
# The print spooler: the program asks it for its answer to a print job
# (libcups, the library Qt's own printing uses); the tests start a spooler of
# their own with a PDF queue (cups-pdf). Without the daemons and desktop
# services these packages only recommend.
spooler=(libcups2-dev cups cups-client printer-driver-cups-pdf)
missing() {
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || echo "$p"
  done
}
mapfile -t need < <(missing "${pkgs[@]}")
mapfile -t needSpooler < <(missing "${spooler[@]}")
if [ ${#need[@]} -gt 0 ] || [ ${#needSpooler[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  if [ ${#need[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
  fi
  if [ ${#needSpooler[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${needSpooler[@]}"
  fi
fi
