// Decompression speed of the content archive reader against zlib's inflate, on the same
// 16 MiB of content: text, model-like binary records and 8-bit stereo audio. The archive
// side is packed by our writer (LZ for text and models, the audio mode for audio), the
// zlib side by compress2 at its default level. Build in Release to measure:
//   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel --target ArchiveDecodeBench
//   build-rel/bench/ArchiveDecodeBench
// SideBySide/0-3 decode text, models, audio and then all three with both decoders in turn
// and print each side's processor time per decode (archive_ms, zlib_ms) and their ratio
// (archive_over_zlib; 1.0 = as fast as zlib, the goal is 0.67 for all and under 1.0 for
// each sample). Processor time, not the wall clock: on a loaded shared machine the wall
// clock counts the waits for a core, several times the work. The archive side keeps one
// window for all its extractions, as the game's calls do.
//
// Figures of SideBySide now, beside the decoder before in the same session (Release as
// play.sh builds it with the benchmark on, GCC 12, pinned to one core of the shared 8-core
// machine, an Ice Lake Xeon with BMI2, under a load of 5-18; both programs run in turn,
// medians of 5 runs, ms of processor time; the ratio is the median of each run's own). The
// same decoder before gave 0.67 for all here where the 6-core machine gave 0.79 (below):
// compare ratios only from runs on one machine.
//                  archive (before)   zlib   archive/zlib (before)
//   text              5.0    (5.7)    11.3      0.44   (0.50)
//   model-like       18.2   (20.2)    29.6      0.61   (0.68)
//   audio            15.0   (16.4)    22.1      0.67   (0.74)
//   all              37.9   (42.5)    63.2      0.60   (0.67)
// What gave it, each step in runs side by side: a code of the main, distance and repeat
// tables is looked up in the bits held before the refill that follows it (a run keeps at
// least 25 bits held after every symbol), so the refill goes every symbol with no branch
// and its load lies off the chain from one code to the next (model-like 0.65 to 0.61, text
// 0.45 to 0.44); the same for a two-channel audio turn's pair of codes, looked up before the
// turn's refill (audio 0.72 to 0.69); the runs built a second time with BMI2's shifts and
// picked where the processor has them, a shift by a code's length one instruction instead
// of two or three (text 0.50 to 0.45, model-like 0.68 to 0.65, audio within noise; the
// build without BMI2, taken by force, gives all 0.63 with the rest); the audio turns'
// per-channel and per-byte steps always
// inlined, which the compiler left out of line in the larger runs (audio 0.74 to 0.72, and
// 0.69 to 0.67). Tried and dropped: a 12-bit table of two literals a lookup in place of the
// main table's 10-bit one (an 8 and a 4 fit together a third of the time; model-like 0.64
// to 0.71: its 16 KiB of four-byte entries no longer stay in the first-level cache beside
// the far matches' reads, and building it with each new table took 4% of the decode); the
// audio turns writing each byte's delta and the bytes added up once a block, so that no
// register holds a channel's last byte (0.69 to 0.73: the compiler then kept the stretches'
// pointers in memory), or each stretch's pointer stepped on per byte instead of a turn
// count (the same); what is left to decode counted once a batch instead of per literal
// (within noise); the audio pair table built from one lookup a prefix and table instead of
// decoding both codes (slower: most audio prefixes hold long codes, which the old build
// skipped early); a 12-bit audio pair table (within noise, as before); the four kinds of
// match symbol decoded without a branch between them, each kind's values found and picked
// (model-like 0.61 to 0.63: the branches between the kinds mispredict less than the picking
// costs), or tested in another order (no change). Where the time goes now (perf, sampling the clock): in the model-like
// sample the literal's chain of peek, table load and shift (seven cycles, 60% of its time)
// and the matches (one in ten symbols, a third of its time, each behind mispredicted
// branches); in audio the turn's ninety-odd instructions, with the channels' last deltas
// and bytes and the bit buffer spilled to the stack, and the adaptation, a fifth of audio
// (a tenth of its samples on its 32-byte loads of the terms the turns just stored as 16-bit
// values; the next block's coefficients wait for it).
//
// Figures before that, beside the decoder before in the same session (Release as
// play.sh builds it, GCC 12, pinned to one core of the shared 6-core machine under a load
// of 20-25, both programs run in turn, medians of 3 x 3 repetitions, ms of processor time;
// the ratio is the median of each run's own; the first run of the three was taken while a
// test build shared the machine, the ratios of the other two agree within 0.01):
//                  archive (before)   zlib   archive/zlib (before)
//   text              5.5    (7.4)    12.6      0.42   (0.56)
//   model-like       19.5   (21.2)    23.5      0.83   (0.89)
//   audio            17.7   (19.4)    18.4      0.97   (1.03)
//   all              43.3   (49.3)    55.4      0.79   (0.86)
// What gave it: an audio turn refills its bit buffer unconditionally instead of when fewer
// bits than its codes may take are held (whether a refill is due depends on the code
// lengths, a branch mispredicted every few turns: audio 1.18 to 1.12 in runs taken side by
// side under load); a match copied into the output in chunks always copies two, the loop
// only going on for a longer one (its count varied from match to match and mispredicted
// its end: text 0.53 to 0.41, the model-like sample within noise). Tried and dropped: the
// main loop's refill unconditional before every symbol as well (model-like 0.88 to 1.00:
// the refill's load then lies on the chain from one code to the next); in a two-channel
// audio run one unconditional refill for two turns of paired codes (within noise); a
// byte's predictor terms summed so that the channel delta comes last, on one multiply and
// one add (within noise: the turn is bound by its eighty-odd instructions, the compiler
// keeping both channels' last delta and last byte and the coefficients on the stack).
// What holds the goal (0.67 for all) back: the model-like sample's literals, mostly codes of
// 8 and 9 bits, so that two rarely fit one lookup of 10-12 bits, each a chain of peek,
// table load and shift; its matches (one in ten symbols) each cost two mispredicted
// branches; audio's eighty-odd instructions a turn of two bytes.
//
// Figures before that, beside the decoder before them (Release as
// play.sh builds it, GCC 12, pinned to one core of the shared 6-core machine under a load
// of 17-25, both programs run in turn, medians of 3 x 3 repetitions, ms of processor time;
// the ratio is the median of each run's own):
//                  archive (before)   zlib   archive/zlib (before)
//   text              9.1    (9.2)    17.3      0.52   (0.55)
//   model-like       24.3   (26.6)    27.0      0.93   (0.95)
//   audio            23.5   (27.8)    21.2      1.15   (1.25)
//   all              60.1   (60.8)    65.5      0.89   (0.94)
// What gave it: a run of literals and matches goes in batches that surely pass the run's
// checks (no symbol takes more than 51 bits or writes more than 260 bytes), checked once a
// batch instead of three compares before every symbol (models 0.99 to 0.91 in runs taken
// side by side); an adaptation's eleven error sums reduced together by one tree of
// horizontal adds and the least found by one minimum-position instruction (audio 3-5%).
// Tried this time and dropped: the two-channel turns in a loop of their own with every
// changing value in named locals and the channel delta read from the other channel's last
// delta, so no register holds it (the compiler then spills nothing, but runs side by side
// came out even: the loop is bound by the chain through the channel delta, a multiply, an
// add, a shift and a sign extension per byte, and by its thirty-odd instructions a byte).
// What holds the goal (0.67 for all, audio under 1.0) back: in audio that chain and the
// five multiplies a byte; in the model-like sample the literal's chain of peek, table load
// and shift (seven cycles a literal) and the chunk copies that wait on the byte stores of
// the literals just before them. Noise between runs on this machine was 10-20% on each
// side; only the ratios of runs taken side by side were compared.
//
// Figures before that (same kind of run, medians of 3 x 3 repetitions):
//                  archive (before)   zlib   archive/zlib (before)
//   text              8.4   (10.7)    15.1      0.55   (0.70)
//   model-like       26.9   (27.4)    27.5      0.97   (0.98)
//   audio            27.6   (28.8)    22.4      1.23   (1.34)
//   all              68.6   (70.1)    70.9      0.94   (1.06)
// What gave it: audio runs go in blocks of turns up to the first channel's next adaptation,
// each channel through a stretch of its predictor whose coefficients are combined into
// four products of D1s, so a byte has no count and no adaptation check (audio 9-12% in
// quieter runs: 1.24 to 1.09); a match copied into the output goes in chunks of 16 whose
// last one writes on past the match, when its source is a chunk back and whole chunks end
// before the output's end (text 0.69 to 0.54). Tried this time and dropped: two literals
// from one 11-bit lookup (the pair table of the audio mode on the main table: models 1.01
// to 1.23, few pairs of model bytes fit 11 bits and every symbol pays the lookup), the
// error sums' clone for AVX-512 (within noise), the first turn of a block peeled so that
// one register holds the channel delta and the last channel's delta (slower: 1.09 to
// 1.25), copies of up to 4 or 8 bytes byte by byte (within noise). What holds the goal
// (0.67 for all, audio under 1.0) back: in the model-like sample a quarter of the decoder's
// time is the load of a chunk copy waiting on byte stores of the literals just before it
// (a store the load cannot take its bytes from), and the literal loop's chain of peek,
// table load and shift; in audio the compiler still keeps each channel's last delta and
// last byte on the stack across the turn, and the adaptation's eleven error sums are a
// quarter of the time, each reduced on its own.
//
// Figures before that (same machine, medians of 2 x 3 repetitions):
//                  archive (before)   zlib   archive/zlib (before)
//   text              9.2   (10.1)    13.2      0.70   (0.78)
//   model-like       21.5   (22.6)    24.6      0.87   (0.90)
//   audio            24.7   (24.5)    19.6      1.27   (1.29)
//   all              55.6   (56.4)    58.5      0.95   (1.00)
// What gave it: an entry that starts a stream decodes straight into its output, which is
// then the history (no window, no copy from it; a match from before the start reads zeros,
// one past the end is refused), and the entry's CRC folds sixteen bytes a step with
// carry-less multiplies (16 MiB: 2.0 ms against zlib's 4.8 ms). Tried this time and
// dropped: the audio run in two passes per batch of turns, codes into residuals and then
// the predictors (1.55 against 1.29: slower), the audio lambdas forced inline (3%, within
// noise), the error sums of an adaptation in hand-written AVX2 reduced together (slower
// than the compiler's clone), the run's checks cut to two compares a symbol (3% on models,
// none on text). What keeps audio behind: the loop holds more values than the registers
// (three per channel, the bit buffer, position, window, counts), so each channel's last
// byte, last delta and byte count go to the stack every byte; and each byte's delta waits
// on the one before through the shared channel delta (a multiply, adds and a shift).
// Where the goal (0.67 for all, audio under 1.0) still needs more: the predictor written
// per channel count with its values in named locals, not arrays reached through lambdas,
// and several literals from one table lookup for the model-like sample.
//
// Figures before that (the 6-core machine under a load of 16-18, medians of 3 runs):
//                  archive   zlib   archive/zlib
//   text             10.7    14.1      0.76
//   model-like       24.2    24.4      0.99
//   audio            25.0    19.0      1.31
//   all              60.1    57.3      1.05
// Noise between runs on that machine is about 15% on each side; the ratios move less.
// Tried and dropped (no gain beyond noise): a 12-bit quick lookup for every table, the
// match copy inlined into the literal loop, a window kept between extractions (what the
// game does now, for its allocation, not its speed). Where the time went then (perf, model
// sample): the literal and match loop 59%, match copies 22%, the copy from the window into
// the output 8%, the CRC 5%; audio: the byte loop 70%, the predictor's adaptation 15%.
// Earlier figures, on a less loaded machine:
//
// Figures (Release, 8-core shared machine, medians of 2 x 5 repetitions, run in turn with
// the decoder before, ms):
//                  first  before   now    zlib   now/zlib (before/zlib, first/zlib)
//   text            12.0    8.3    8.4   10.8    0.78     (0.77, 1.13)
//   model-like      31.1   19.7   17.6   20.2    0.87     (0.98, 1.57)
//   audio           42.0   27.4   19.9   15.8    1.26     (1.75, 2.71)
//   all (SideBySide ratio)                     0.99     (1.19, 1.85)
// Text and models: a 64-bit bit buffer in the hot loops, literals and matches decoded in
// runs between the main loop's checks, chunked match copies, table entries whose low bits
// are the code length (the shift that takes a code uses the entry as loaded). Audio: runs
// in whole turns of the channels from channel 0, code written for each channel count, so
// each channel's changing values (last delta, last byte, byte count) stay in registers;
// K1-K5 and the D1 history read where the error terms are kept; the byte's delta computed
// without the last byte; two channels' codes in one lookup where both fit 11 bits; the
// error sums once per 32 bytes in vector loops (with an AVX2 clone). Tried and dropped (no
// gain beyond noise): one shared byte count for channels in step, coefficients combined
// over the D1 history, an output pointer for window and position, an AVX2 clone of the
// run, a 12-bit pair table. What keeps audio behind: a code per byte whose peek, table
// load and shift chain it to the one before, about as long as the rest of a byte's work.
#include "tools/ccftool/CcfArchiveWriter.h"
#include "torvStatic/Archive/MemoryArchiveSource.h"
#include "torvStatic/Archive/RarArchiveReader.h"
#include "torvStatic/Archive/RarWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

