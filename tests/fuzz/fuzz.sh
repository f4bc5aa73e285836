#!/usr/bin/env bash
# Fuzzes a file format the programs read with libFuzzer for a bounded time, then merges
# what it found into the format's committed corpus tests/fuzz/corpus/<format>/, which
# test.sh replays under the sanitizers (the fuzz_tests program). A crash, hang, leak or
# out-of-bounds read stops that format's run: the input that caused it is kept in
# build-fuzz/artifacts/<format>/ and the end of the fuzzer's log is shown.
#
#   tests/fuzz/fuzz.sh <format>... [seconds]   each format for that long (default 60)
#   tests/fuzz/fuzz.sh all [seconds]           every format in turn
#   tests/fuzz/fuzz.sh list                    the formats and the files they stand for
#
# Seeds come from the demo content the fuzz build lays out (and the content tools), on
# top of the committed corpus. Corpus files named by their SHA-1 are the fuzzer's and
# are replaced by each merge; files with other names (demo files, damaged files, the
# inputs of mended faults) stay.
#
# Needs clang and libFuzzer (scripts/packages.txt; test.sh's build uses clang too).
# Builds in build-fuzz/ of the repository.
set -euo pipefail
cd "$(dirname "$0")/../.."

# Absolute paths: the bodies make their own installation folder the current directory.
out="$PWD/build-fuzz"
corpora="$PWD/tests/fuzz/corpus"
formats=()
seconds=60
for word in "$@"; do
    if [[ "$word" =~ ^[0-9]+$ ]]; then
        seconds=$word
    elif [[ "$word" == all ]]; then
        mapfile -t formats < <(ls "$corpora")
    else
        formats+=("$word")
    fi
done
[[ ${#formats[@]} -gt 0 ]] || { sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }

bash scripts/install-packages.sh fuzz
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DGLOWMARSH_SANITIZE=ON -DGLOWMARSH_TESTS=OFF -DGLOWMARSH_BENCH=OFF -DGLOWMARSH_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -O1" >/dev/null
cmake --build "$out" --target fuzz_formats demo_data launcher_bitmaps tfmc mkphn >"$out/build.log" 2>&1 || {
    tail -n 30 "$out/build.log"; exit 1; }
fuzzer="$out/tests/fuzz/fuzz_formats"
install="$out/install"

if [[ "${formats[0]}" == list ]]; then
    GLOWMARSH_FUZZ_FORMAT=list "$fuzzer" -runs=0 2>&1 | grep '^  ' || true
    exit 0
fi

# The longest input each format is fuzzed with: room for most of its seeds (a longer one
# is cut), small enough to keep the corpus small.
max_len() {
    case $1 in
        request|result|takeover) echo 256 ;;
        journal) echo 512 ;;  # a whole plan is some 400 bytes
        font) echo 16384 ;;
        movie|compiled-movie|image|model|settings|missions|sound|report-frame|skin) echo 6000 ;;
        *) echo 4096 ;;
    esac
}

# Formats whose readers leave memory behind inside a system library on damaged input
# (tests/lsan.supp names those libraries): libsndfile keeps the 5.6 KB libvorbis set up
# (vorbis_info_init) for each Ogg it fails to open, nine opens an input, so one process
# grew by some 50 KB an input until it stopped for memory within minutes. Such a format
# is fuzzed in rounds of that many seconds, each a fresh process that starts from every
# input found so far, so a run of any length holds at most one round's growth. The corpus
# and the seeds are merged into the work folder first, and the rounds start from it alone:
# a round then reads the dozen inputs that cover what the seeds cover rather than all of
# them (real sounds, each decoded twelve times: ten seconds of a round). Its rounds
# also skip libFuzzer's leak check after each input: it could only find the suppressed
# leak, and cost a second run of the input and a scan of the heap each time (a sixth of
# the speed), a thousand times a round before libFuzzer gives it up. A leak of our own
# still fails the round at its end (LeakSanitizer's check at exit), and test.sh replays
# the corpus under the leak check input by input.
round_seconds() {
    case $1 in
        sound) echo 60 ;;
        *) echo 0 ;;  # one process for the whole run
    esac
}

