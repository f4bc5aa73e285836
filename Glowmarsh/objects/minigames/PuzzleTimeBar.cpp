/*
 * Shows the puzzle time movie and slides its clock elements by the share of time left. Show must
 * come before Place, which moves only the clocks that Show found.
 */
#include "Glowmarsh/objects/minigames/PuzzleTimeBar.h"

#include <string_view>

#include "Glowmarsh/core/MovieNames.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"

void PuzzleTimeBar::Show(MovieStage& movies)
{
    movies.ShowMovie(MovieNames::kPuzzleTime);
    // The clock stands once in each key frame of the movie: two finds in a row.
    movies.ResetFindMarks();
    for (tfShape*& clock : m_clocks)
        clock = movies.FindNextElement(MovieNames::kPuzzleTime, "PUZZLE_TIME_CLOCK");
}

void PuzzleTimeBar::Hide(MovieStage& movies)
{
    movies.HideMovie(MovieNames::kPuzzleTime);
}

float PuzzleTimeBar::ClockY(int32_t timeLimitMs, double elapsedMs) const
{
    // Also keeps the division below from meeting a zero limit. With 60000 ms and 15000 gone, y is
    // 166 + 327 * 0.75 = 411.25.
    if (timeLimitMs <= 0)
        return kFootY;
    const double left = static_cast<double>(timeLimitMs) - elapsedMs;
    return kFootY + kTrackLength * static_cast<float>(left / static_cast<double>(timeLimitMs));
}

void PuzzleTimeBar::Place(int32_t timeLimitMs, double elapsedMs) const
{
    const float y = ClockY(timeLimitMs, elapsedMs);
    for (tfShape* clock : m_clocks)
        if (clock)
            clock->SetPosition(0, clock->X(), y, clock->Z(), clock->Alignment());
}