using Bytes = std::vector<uint8_t>;

struct Sample {
    const char* name;
    Bytes content;
    Bytes deflated;
};

Bytes Text(size_t size)
{
    static const char* const kWords[] = {"<ANIMKEYFRAME>", "\t\t<TEXT2D>", "FONT", "Glowmarsh", "wumpet ",
                                         "cavern ", "</EOO>\r\n", "X=", "120", "Y=", "455", "COLOUR 255 255 0\r\n",
                                         "the ", "path ", "hero ", "lava "};
    std::mt19937 random(1);
    Bytes out;
    while (out.size() < size) {
        const std::string word = kWords[random() % 16];
        out.insert(out.end(), word.begin(), word.end());
    }
    out.resize(size);
    return out;
}

Bytes Model(size_t size)
{
    std::mt19937 random(2);
    Bytes out;
    for (uint32_t i = 0; out.size() < size; ++i) {
        const float v[3] = {std::sin(i * 0.01f) * 40.0f, std::cos(i * 0.013f) * 40.0f, static_cast<float>(i % 97)};
        uint8_t raw[12];
        std::memcpy(raw, v, sizeof raw);
        out.insert(out.end(), raw, raw + 12);
        const uint16_t index = static_cast<uint16_t>((i * 7 + random() % 3) & 0xFFFF);
        out.push_back(static_cast<uint8_t>(index));
        out.push_back(static_cast<uint8_t>(index >> 8));
    }
    out.resize(size);
    return out;
}

