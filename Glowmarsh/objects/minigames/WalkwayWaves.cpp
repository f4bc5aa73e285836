/*
 * Times the arrows of a walkway wave and scores the answers to them. NextArrow opens an arrow by
 * clearing its answered flag and starting its clock; Judge then weighs the presses against the
 * open arrows, and TimeOut closes those whose window has run out. Both report to Score, which
 * moves the hit count that NextWave sets back to 0. The difficulty and wave pick the interval and
 * window from the tables.
 */
#include "Glowmarsh/objects/minigames/WalkwayWaves.h"

#include <cstdlib>

#include "Glowmarsh/objects/piece/PieceClocks.h"

namespace {

using WaveRow = std::array<double, WalkwayWaves::kWaves>;
// How often an arrow shows, and how long it waits for its answer. The interval is
// always the longer, so an unanswered arrow times out before the next shows.
constexpr std::array<WaveRow, WalkwayWaves::kDifficulties> kIntervalMs{{
    {1500, 1400, 1300, 1250, 1200, 1150},
    {1200, 1100, 1050, 1000, 950, 900},
    {950, 900, 855, 800, 750, 700},
}};
// Each entry must stay below the interval in the same place; the closest pair is 650 against 700,
// at difficulty 3, wave 6.
constexpr std::array<WaveRow, WalkwayWaves::kDifficulties> kWindowMs{{
    {1250, 1200, 1150, 1100, 1050, 1000},
    {950, 900, 875, 850, 825, 800},
    {775, 750, 725, 700, 675, 650},
}};
// WalkwayOverlay draws at most 16 LEDs, so a higher target would not show in full.
constexpr std::array<int, WalkwayWaves::kWaves> kTargets{4, 6, 8, 10, 12, 16};

bool InTable(int difficulty, int wave)
{
    return difficulty >= 1 && difficulty <= WalkwayWaves::kDifficulties && wave >= 1 && wave <= WalkwayWaves::kWaves;
}

}  // namespace

double WalkwayWaves::IntervalMs(int difficulty, int wave)
{
    return InTable(difficulty, wave) ? kIntervalMs[difficulty - 1][wave - 1] : 0.0;
}

double WalkwayWaves::WindowMs(int difficulty, int wave)
{
    return InTable(difficulty, wave) ? kWindowMs[difficulty - 1][wave - 1] : 0.0;
}

int WalkwayWaves::TargetOf(int wave)
{
    return wave >= 1 && wave <= kWaves ? kTargets[wave - 1] : 0;
}

void WalkwayWaves::SetDifficulty(int difficulty)
{
    if (difficulty >= 1 && difficulty <= kDifficulties)
        m_difficulty = difficulty;
}

std::optional<WalkwayWaves::Arrow> WalkwayWaves::NextArrow()
{
    // Strictly longer: at 1500 ms exactly, difficulty 1, wave 1 still shows nothing.
    if (!HasRow() || m_waveClock.ElapsedMs() <= IntervalMs(m_difficulty, m_wave))
        return std::nullopt;
    const Arrow arrow = kArrows[static_cast<size_t>(std::rand() % 4)];
    m_answered[Index(arrow)] = false;
    m_arrowClocks[Index(arrow)].Start();
    // The next interval counts from this showing, so a late call delays the arrows after it and
    // none are made up.
    m_waveClock.Restart();
    return arrow;
}

WalkwayWaves::Verdict WalkwayWaves::Judge(const Presses& presses)
{
    const double window = WindowMs(m_difficulty, m_wave);
    // At most one verdict per call: the first open arrow in this order with a press to judge
    // decides.
    for (const Arrow arrow : kArrows) {
        const size_t i = Index(arrow);
        if (m_answered[i])
            continue;
        const Press& press = presses[i];
        Verdict verdict = Verdict::None;
        // Good needs the press alone and inside the window: at difficulty 1, wave 1, 1249 ms is
        // Good and 1250 is Bad.
        if (press.down)
            verdict = !press.other && m_arrowClocks[i].ElapsedMs() < window ? Verdict::Good : Verdict::Bad;
        else if (press.other)
            verdict = Verdict::Bad;
        if (verdict == Verdict::None)
            continue;
        EndPending();
        Score(verdict);
        return verdict;
    }
    return Verdict::None;
}

bool WalkwayWaves::TimeOut()
{
    const double window = WindowMs(m_difficulty, m_wave);
    bool late = false;
    for (const Arrow arrow : kArrows) {
        const size_t i = Index(arrow);
        if (!m_answered[i] && m_arrowClocks[i].ElapsedMs() > window) {
            // Closing the arrow keeps the next call from counting it again.
            m_answered[i] = true;
            late = true;
        }
    }
    // Several arrows late in the same call cost one hit between them.
    if (late)
        Score(Verdict::Bad);
    return late;
}

void WalkwayWaves::NextWave()
{
    // Wave 6 goes on to 7, which has no row: its target, interval and window all read 0.
    ++m_wave;
    m_hits = 0;
}

void WalkwayWaves::Score(Verdict verdict)
{
    if (verdict == Verdict::Good)
        ++m_hits;
    else if (verdict == Verdict::Bad && m_hits > 0)
        --m_hits;
}

void WalkwayWaves::Pause(bool paused)
{
    // All five clocks go together, as the interval and the answer windows are measured on
    // different ones.
    PieceClocks::Pause({&m_waveClock, &m_arrowClocks[0], &m_arrowClocks[1], &m_arrowClocks[2], &m_arrowClocks[3]}, paused);
}
