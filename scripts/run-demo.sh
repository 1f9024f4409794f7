#!/usr/bin/env bash
# Installs what is needed, builds, writes a demo program folder with one Slovak demo firm
# (once) and starts the program on it. Options after the script name go to the program
# (SK, CZ, DATE:d.m.yyyy, FIR:n, TEST, LA, LAH, AD).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
demo=${DEMO_DIR:-$root/demo}
have_demo=no
for f in "$demo"/DATASPOL/*; do
  case "${f##*/}" in [Ff][Ii][Rr][Mm][Yy].[Dd][Bb][Ff]) have_demo=yes ;; esac
done
if [ "$have_demo" = no ]; then
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/ucteka/shell/Ucteka" --create-demo "$demo" "$@"
fi
UCTEKA_PROGRAM_DIR="$demo" exec "$build/ucteka/shell/Ucteka" "$@"