Bytes Audio(size_t size)
{
    std::mt19937 random(3);
    Bytes out(size);
    for (size_t i = 0; i < size; ++i) {
        const double t = static_cast<double>(i / 2);
        const double wave = std::sin(t * 0.031) * 70.0 + std::sin(t * 0.17 + static_cast<double>(i % 2)) * 20.0;
        out[i] = static_cast<uint8_t>(128 + static_cast<int>(wave) + static_cast<int>(random() % 7) - 3);
    }
    return out;
}

struct Content {
    std::vector<Sample> samples;
    Bytes archive;
    size_t total = 0;
};

const Content& TheContent()
{
    static const Content content = [] {
        Content c;
        c.samples = {{"text", Text(6u << 20), {}}, {"model", Model(6u << 20), {}}, {"audio", Audio(4u << 20), {}}};
        CcfArchiveWriter writer(false);
        for (Sample& sample : c.samples) {
            CcfEntryOptions options;
            options.encode.audioChannels = std::string(sample.name) == "audio" ? 2 : 0;
            writer.Add(sample.name, sample.content, options);
            uLongf size = compressBound(sample.content.size());
            sample.deflated.resize(size);
            compress2(sample.deflated.data(), &size, sample.content.data(), sample.content.size(), Z_DEFAULT_COMPRESSION);
            sample.deflated.resize(size);
            c.total += sample.content.size();
        }
        c.archive = writer.Bytes();
        return c;
    }();
    return content;
}