# Copies the files matching the patterns (under the installation folder) to $2.
demo_files() {
    local into=$1; shift
    local pattern
    for pattern in "$@"; do
        find "$install/Data" -ipath "$install/Data/$pattern" -type f -size -64k -exec cp {} "$into/" \;
    done
}

# Seeds of one format in $2, made fresh from the demo build and the tools.
make_seeds() {
    local format=$1 seeds=$2
    case $format in
        archive)
            local content="$out/seed-content"
            mkdir -p "$content/Data/UI"
            printf 'ABABABABAB hello hello hello\n' > "$content/Data/UI/a.tfm"
            head -c 300 /dev/urandom > "$content/Data/noise.bin"
            python3 -c "import math,sys; sys.stdout.buffer.write(bytes(128+int(90*math.sin(i*0.05)) for i in range(900)))" \
                > "$content/Data/tone.wav"
            : > "$content/Data/empty.txt"
            "$install/ccftool" build "$seeds/plain.ccf" "$content" >/dev/null
            "$install/ccftool" build --solid "$seeds/solid.ccf" "$content" >/dev/null
            "$install/ccftool" build --store "$seeds/stored.ccf" "$content" >/dev/null
            cp "$install/Data.ccf" "$seeds/" 2>/dev/null || true ;;
        level)
            "$install/levelmap" compile tests/fuzz/seeds/level.txt "$seeds/seed.map"
            local size
            for size in 700 702 760 900 1400; do
                head -c "$size" "$seeds/seed.map" > "$seeds/seed-$size.map"
            done
            demo_files "$seeds" 'Levels/*.map' ;;
        phn)
            "$install/mkphn" data/mouths.txt "$seeds/tracks" >/dev/null
            find "$seeds/tracks" -name '*.phn' -exec cp {} "$seeds/" \;
            rm -rf "$seeds/tracks"
            : > "$seeds/empty.phn"
            head -c 33 /dev/zero > "$seeds/header.phn"
            python3 -c "import sys; sys.stdout.buffer.write(bytes(32) + bytes((i % 40) for i in range(700)) + b'\0')" \
                > "$seeds/long.phn" ;;
        camera)
            demo_files "$seeds" 'Levels/*.cam'
            "$install/mkcam" tests/fuzz/seeds/camera.txt "$seeds/kinds.cam"
            local cut
            for cut in 3 40 200 400; do
                head -c "$cut" "$seeds/kinds.cam" > "$seeds/kinds-$cut.cam"
            done ;;
        movie) demo_files "$seeds" '*.tfm' ;;
        compiled-movie)
            local movie
            for movie in $(find "$install/Data" -name '*.tfm'); do
                "$install/tfmc" "$movie" "$seeds/$(basename "$movie")c" >/dev/null 2>&1 || true
            done ;;
        font)
            local metrics
            for metrics in "$install"/Data/UI/Fonts/*.ftp; do
                cat "$metrics" "${metrics%.ftp}.png" > "$seeds/$(basename "${metrics%.ftp}").font"
            done ;;
        model) demo_files "$seeds" '*.c3d' ;;
        image) demo_files "$seeds" '*.png' ;;
        playlist) demo_files "$seeds" '*.bml' ;;
        sequence) demo_files "$seeds" 'Levels/*.seq' ;;
        settings) demo_files "$seeds" 'config/Settings.ini' ;;
        sound) demo_files "$seeds" '*.wav' '*.ogg' '*.xm' '*.mod' ;;
        report-frame)
            { cat "$install/Data/Profiles/Head.dat"; printf '\0'; cat "$install/Data/Profiles/Tail.dat"; } \
                > "$seeds/demo.dat" ;;
        text) demo_files "$seeds" '*.txt' ;;
        twin) demo_files "$seeds" 'Levels/*.ldb*' ;;
        skin) find "$install/Resources/Launcher" -name '*.png' -size -16k -exec cp {} "$seeds/" \; ;;
        *) ;;  # the launcher's files and the hand-over files: the committed corpus only
    esac
}

# Replaces the fuzzer's files in the corpus by the merge of everything it has seen.
merge_corpus() {
    local format=$1 len=$2 corpus=$3 work=$4 seeds=$5
    local merged="$out/merged/$format"
    rm -rf "$merged"
    mkdir -p "$merged"
    GLOWMARSH_FUZZ_FORMAT=$format "$fuzzer" -merge=1 -max_len="$len" "$merged" "$corpus" "$work" "$seeds" \
        >>"$out/$format.log" 2>&1
    find "$corpus" -regextype posix-extended -regex '.*/[0-9a-f]{40}' -delete
    local named
    named=$(find "$corpus" -type f -exec sha1sum {} + | cut -d' ' -f1)
    local input
    for input in "$merged"/*; do
        [[ -e "$input" ]] || continue
        grep -qx "$(basename "$input")" <<<"$named" || cp "$input" "$corpus/"
    done
    echo "$format: corpus of $(ls "$corpus" | wc -l) inputs, $(du -sh "$corpus" | cut -f1)"
}

run_format() {
    local format=$1
    local corpus="$corpora/$format" work="$out/work/$format" seeds="$out/seeds/$format"
    local artifacts="$out/artifacts/$format" len
    len=$(max_len "$format")
    [[ -d "$corpus" ]] || { echo "$format: no such format (tests/fuzz/fuzz.sh list)"; return 1; }
    rm -rf "$seeds"
    mkdir -p "$work" "$seeds" "$artifacts" "$out/tmp"
    make_seeds "$format" "$seeds"
    local round left=$seconds flags=() inputs=("$work" "$corpus" "$seeds")
    round=$(round_seconds "$format")
    : >"$out/$format.log"
    if (( round > 0 )); then
        echo "$format: fuzzing for $seconds s, in rounds of $round s"
        flags=(-detect_leaks=0)
        inputs=("$work")
        GLOWMARSH_FUZZ_FORMAT=$format "$fuzzer" -merge=1 -max_len="$len" "$work" "$corpus" "$seeds" \
            >>"$out/$format.log" 2>&1 || { tail -n 40 "$out/$format.log"; echo "$format: the merge failed"; return 1; }
    else
        round=$seconds
        echo "$format: fuzzing for $seconds s"
    fi
    while (( left > 0 )); do
        local now=$(( left < round ? left : round ))
        if ! GLOWMARSH_FUZZ_FORMAT=$format "$fuzzer" -max_total_time="$now" -max_len="$len" -timeout=10 \
                -rss_limit_mb=2048 "${flags[@]}" -artifact_prefix="$artifacts/" "${inputs[@]}" \
                >>"$out/$format.log" 2>&1; then
            tail -n 40 "$out/$format.log"
            echo "$format: FOUND A FAULT, input in $artifacts/"
            return 1
        fi
        left=$(( left - now ))
    done
    grep -E "^#[0-9]+ +DONE" "$out/$format.log" || tail -n 3 "$out/$format.log"
    merge_corpus "$format" "$len" "$corpus" "$work" "$seeds"
}

export TORV_BOX_ANSWER=no  # boxes only print
export TMPDIR="$out/tmp"  # the bodies' installation folders and the archive's debug log
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
# AddressSanitizer keeps freed memory out of use until 256 MiB more were freed (to catch
# late uses): every allocation of an input then lands on pages not touched for long, and
# faulting them in and handing them back took a quarter of the request body's processor
# time and near half of the settings body's. A freed block is still held back for the next
# 16 MiB of frees: a late use within them is still caught.
export ASAN_OPTIONS="quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
failed=()
for format in "${formats[@]}"; do
    run_format "$format" || failed+=("$format")
done
[[ ${#failed[@]} -eq 0 ]] || { echo "faults found in: ${failed[*]}"; exit 1; }
