#!/usr/bin/env bash
# Runs spmod2_bench on every .mtx and .mtx.gz file of a folder (default
# $SPMOD2_MATRICES, else tests/SPMOD2/matrices of this repository) and prints
# one CSV: the header, then a line per matrix. The program is $SPMOD2_BENCH, else
# build/bench/spmod2_bench of this repository. Further arguments go to every
# run (e.g. --reps 3). Exits non-zero when the folder is missing, holds no
# matrix, or a run fails.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-${SPMOD2_MATRICES:-$top/tests/SPMOD2/matrices}}
[ $# -gt 0 ] && shift
bench=${SPMOD2_BENCH:-$top/build/bench/spmod2_bench}
if [ ! -x "$bench" ]; then
  echo "run_matrices.sh: no benchmark program at $bench (set SPMOD2_BENCH)" >&2
  exit 2
fi
if [ ! -d "$folder" ]; then
  echo "run_matrices.sh: no matrix folder at $folder" >&2
  exit 2
fi
shopt -s nullglob
files=("$folder"/*.mtx "$folder"/*.mtx.gz)
if [ ${#files[@]} -eq 0 ]; then
  echo "run_matrices.sh: no .mtx or .mtx.gz file in $folder" >&2
  exit 2
fi
"$bench" --header
status=0
for f in "${files[@]}"; do
  if ! "$bench" "$@" "$f"; then
    echo "run_matrices.sh: failed on $f" >&2
    status=1
  fi
done
exit $status