// With one window for every extraction, as the game's calls keep theirs.
void ExtractSample(const Content& c, const Sample& sample, RarWindow& window)
{
    MemoryArchiveSource source(c.archive);
    RarArchiveReader reader(source, window);
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    if (!reader.Extract(sample.name, buffer, size) || size != sample.content.size())
        std::abort();
    benchmark::DoNotOptimize(buffer);
    std::free(buffer);
}

// Like the archive side, each sample goes into a fresh buffer of its size.
void InflateSample(const Sample& sample)
{
    auto* out = static_cast<uint8_t*>(std::malloc(sample.content.size()));
    uLongf size = sample.content.size();
    if (!out || uncompress(out, &size, sample.deflated.data(), sample.deflated.size()) != Z_OK)
        std::abort();
    benchmark::DoNotOptimize(out);
    std::free(out);
}

void ExtractAll(const Content& c, RarWindow& window)
{
    for (const Sample& sample : c.samples)
        ExtractSample(c, sample, window);
}

void InflateAll(const Content& c)
{
    for (const Sample& sample : c.samples)
        InflateSample(sample);
}

void ReportSizes(benchmark::State& state, const Content& c)
{
    size_t deflated = 0;
    for (const Sample& sample : c.samples)
        deflated += sample.deflated.size();
    state.counters["archive_bytes"] = static_cast<double>(c.archive.size());
    state.counters["zlib_bytes"] = static_cast<double>(deflated);
}

