#!/usr/bin/env bash
# Fuzzes the engine's archive reader with libFuzzer for a bounded time, then merges
# what it found into the committed corpus (tests/Torv/torvStatic/Archive/fuzz-corpus),
# which test.sh replays under the sanitizers.
#
#   tests/fuzz/fuzz-archive.sh [seconds]      (default 60)
#
# Needs clang and libFuzzer (Debian: clang, libclang-rt-14-dev); installs them with
# apt-get when missing. Builds in build-fuzz/ of the repository.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    sudo_cmd=""; [[ $(id -u) -eq 0 ]] || sudo_cmd="sudo"
    $sudo_cmd apt-get install -y clang libclang-rt-14-dev
fi

out=build-fuzz
corpus=tests/Torv/torvStatic/Archive/fuzz-corpus
mkdir -p "$out/work" "$out/seeds" "$corpus"

cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DGLOWMARSH_SANITIZE=ON -DGLOWMARSH_TESTS=OFF -DGLOWMARSH_BENCH=OFF -DGLOWMARSH_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -O1" >/dev/null
cmake --build "$out" --target fuzz_archive_reader
cp "$out/tests/fuzz/fuzz_archive_reader" "$out/fuzz_archive_reader"

# Seeds: small archives of every kind our writer makes (when the tool is built).
tool=$(ls build*/tools/ccftool/ccftool 2>/dev/null | head -n 1 || true)
if [[ -n "$tool" ]]; then
    content="$out/seed-content"
    mkdir -p "$content/Data/UI"
    printf 'ABABABABAB hello hello hello\n' > "$content/Data/UI/a.tfm"
    head -c 300 /dev/urandom > "$content/Data/noise.bin"
    python3 -c "import math,sys; sys.stdout.buffer.write(bytes(128+int(90*math.sin(i*0.05)) for i in range(900)))" \
        > "$content/Data/tone.wav" 2>/dev/null || true
    : > "$content/Data/empty.txt"
    "$tool" build "$out/seeds/plain.ccf" "$content" >/dev/null
    "$tool" build --solid "$out/seeds/solid.ccf" "$content" >/dev/null
    "$tool" build --store "$out/seeds/stored.ccf" "$content" >/dev/null
fi

export TORV_BOX_ANSWER=no      # boxes only print
export TMPDIR="$out/work"      # the debug log stays in the build folder
"$out/fuzz_archive_reader" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/" "$out/work" "$corpus" "$out/seeds"
# Keep the corpus small: only inputs that add coverage.
mkdir -p "$out/merged"
"$out/fuzz_archive_reader" -merge=1 -max_len=4096 "$out/merged" "$corpus" "$out/work" "$out/seeds" 2>/dev/null
rm -f "$corpus"/*
cp "$out/merged"/* "$corpus"/
echo "corpus: $(ls "$corpus" | wc -l) inputs, $(du -sh "$corpus" | cut -f1)"
