/*
 * Turns one recipe into mono float samples. Render finds the kind in kKinds, fills a Context with
 * the length, the pitch and a noise source seeded from the path, lets the kind's function write
 * the samples, then scales them so that the loudest reaches kPeak. Gains inside a generator
 * therefore set only the balance between its own parts, not the final loudness. Noise is drawn in
 * sequence from the one source in the Context, so adding, dropping or reordering draws changes the
 * sound a path gives.
 */
#include "tools/mksound/SoundSynth.h"

#include "tools/mksound/SoundRecipeList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr double kRate = SoundSynth::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// xorshift32: white noise in -1..1, the same for the same seed.
class Noise {
public:
    // Xorshift never leaves the state 0, so a zero seed is swapped for another constant.
    explicit Noise(uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u) {}
    float Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
    }
    float Uniform() { return (Next() + 1.0f) * 0.5f; }  // 0..1

private:
    uint32_t m_state;
};

// One-pole low pass; the high pass is the input minus it.
class LowPass {
public:
    explicit LowPass(double cutoffHz) { SetCutoff(cutoffHz); }
    // The step lies between 0 and 1 for a positive cutoff: near 0 the output hardly follows the
    // input, near 1 it copies it.
    void SetCutoff(double hz) { m_a = static_cast<float>(1.0 - std::exp(-kTwoPi * hz / kRate)); }
    float operator()(float x) { return m_y += m_a * (x - m_y); }

private:
    float m_a = 0.0f;
    float m_y = 0.0f;
};

// State-variable band pass with a movable centre (kept well under a sixth of the rate).
class BandPass {
public:
    explicit BandPass(double q) : m_damp(static_cast<float>(1.0 / q)) {}
    float operator()(float x, double centreHz)
    {
        // The cap keeps the filter stable when a generator asks for a high centre: at a seventh of
        // the rate f is 2 sin(pi/7), about 0.87. The update order below matters too, as the new
        // low feeds high and high feeds the band.
        const float f = static_cast<float>(2.0 * std::sin(std::numbers::pi * std::min(centreHz, kRate / 7.0) / kRate));
        m_low += f * m_band;
        const float high = x - m_low - m_damp * m_band;
        m_band += f * high;
        return m_band;
    }

private:
    float m_damp;
    float m_low = 0.0f, m_band = 0.0f;
};

struct Context {
    size_t frames;
    double seconds;
    double hz;
    Noise noise;
    double T(size_t i) const { return static_cast<double>(i) / kRate; }
    // Fades in over `attack` and out over `release` seconds.
    float Envelope(size_t i, double attack, double release) const
    {
        // The lower of the two ramps wins, so a sound shorter than attack plus release never
        // reaches 1. A rumble of 0.35 s with 0.4 and 0.7 peaks at 0.35 / 1.1, about 0.32, and
        // Render's scaling makes up for it.
        const double t = T(i);
        return static_cast<float>(std::clamp(std::min(t / attack, (seconds - t) / release), 0.0, 1.0));
    }
};

using Samples = std::vector<float>;

Samples Wail(Context& c)  // a voice falling an octave, with vibrato
{
    Samples out(c.frames);
    double phase = 0.0;
    for (size_t i = 0; i < c.frames; ++i) {
        const double t = c.T(i);
        const double hz = c.hz * std::pow(0.5, t / c.seconds) * (1.0 + 0.02 * std::sin(kTwoPi * 5.5 * t));
        // The phase is summed step by step because the pitch moves; sin(kTwoPi * hz * t) with a
        // changing hz would bend the pitch wrongly.
        phase += kTwoPi * hz / kRate;
        out[i] = static_cast<float>(std::sin(phase) + 0.3 * std::sin(2.0 * phase)) * c.Envelope(i, 0.25, 0.6);
    }
    return out;
}

Samples Chirps(Context& c)  // bat calls: short falling sweeps
{
    Samples out(c.frames);
    double phase = 0.0;
    for (size_t i = 0; i < c.frames; ++i) {
        // Every 0.11 s a call sweeps for 0.03 s from 1.6 times the pitch down to 1.0, so 3000 Hz
        // runs from 4800 to 3000. The samples skipped between calls stay at the vector's initial
        // zero.
        const double within = std::fmod(c.T(i), 0.11);
        if (within > 0.03)
            continue;
        phase += kTwoPi * c.hz * (1.6 - 20.0 * within) / kRate;
        out[i] = static_cast<float>(std::sin(phase) * std::sin(std::numbers::pi * within / 0.03));
    }
    return out;
}

Samples Flaps(Context& c)  // wing beats: dull noise bursts
{
    Samples out(c.frames);
    LowPass dull(c.hz * 4.0);
    for (size_t i = 0; i < c.frames; ++i) {
        const double within = std::fmod(c.T(i), 0.14);
        out[i] = dull(c.noise.Next()) * static_cast<float>(std::exp(-within * 40.0)) * c.Envelope(i, 0.05, 0.3);
    }
    return out;
}