void ArchiveExtract(benchmark::State& state)
{
    const Content& c = TheContent();
    RarWindow window;
    for (auto _ : state)
        ExtractAll(c, window);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.total));
    ReportSizes(state, c);
}

void ZlibInflate(benchmark::State& state)
{
    const Content& c = TheContent();
    for (auto _ : state)
        InflateAll(c);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.total));
    ReportSizes(state, c);
}

// Processor time of this process: on a shared or virtual machine the wall clock also counts
// the time the benchmark waited for a core.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Each sample decoded by both in turn, so that both see the same load on the machine; the
// counters are each side's processor time per decode and the ratio archive / zlib
// (below 1.0: the archive decodes faster). Sample 3 is the whole mix.
void SideBySide(benchmark::State& state)
{
    const Content& c = TheContent();
    const auto index = static_cast<size_t>(state.range(0));
    const bool all = index >= c.samples.size();
    RarWindow window;
    double archiveSeconds = 0.0, inflateSeconds = 0.0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        for (size_t i = 0; i < c.samples.size(); ++i)
            if (all || i == index)
                ExtractSample(c, c.samples[i], window);
        const double middle = CpuSeconds();
        for (size_t i = 0; i < c.samples.size(); ++i)
            if (all || i == index)
                InflateSample(c.samples[i]);
        const double end = CpuSeconds();
        archiveSeconds += middle - start;
        inflateSeconds += end - middle;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["archive_ms"] = archiveSeconds * 1e3 / runs;
    state.counters["zlib_ms"] = inflateSeconds * 1e3 / runs;
    state.counters["archive_over_zlib"] = archiveSeconds / inflateSeconds;
    state.SetLabel(all ? "all" : c.samples[index].name);
}

// One sample at a time (0 text, 1 model, 2 audio), to show where the time goes.
void SampleExtract(benchmark::State& state)
{
    const Content& c = TheContent();
    const Sample& sample = c.samples[static_cast<size_t>(state.range(0))];
    RarWindow window;
    for (auto _ : state)
        ExtractSample(c, sample, window);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.content.size()));
    state.SetLabel(sample.name);
}

void SampleInflate(benchmark::State& state)
{
    const Sample& sample = TheContent().samples[static_cast<size_t>(state.range(0))];
    for (auto _ : state)
        InflateSample(sample);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.content.size()));
    state.SetLabel(sample.name);
}

}  // namespace

BENCHMARK(SampleExtract)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(SampleInflate)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(ArchiveExtract)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(SideBySide)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_MAIN();
