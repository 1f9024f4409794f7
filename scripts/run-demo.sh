#!/usr/bin/env bash
# Installs what is needed, builds, writes a demo program folder and starts the program on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
demo=${DEMO_DIR:-$root/demo}
"$build/platform/db/tools/dbftool" generate "$root/schema" "$demo"
"$build/platform/db/tools/dbftool" list "$demo/DATA00/DATAT/Prava.dbf" "$@"
