#!/usr/bin/env bash
# Fuzzes the mouth track (.phn) reader and its playing with libFuzzer for a bounded time,
# then merges what it found into the committed corpus
# (tests/Glowmarsh/objects/player/phn-fuzz-corpus), which test.sh replays under the
# sanitizers.
#
#   tests/fuzz/fuzz-phn.sh [seconds]      (default 60)
#
# Needs clang and libFuzzer (Debian: clang, libclang-rt-14-dev); installs them with
# apt-get when missing. Builds in build-fuzz-phn/ of the repository.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    sudo_cmd=""; [[ $(id -u) -eq 0 ]] || sudo_cmd="sudo"
    $sudo_cmd apt-get install -y clang libclang-rt-14-dev
fi

out=build-fuzz-phn
corpus=tests/Glowmarsh/objects/player/phn-fuzz-corpus
mkdir -p "$out/work" "$out/seeds" "$corpus"

cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DGLOWMARSH_SANITIZE=ON -DGLOWMARSH_TESTS=OFF -DGLOWMARSH_BENCH=OFF -DGLOWMARSH_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -O1" >/dev/null
cmake --build "$out" --target fuzz_phn_track mkphn
fuzzer="$out/tests/fuzz/fuzz_phn_track"

# Seeds: the demo's tracks written by mkphn, an empty file, a header alone, and a track
# longer than the 600 frames kept.
"$out/install/mkphn" data/mouths.txt "$out/seeds/tracks"
find "$out/seeds/tracks" -name '*.phn' -exec cp {} "$out/seeds/" \;
rm -rf "$out/seeds/tracks"
: > "$out/seeds/empty.phn"
head -c 33 /dev/zero > "$out/seeds/header.phn"
python3 -c "import sys; sys.stdout.buffer.write(bytes(32) + bytes((i % 40) for i in range(700)) + b'\0')" \
    > "$out/seeds/long.phn"

"$fuzzer" -max_total_time="$seconds" -max_len=2048 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/" "$out/work" "$corpus" "$out/seeds" 2>"$out/fuzz.log" || {
    tail -n 40 "$out/fuzz.log"; exit 1; }
grep -E "^#[0-9]+ +DONE" "$out/fuzz.log" || tail -n 3 "$out/fuzz.log"
# Keep the corpus small: only inputs that add coverage.
rm -rf "$out/merged"
mkdir -p "$out/merged"
"$fuzzer" -merge=1 -max_len=2048 "$out/merged" "$corpus" "$out/work" "$out/seeds" 2>/dev/null
rm -f "$corpus"/*
cp "$out/merged"/* "$corpus"/
echo "corpus: $(ls "$corpus" | wc -l) inputs, $(du -sh "$corpus" | cut -f1)"
