#!/usr/bin/env bash
# Search and evaluation speed of the work tree against a baseline commit, on this machine:
#
#     bench/side_by_side.sh <baseline commit> [runs]
#
# Builds both in Release (the baseline from `git archive` into a scratch folder, the work tree
# into build-bench/), runs `kelvoro-engine bench` of each in turn, `runs` times (5 unless given),
# checks that both searched the same number of nodes, and prints the medians and their ratio;
# then the same for the evaluation benchmark (ns per leaf).
set -euo pipefail
cd "$(dirname "$0")/.."
baseline=${1:?usage: bench/side_by_side.sh <baseline commit> [runs]}
runs=${2:-5}
scratch=${SIDE_BY_SIDE_DIR:-/tmp/kelvoro-side-by-side}
commit=$(git rev-parse --verify "$baseline^{commit}")

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

build() {  # source folder, build folder
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    "${launcher[@]}" >/dev/null
  nice ninja -C "$2" -j"${SIDE_BY_SIDE_JOBS:-4}" kelvoro-engine kelvoro-bench >/dev/null
}

base_source="$scratch/$commit"
if [ ! -d "$base_source" ]; then
  mkdir -p "$base_source.part"
  git archive "$commit" | tar -x -C "$base_source.part"
  mv "$base_source.part" "$base_source"
fi
echo "building baseline ${commit:0:7} and the work tree (Release)"
build "$base_source" "$base_source/build"
build . build-bench
engines=("$base_source/build/game/kelvoro-engine" build-bench/game/kelvoro-engine)
benches=("$base_source/build/bench/kelvoro-bench" build-bench/bench/kelvoro-bench)
names=(baseline "work tree")

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", b / a}'; }

# nodes/s by the clock as bench reports it, and by the process's CPU time, which a machine
# shared with other work disturbs less.
declare -a nps0 nps1 cpu0 cpu1 leaf0 leaf1
nodes=()
TIMEFORMAT=%U
for ((r = 1; r <= runs; ++r)); do
  for k in 0 1; do
    { seconds=$( { time "${engines[$k]}" bench >"$scratch/bench.out"; } 2>&1); }
    line=$(grep '^total nodes' "$scratch/bench.out")
    read -r _ _ total _ speed <<<"$line"
    nodes[$k]=$total
    per_cpu=$(awk -v n="$total" -v s="$seconds" 'BEGIN {printf "%d", n / s}')
    if [ "$k" = 0 ]; then nps0+=("$speed") cpu0+=("$per_cpu"); else nps1+=("$speed") cpu1+=("$per_cpu"); fi
    echo "run $r ${names[$k]}: $line, $per_cpu per CPU second"
  done
  if [ "${nodes[0]}" != "${nodes[1]}" ]; then
    echo "different trees: ${nodes[0]} nodes against ${nodes[1]}" >&2
    exit 1
  fi
done
m0=$(printf '%s\n' "${nps0[@]}" | median)
m1=$(printf '%s\n' "${nps1[@]}" | median)
c0=$(printf '%s\n' "${cpu0[@]}" | median)
c1=$(printf '%s\n' "${cpu1[@]}" | median)
echo "bench nodes/s, median of $runs: baseline $m0, work tree $m1, ratio $(ratio "$m0" "$m1")"
echo "bench nodes per CPU second, median of $runs: baseline $c0, work tree $c1, ratio $(ratio "$c0" "$c1")"

for ((r = 1; r <= runs; ++r)); do
  for k in 0 1; do
    ns=$("${benches[$k]}" --benchmark_filter='BM_EvaluateLeaf$' --benchmark_format=csv 2>/dev/null |
      awk -F, '/BM_EvaluateLeaf/ {print $4}')
    if [ "$k" = 0 ]; then leaf0+=("$ns"); else leaf1+=("$ns"); fi
  done
done
l0=$(printf '%s\n' "${leaf0[@]}" | median)
l1=$(printf '%s\n' "${leaf1[@]}" | median)
echo "evaluation ns/leaf, median of $runs: baseline $l0, work tree $l1, ratio $(ratio "$l0" "$l1")"
