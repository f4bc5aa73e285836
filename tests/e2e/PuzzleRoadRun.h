#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/Capture.h"
#include "e2e/PlayedLevel.h"

class KeyScript;

// The real game on a short road into one timed puzzle, replayed from an input script on
// the test clock: Jump taps through the objectives screen, a picture of the road, the
// hero walking up the road into the puzzle's start box, and a picture once the puzzle
// is in play. The road is the start, one straight tile and the puzzle 12.5 ahead,
// turned toward the hero.
class PuzzleRoadRun : public PlayedLevel {
protected:
    static constexpr int kFrameMs = 80;

    explicit PuzzleRoadRun(const std::string& capturePrefix) { m_capturePrefix = capturePrefix; }

    // Compiles the road to the puzzle (its record type, name and fields of its own, one
    // a line) as the level `title`, plays it and keeps the two pictures (`road` and
    // `play`, taken `playMs` after the walk), waiting for them up to the test's deadline.
    ::testing::AssertionResult WalkIn(const std::string& title, const std::string& type, const std::string& name,
                                      const std::string& fields, int playMs);

    // The opening of a walk to a puzzle: Jump taps through the objectives screen until
    // the level lets go of the controls, then a picture of the road; its number.
    static int ThroughTheObjectives(KeyScript& script);

    Capture road;
    Capture play;
};
