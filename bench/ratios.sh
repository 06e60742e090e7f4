#!/usr/bin/env bash
# Times Quillmere against rsync -a and cp -a on generated trees, each case alternating the tools
# run by run (hyperfine), and prints Quillmere's time as a ratio of its peer's. Not run by the
# tests: timings are measured here, never asserted.
#
# Usage: bench/ratios.sh [--quick] [--million] [WORKDIR]
#   WORKDIR    where the trees go (default: a new directory under /dev/shm when it exists, so
#              the copy's own cost shows; pass a directory on a disk to measure that disk).
#   --quick    a tenth of the sizes, for a first look.
#   --million  also the memory cases: 1,000,000 files in one directory and in 10,000
#              directories, each synchronised once, with the peak memory (slow: many minutes).
# QUILLMERE_BIN names the executable to time (default: the release build, made by
# scripts/setup.sh release); QUILLMERE_WORKERS is passed on to it.
# Installs what it needs (hyperfine, rsync) with apt-get when they are missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
scale=1
million=0
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) scale=10; shift ;;
    --million) million=1; shift ;;
    *) break ;;
  esac
done
if [ -z "${QUILLMERE_BIN:-}" ]; then "$here/scripts/setup.sh" release; fi
for tool in hyperfine rsync; do
  if ! command -v "$tool" >/dev/null; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$tool" >&2
  fi
done
qm="${QUILLMERE_BIN:-$here/build/quillmere}"

base="${1:-}"
if [ -z "$base" ]; then
  if [ -d /dev/shm ]; then base="$(mktemp -d /dev/shm/quillmere-bench.XXXXXX)"; else base="$(mktemp -d)"; fi
fi
work="$base/work"
mkdir -p "$work"
trap 'rm -rf "$base"' EXIT
export QUILLMERE_HOME="$work/home"
mkdir -p "$QUILLMERE_HOME"

# make_tree DIR FILES DIRS BYTES: FILES files of BYTES bytes spread over DIRS directories.
make_tree() {
  python3 - "$@" <<'PY'
import os, sys
root, files, dirs, size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
data = os.urandom(size)
per_dir = max(1, files // dirs)
for i in range(files):
    d = os.path.join(root, "d%05d" % (i // per_dir))
    if i % per_dir == 0:
        os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "f%07d.bin" % i), "wb") as f:
        f.write(data)
PY
}

# ratio NAME PEER_NAME PREPARE QUILLMERE_COMMAND PEER_COMMAND: runs both alternately (hyperfine
# runs each command's runs in turn, the prepare step before every run) and prints the ratio of
# the means.
results="$base/results.txt"
: >"$results"
ratio() {
  local name="$1" peer="$2" prepare="$3" ours="$4" theirs="$5" json="$base/case.json"
  hyperfine -N --style none --runs 5 --warmup 1 --prepare "$prepare" --export-json "$json" \
    -n quillmere "$ours" -n "$peer" "$theirs" >/dev/null
  python3 - "$json" "$name" "$peer" >>"$results" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))["results"]
ours, theirs = data[0]["mean"], data[1]["mean"]
cpu = [r["user"] + r["system"] for r in data]
print("%-44s %8.3f s %8.3f s   %5.2fx %-18s cpu %6.3f s %6.3f s  %5.2fx" %
      (sys.argv[2], ours, theirs, ours / theirs, sys.argv[3], cpu[0], cpu[1], cpu[0] / cpu[1]))
PY
  tail -n 1 "$results"
}

# The processor time (user + system, all threads) beside the elapsed time: on a machine busy
# with other work the elapsed ratio shows how many cores were free; the processor ratio does not.
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf '%-44s %10s %10s   %-24s %s\n' "case" "quillmere" "peer" "ratio" "processor time"
sync_cmd="$qm /S /X /A /D"

# Unchanged re-synchronisation: 50,000 files of 1 KiB in 500 directories, warm cache.
n=$((50000 / scale))
make_tree "$work/same" "$n" $((500 / scale + 1)) 1024
cp -a "$work/same" "$work/same-qm"
cp -a "$work/same" "$work/same-rsync"
ratio "unchanged re-sync ($n files)" "rsync -a" "true" \
  "$sync_cmd /SRC:$work/same /DST:$work/same-qm" "rsync -a $work/same/ $work/same-rsync/"

# First full copy of the same tree.
ratio "first full copy ($n files)" "cp -a" "rm -rf $work/first-qm $work/first-cp" \
  "$sync_cmd /SRC:$work/same /DST:$work/first-qm" "cp -a $work/same $work/first-cp"

# 1 % of 100,000 files changed.
n=$((100000 / scale))
make_tree "$work/big" "$n" $((1000 / scale + 1)) 1024
cp -a "$work/big" "$work/big-qm"
cp -a "$work/big" "$work/big-rsync"
touch_one_percent="find $work/big -name 'f*00.bin' -exec touch {} +"
ratio "1 % of $n files changed" "rsync -a" "sh -c \"$touch_one_percent\"" \
  "$sync_cmd /SRC:$work/big /DST:$work/big-qm" "rsync -a $work/big/ $work/big-rsync/"

# 500 extra files cleaned from the destination.
extras="for d in $work/big-qm $work/big-rsync; do for i in \$(seq 500); do echo x > \$d/d00000/extra\$i; done; done"
ratio "500 extras cleaned" "rsync -a --delete" "sh -c \"$extras\"" \
  "$sync_cmd /C /SRC:$work/big /DST:$work/big-qm" "rsync -a --delete $work/big/ $work/big-rsync/"

# Four large files.
mkdir -p "$work/large"
for i in 1 2 3 4; do head -c $((256 * 1048576 / scale)) /dev/urandom >"$work/large/l$i.bin"; done
ratio "4 x $((256 / scale)) MiB" "cp -a" "rm -rf $work/large-qm $work/large-cp" \
  "$sync_cmd /SRC:$work/large /DST:$work/large-qm" "cp -a $work/large $work/large-cp"

# Memory: peak resident size of one synchronisation of a 1,000,000-file tree, in one directory
# and in 10,000 directories (a first copy, then an unchanged re-sync).
peak() {
  /usr/bin/time -f "%M" -o "$base/peak.txt" "$@" >/dev/null 2>&1 || true
  echo "$(($(cat "$base/peak.txt") / 1024)) MiB"
}
if [ "$million" = 1 ]; then
  [ -x /usr/bin/time ] || { echo "/usr/bin/time is needed for the memory cases" >&2; exit 1; }
  for dirs in 1 10000; do
    rm -rf "$work/m" "$work/m-qm"
    make_tree "$work/m" 1000000 "$dirs" 16
    echo "1,000,000 files in $dirs directories: first copy $(peak $sync_cmd /SRC:$work/m /DST:$work/m-qm)," \
      "unchanged re-sync $(peak $sync_cmd /SRC:$work/m /DST:$work/m-qm)" | tee -a "$results"
    rm -rf "$work/m" "$work/m-qm"
  done
fi

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "Trees under $base (removed at exit). Ratios below 1 mean Quillmere was faster."
