#!/usr/bin/env bash
# Sets Quillmere up on a fresh Debian machine, builds the sanitizer test build and runs every test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" test
cd "$here/build-test"
ctest --output-on-failure -j"$(nproc)"
