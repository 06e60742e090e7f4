#!/usr/bin/env bash
# Installs the Debian packages Quillmere needs (only the missing ones) and builds it.
# Usage: scripts/setup.sh [release|test]
#   release: build/ (optimised)
#   test:    build-test/ (AddressSanitizer + UndefinedBehaviorSanitizer, warnings as errors, with the test tools)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:-release}"

packages=(g++ cmake ninja-build libssl-dev libgtest-dev libgmock-dev cron qt6-base-dev qt6-base-dev-tools libgl-dev)
if [ "$kind" = test ]; then
  packages+=(trash-cli rsyslog python3-aiosmtpd openssl strace dosfstools fusefat clang-format clang-tidy xvfb xauth poppler-utils)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

if [ "$kind" = test ]; then
  dir="$here/build-test"
  cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLMERE_SANITIZE=ON -DQUILLMERE_WERROR=ON >&2
else
  dir="$here/build"
  cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMERE_TESTS=OFF >&2
fi
cmake --build "$dir" -j"$(nproc)" >&2
