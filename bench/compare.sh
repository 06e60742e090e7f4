#!/usr/bin/env bash
# Times Quillmere against cp -a and rsync -a on the same generated tree: a first full copy and
# a re-synchronisation of the unchanged tree. Not run by the tests.
# Usage: bench/compare.sh [files] [bytes-per-file]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
files="${1:-100000}"
size="${2:-1024}"
"$here/scripts/setup.sh" release
command -v rsync >/dev/null || { echo "rsync is needed for the comparison" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QUILLMERE_HOME="$work/home"
mkdir -p "$QUILLMERE_HOME" "$work/src"
echo "Making $files files of $size bytes in $work/src ..." >&2
python3 - "$work/src" "$files" "$size" <<'PY'
import os, sys
root, count, size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = os.urandom(size)
per_dir = 100
for i in range(count):
    d = os.path.join(root, "d%03d" % (i // (per_dir * per_dir)), "e%03d" % ((i // per_dir) % per_dir))
    if i % per_dir == 0:
        os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "f%05d.bin" % i), "wb") as f:
        f.write(data)
PY

seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null; end=$(date +%s.%N); echo "$end - $start" | bc; }
drop() { sync; echo 3 > /proc/sys/vm/drop_caches 2>/dev/null || true; }

drop; cp_first=$(seconds cp -a "$work/src" "$work/cp")
drop; rsync_first=$(seconds rsync -a "$work/src/" "$work/rsync/")
drop; qm_first=$(seconds "$here/build/quillmere" /S /X /A /D /SRC:"$work/src" /DST:"$work/qm")
drop; rsync_again=$(seconds rsync -a "$work/src/" "$work/rsync/")
drop; qm_again=$(seconds "$here/build/quillmere" /S /X /A /D /SRC:"$work/src" /DST:"$work/qm")
# Warm-cache re-synchronisation, the common case for a scheduled job.
rsync_warm=$(seconds rsync -a "$work/src/" "$work/rsync/")
qm_warm=$(seconds "$here/build/quillmere" /S /X /A /D /SRC:"$work/src" /DST:"$work/qm")

printf '%-34s %10s\n' "run ($files files of $size bytes)" "seconds"
printf '%-34s %10.2f\n' "first copy: cp -a" "$cp_first" "first copy: rsync -a" "$rsync_first" \
  "first copy: quillmere" "$qm_first" "unchanged, cold: rsync -a" "$rsync_again" \
  "unchanged, cold: quillmere" "$qm_again" "unchanged, warm: rsync -a" "$rsync_warm" \
  "unchanged, warm: quillmere" "$qm_warm"
diff -r "$work/src" "$work/qm" >/dev/null && echo "quillmere copy identical to the source" >&2
