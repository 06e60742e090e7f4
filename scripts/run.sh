#!/usr/bin/env bash
# Sets Quillmere up on a fresh Debian machine, builds it and runs it with the given switches.
# Example: scripts/run.sh /S /X /A /D /SRC:"$HOME/Documents" /DST:/media/backup/Documents
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" release
exec "$here/build/quillmere" "$@"
