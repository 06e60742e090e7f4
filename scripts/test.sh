#!/usr/bin/env bash
# Sets Quillmere up on a fresh Debian machine, builds the sanitizer test build, checks the
# formatting and clang-tidy, and runs every test: once by CTest (each test in a process of its
# own) and once in a single process in random order, which shows a test that leaks state (the
# time zone, the locale, the environment) into the ones after it. Last, the engine's tests run
# under ThreadSanitizer with one worker and with several (scripts/tsan.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" test
"$here/scripts/check.sh" "$here/build-test"
cd "$here/build-test"
ctest --output-on-failure -j"$(nproc)"
tests/quillmere_tests --gtest_shuffle --gtest_brief=1
"$here/scripts/tsan.sh"