Samples Breath(Context& c)  // slow swelling air
{
    Samples out(c.frames);
    BandPass air(1.5);
    for (size_t i = 0; i < c.frames; ++i) {
        // The swell goes from 0 to 1 at half time and back to 0, so no Envelope is needed; the
        // centre rises with it from hz to twice hz.
        const double swell = 0.5 - 0.5 * std::cos(kTwoPi * c.T(i) / c.seconds);
        out[i] = air(c.noise.Next(), c.hz * (1.0 + swell)) * static_cast<float>(swell);
    }
    return out;
}

Samples Clanks(Context& c)  // chain links: inharmonic clinks at random moments
{
    Samples out(c.frames);
    static constexpr std::array<double, 3> kPartials{1.0, 2.76, 5.4};
    size_t next = 0;
    while (next < c.frames) {
        const double loud = 0.4 + 0.6 * c.noise.Uniform();
        for (size_t k = 0; k < static_cast<size_t>(0.4 * kRate) && next + k < c.frames; ++k) {
            const double t = static_cast<double>(k) / kRate;
            double s = 0.0;
            // Higher partials start quieter and die sooner, both in proportion to p.
            for (double p : kPartials)
                s += std::sin(kTwoPi * c.hz * p * t) * std::exp(-t * 12.0 * p) / p;
            out[next + k] += static_cast<float>(loud * s);
        }
        // The next clink starts 0.12 to 0.42 s later while each rings for up to 0.4 s, so they can
        // overlap and are added into `out`. The 0.12 also guarantees that the loop moves on.
        next += static_cast<size_t>((0.12 + 0.3 * c.noise.Uniform()) * kRate);
    }
    return out;
}

Samples Growl(Context& c)  // a rough low sawtooth under trembling noise
{
    Samples out(c.frames);
    LowPass tone(c.hz * 6.0), tremble(12.0);
    double phase = 0.0;
    for (size_t i = 0; i < c.frames; ++i) {
        // This phase counts cycles, not radians; its fraction, 0 to 1, becomes the saw's -1 to 1.
        phase += c.hz * (1.0 + 0.05 * c.noise.Next()) / kRate;
        const float saw = static_cast<float>(2.0 * (phase - std::floor(phase)) - 1.0);
        out[i] = tone(saw) * (0.4f + 8.0f * std::abs(tremble(c.noise.Next()))) * c.Envelope(i, 0.3, 0.5);
    }
    return out;
}

Samples Rumble(Context& c)  // deep filtered noise with a low hum
{
    Samples out(c.frames);
    LowPass deep(c.hz * 3.0);
    for (size_t i = 0; i < c.frames; ++i)
        out[i] = (deep(c.noise.Next()) + 0.02f * static_cast<float>(std::sin(kTwoPi * c.hz * c.T(i)))) *
                 c.Envelope(i, 0.4, 0.7);
    return out;
}

Samples Strange(Context& c)  // two tones gliding apart and beating
{
    Samples out(c.frames);
    double a = 0.0, b = 0.0;
    for (size_t i = 0; i < c.frames; ++i) {
        const double t = c.T(i);
        a += kTwoPi * c.hz * (1.0 + 0.1 * std::sin(kTwoPi * 0.4 * t)) / kRate;
        // The second tone starts at 1.5 times the pitch and climbs by 0.03 of it a second: from
        // 330 Hz, 495 at the start and 594 after ten seconds.
        b += kTwoPi * c.hz * (1.5 + 0.03 * t) / kRate;
        out[i] = static_cast<float>(std::sin(a) + 0.6 * std::sin(b)) * c.Envelope(i, 0.5, 0.6);
    }
    return out;
}

Samples Howl(Context& c)  // wind: noise through a wandering resonance
{
    Samples out(c.frames);
    BandPass wind(6.0);
    for (size_t i = 0; i < c.frames; ++i) {
        const double centre = c.hz * (1.0 + 0.4 * std::sin(kTwoPi * 0.7 * c.T(i)));
        out[i] = wind(c.noise.Next(), centre) * c.Envelope(i, 0.4, 0.6);
    }
    return out;
}

Samples Drip(Context& c)  // one drop and its echo off the cave wall
{
    Samples out(c.frames);
    for (double start : {0.02, 0.35}) {
        const double loud = start < 0.1 ? 1.0 : 0.3;
        double phase = 0.0;
        // The echo is skipped when the sound ends before 0.35 s, as i then starts past the last
        // frame.
        for (size_t i = static_cast<size_t>(start * kRate); i < c.frames; ++i) {
            const double t = c.T(i) - start;
            phase += kTwoPi * c.hz * (1.0 + std::min(t / 0.03, 1.0) * 0.6) / kRate;
            out[i] += static_cast<float>(loud * std::sin(phase) * std::exp(-t * 35.0));
        }
    }
    return out;
}

Samples Hiss(Context& c)  // fizzing bright noise
{
    Samples out(c.frames);
    LowPass body(c.hz), fizz(8.0);
    for (size_t i = 0; i < c.frames; ++i) {
        // Kept in a variable because the high pass must subtract the filtered form of this same
        // sample; another Next() would give a different one.
        const float x = c.noise.Next();
        out[i] = (x - body(x)) * (0.5f + 6.0f * std::abs(fizz(c.noise.Next()))) * c.Envelope(i, 0.2, 0.4);
    }
    return out;
}

