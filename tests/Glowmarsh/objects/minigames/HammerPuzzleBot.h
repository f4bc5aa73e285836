#pragma once
#include <array>
#include <optional>
#include <vector>

#include "Glowmarsh/objects/minigames/HammerPuzzle.h"

// A player of the hammer puzzle for headless tests, who knows only what a player sees
// and hears: the tones the show starts and the buttons it lights (its sound and light
// log), the grid cell it stands on, and the hammers swinging. It answers each frame with
// the key to press, if any: a step toward the button the next heard colour belongs to, or
// Jump beside it. It crosses a hammer's row only when the hammers, swung on ahead, leave
// the way clear.
class HammerPuzzleBot final {
public:
    explicit HammerPuzzleBot(const HammerPuzzle& game) : m_game(game) {}

    // Once a frame, after the frame: takes down what the show played; both logs start
    // afresh when a show begins.
    void Listen();
    // The key for the next frame, for a hero standing at `hero`; none while it waits.
    std::optional<int> NextKey(const Vector3& hero, int fps);

    // The cell beside each button from which a press reaches it.
    static HammerPuzzleGeometry::Cell StandFor(HammerColour colour);

    std::vector<HammerColour> heard;
    std::vector<HammerColour> seen;

private:
    Vector3 CellPoint(int column, int row) const;
    bool SafeToCross(int column, int fromRow, int toRow, double ms, int fps) const;

    const HammerPuzzle& m_game;
    bool m_wasShowing = false;
    std::array<bool, kHammerColours> m_litBefore{};
    int m_crossing = 0;
};
