#pragma once
#include <array>
#include <cstdint>

class MovieStage;
class tfShape;

// The time bar of the timed puzzles: the two clock elements of "ZEP_PUZZLE_TIME" slide
// from the top of their track (all the time left) to its foot (none left).
class PuzzleTimeBar final {
public:
    static constexpr float kFootY = 166.0f;
    static constexpr float kTrackLength = 327.0f;

    // Shows the movie and finds its two clocks (when play begins).
    void Show(MovieStage& movies);
    static void Hide(MovieStage& movies);
    // Places both clocks for the time left; a clock the movie lacks is passed over.
    void Place(int32_t timeLimitMs, double elapsedMs) const;
    float ClockY(int32_t timeLimitMs, double elapsedMs) const;

private:
    std::array<tfShape*, 2> m_clocks{};  // borrowed from the movie the level loaded
};
