#!/usr/bin/env bash
# Runs the whole-program tests (the programs that start the real game, the launcher, a
# probe or an X server, and the launcher's window tests) round after round on a few
# cores beside busy loops on the same cores, as on a loaded machine, and prints for each
# test how often it failed and its slowest time. A test that passes alone but fails
# here waits on the wall clock for something a loaded machine is slow to bring.
#   scripts/soak.sh [--rounds N] [--busy K] [--cores LIST] [--regex R]
#     --rounds N    rounds of the tests (3)
#     --busy K      busy loops, `sh -c 'while :; do :; done'`, pinned to the cores (2)
#     --cores LIST  the cores for the tests and the loops, as taskset takes them (0,1)
#     --regex R     only the whole-program tests whose names match R
# It runs the tests of build-test/ as test.sh built them: run test.sh (or its build) first.
# Each round's CTest output is left in build-test/soak/.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=3 busy=2 cores=0,1 regex=
while (($#)); do
    case $1 in
        --rounds) rounds=$2; shift 2 ;;
        --busy) busy=$2; shift 2 ;;
        --cores) cores=$2; shift 2 ;;
        --regex) regex=$2; shift 2 ;;
        *) sed -n '2,13p' "$0" >&2; exit 2 ;;
    esac
done
[[ -f build-test/CTestTestfile.cmake ]] || { echo "no build-test/: run test.sh first" >&2; exit 1; }

# The whole-program tests by their CTest numbers: those the programs below run.
programs='/(e2e_tests|launcher_e2e_tests|launcher_window_tests)$'
numbers=$(ctest --test-dir build-test --show-only=json-v1 | python3 -c '
import json, re, sys
programs, regex = re.compile(sys.argv[1]), re.compile(sys.argv[2])
tests = json.load(sys.stdin)["tests"]
print(",".join(str(n) for n, t in enumerate(tests, 1)
               if programs.search(t.get("command", [""])[0]) and regex.search(t["name"])))
' "$programs" "$regex")
[[ -n "$numbers" ]] || { echo "no whole-program test matches" >&2; exit 1; }

out=build-test/soak
rm -rf "$out"
mkdir -p "$out"
cores_count=$(taskset -c "$cores" nproc)

# The environment test.sh runs the tests in; the X server is pinned to the cores too.
taskset -pc "$cores" $$ >/dev/null
source scripts/test-environment.sh

loops=()
stop_loops() { for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap 'stop_loops; end_test_environment' EXIT
for _ in $(seq "$busy"); do
    taskset -c "$cores" sh -c 'while :; do :; done' &
    loops+=($!)
done

echo "soak: $rounds rounds of $(tr ',' '\n' <<<"$numbers" | wc -l) whole-program tests on cores $cores" \
     "($cores_count) beside $busy busy loops"
for round in $(seq "$rounds"); do
    start=$(date +%s)
    set +e
    ctest --test-dir build-test -I "0,0,0,$numbers" --parallel "$((cores_count + 1))" --timeout 300 \
          --output-on-failure --output-junit "$PWD/$out/round$round.xml" >"$out/round$round.log" 2>&1
    set -e
    echo "round $round: $(grep -E 'tests passed|tests failed' "$out/round$round.log" | tail -n 1)" \
         "in $(( $(date +%s) - start )) s"
done

# Per test: its failures over the rounds and its slowest time.
python3 - "$out" "$rounds" <<'PY'
import glob, sys, xml.etree.ElementTree as ET
out, rounds = sys.argv[1], int(sys.argv[2])
seen = {}
for path in sorted(glob.glob(out + "/round*.xml")):
    for case in ET.parse(path).getroot().iter("testcase"):
        failed = case.get("status") not in ("run", None) or case.find("failure") is not None
        runs = seen.setdefault(case.get("name"), [0, 0.0, 0])
        runs[0] += failed
        runs[1] = max(runs[1], float(case.get("time", 0)))
        runs[2] += 1
width = max(len(name) for name in seen)
print(f"{'test':<{width}}  failures  slowest s")
for name, (failures, slowest, ran) in sorted(seen.items(), key=lambda kv: (-kv[1][0], -kv[1][1])):
    print(f"{name:<{width}}  {failures:>3} of {ran:<2}  {slowest:8.1f}")
failed = sum(1 for f, _, _ in seen.values() if f)
print(f"{len(seen) - failed} passed, {failed} failed")
PY
