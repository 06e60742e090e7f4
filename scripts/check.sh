#!/usr/bin/env bash
# The checks beside the tests: formatting and clang-tidy. Usage: scripts/check.sh BUILD_DIR
# (a configured build whose compile_commands.json lists every source; setup.sh test makes one).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?usage: scripts/check.sh BUILD_DIR}"
cd "$here"

echo "clang-format: src/ and tests/" >&2
git ls-files -- 'src/*.cc' 'src/*.h' 'tests/*.cc' 'tests/*.h' |
  xargs clang-format --dry-run -Werror

# The checks are listed and explained in .clang-tidy; every finding is an error.
echo "clang-tidy: src/" >&2
run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$here/src/" >"$build/clang-tidy.log" 2>&1 || {
  sed "s/\x1b\[[0-9;]*m//g" "$build/clang-tidy.log" | grep -E "(warning|error):" | sort -u >&2
  echo "clang-tidy found the problems above (the whole output: $build/clang-tidy.log)" >&2
  exit 1
}