Samples Boil(Context& c)  // bubbles popping over a low simmer
{
    Samples out(c.frames);
    LowPass simmer(c.hz);
    for (size_t i = 0; i < c.frames; ++i)
        out[i] = 0.6f * simmer(c.noise.Next()) * c.Envelope(i, 0.2, 0.4);
    // Pops start 0.05 to 0.2 s apart and last 0.03 s, so they never overlap each other and are
    // only added to the simmer already written.
    for (size_t at = 0; at < c.frames; at += static_cast<size_t>((0.05 + 0.15 * c.noise.Uniform()) * kRate)) {
        const double pitch = c.hz * (2.0 + 3.0 * c.noise.Uniform());
        double phase = 0.0;
        for (size_t k = 0; k < static_cast<size_t>(0.03 * kRate) && at + k < c.frames; ++k) {
            const double t = static_cast<double>(k) / kRate;
            phase += kTwoPi * pitch * (1.0 + t * 30.0) / kRate;
            out[at + k] += static_cast<float>(0.5 * std::sin(phase) * std::sin(std::numbers::pi * t / 0.03));
        }
    }
    return out;
}

Samples Music(Context& c)  // a slow minor tune over a bass, looping every four seconds
{
    static constexpr std::array<int, 8> kTune{0, 3, 7, 10, 7, 5, 3, -2};  // semitones
    static constexpr std::array<int, 2> kBass{0, -4};
    constexpr double kNote = 0.5;
    Samples out(c.frames);
    for (size_t i = 0; i < c.frames; ++i) {
        const double t = c.T(i);
        // A step is half a second: the tune's eight notes fill four seconds, and step / 4 changes
        // the bass every two. At 220 Hz the bass is 55 Hz, then about 43.7, four semitones lower.
        const auto step = static_cast<size_t>(t / kNote);
        const double within = t - static_cast<double>(step) * kNote;
        const double hz = c.hz * std::pow(2.0, kTune[step % kTune.size()] / 12.0);
        const double voice = std::sin(kTwoPi * hz * t) + 0.4 * std::sin(kTwoPi * 2.0 * hz * t) +
                             0.2 * std::sin(kTwoPi * 3.0 * hz * t);
        const double bassHz = c.hz * 0.25 * std::pow(2.0, kBass[(step / 4) % kBass.size()] / 12.0);
        const double note = std::min(within / 0.02, 1.0) * std::exp(-within * 3.0);
        out[i] = static_cast<float>(0.6 * voice * note + 0.5 * std::sin(kTwoPi * bassHz * t)) * c.Envelope(i, 0.1, 0.8);
    }
    return out;
}

// A new kind needs only a function of this shape and a row in kKinds; Knows, KindList and Render
// all read that table.
struct Kind {
    std::string_view name;
    Samples (*render)(Context&);
    double hz;  // its pitch when the recipe gives none
};
constexpr Kind kKinds[] = {
    {"wail", Wail, 440.0},      {"chirp", Chirps, 3000.0}, {"flap", Flaps, 200.0},   {"breath", Breath, 300.0},
    {"clank", Clanks, 900.0},   {"growl", Growl, 70.0},    {"rumble", Rumble, 40.0}, {"strange", Strange, 330.0},
    {"howl", Howl, 500.0},      {"drip", Drip, 1200.0},    {"hiss", Hiss, 3000.0},   {"boil", Boil, 120.0},
    {"music", Music, 220.0},
};

const Kind* Find(std::string_view name)
{
    for (const Kind& kind : kKinds)
        if (kind.name == name)
            return &kind;
    return nullptr;
}

// FNV-1a of the path: each file its own noise.
uint32_t SeedOf(const std::string& path)
{
    uint32_t hash = 2166136261u;
    // The unsigned char keeps bytes above 127 from being sign-extended, which would make the seed
    // depend on the platform's char.
    for (unsigned char ch : path)
        hash = (hash ^ ch) * 16777619u;
    return hash;
}

}  // namespace

bool SoundSynth::Knows(std::string_view kind)
{
    return Find(kind) != nullptr;
}

std::string SoundSynth::KindList()
{
    std::string list;
    for (const Kind& kind : kKinds)
        list += (list.empty() ? "" : ", ") + std::string(kind.name);
    return list;
}

std::vector<float> SoundSynth::Render(const SoundRecipe& recipe)
{
    const Kind* kind = Find(recipe.kind);
    // Written as a negation so that NaN seconds also give an empty result.
    if (kind == nullptr || !(recipe.seconds > 0.0))
        return {};
    Context context{static_cast<size_t>(std::lround(recipe.seconds * kRate)), recipe.seconds,
                    recipe.hz > 0.0 ? recipe.hz : kind->hz, Noise(SeedOf(recipe.path))};
    Samples samples = kind->render(context);
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    // A silent or empty buffer is left as it is, which avoids dividing by zero.
    if (peak > 1e-6f)
        for (float& s : samples)
            s *= kPeak / peak;
    return samples;
}
