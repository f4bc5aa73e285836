#!/usr/bin/env bash
# Fuzzes the level loader (and the level text's dump and compile) with libFuzzer for a
# bounded time, then merges what it found into the committed corpus
# (tests/Glowmarsh/level/level-fuzz-corpus), which test.sh replays under the sanitizers.
#
#   tests/fuzz/fuzz-level.sh [seconds]      (default 60)
#
# Needs clang and libFuzzer (Debian: clang, libclang-rt-14-dev); installs them with
# apt-get when missing. Builds in build-fuzz-level/ of the repository.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    sudo_cmd=""; [[ $(id -u) -eq 0 ]] || sudo_cmd="sudo"
    $sudo_cmd apt-get install -y clang libclang-rt-14-dev
fi

out=build-fuzz-level
corpus=tests/Glowmarsh/level/level-fuzz-corpus
mkdir -p "$out/work" "$out/seeds" "$corpus"

cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DGLOWMARSH_SANITIZE=ON -DGLOWMARSH_TESTS=OFF -DGLOWMARSH_BENCH=OFF -DGLOWMARSH_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -O1" >/dev/null
cmake --build "$out" --target fuzz_level_loader levelmap
fuzzer="$out/tests/fuzz/fuzz_level_loader"

# Seeds: the seed level, whole and cut at a few places.
"$out/tools/levelmap/levelmap" compile tests/fuzz/seed-level.txt "$out/seeds/seed.map"
for size in 700 702 760 900 1400; do
    head -c "$size" "$out/seeds/seed.map" > "$out/seeds/seed-$size.map"
done

export TORV_BOX_ANSWER=no  # boxes only print
"$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/" "$out/work" "$corpus" "$out/seeds" 2>"$out/fuzz.log" || {
    tail -n 40 "$out/fuzz.log"; exit 1; }
grep -E "^#[0-9]+ +DONE" "$out/fuzz.log" || tail -n 3 "$out/fuzz.log"
# Keep the corpus small: only inputs that add coverage.
rm -rf "$out/merged"
mkdir -p "$out/merged"
"$fuzzer" -merge=1 -max_len=4096 "$out/merged" "$corpus" "$out/work" "$out/seeds" 2>/dev/null
rm -f "$corpus"/*
cp "$out/merged"/* "$corpus"/
echo "corpus: $(ls "$corpus" | wc -l) inputs, $(du -sh "$corpus" | cut -f1)"
