/*
 * Turns what the hammer puzzle shows into one key a frame. Listen runs after each frame and
 * collects the shown colours; NextKey takes the colour at the number of entries already made and
 * steers by grid cell to its button, columns before rows. Even rows are resting places and odd
 * rows lie under hammers, so a change of row is planned two rows at a time and put to SafeToCross
 * first. The chosen direction stays in m_crossing between frames, so a crossing once begun is
 * finished.
 */
#include "HammerPuzzleBot.h"

#include <cmath>

#include "torvStatic/Input/InputDevice.h"

namespace {

using Geometry = HammerPuzzleGeometry;
using Cell = Geometry::Cell;

// How long a crossing of a hammer's row takes at most: two steps of the move lock and
// a little more for the walk.
constexpr double kCrossingMs = 2600.0;
constexpr float kArrived = 0.1f;

}  // namespace

Cell HammerPuzzleBot::StandFor(HammerColour colour)
{
    switch (colour) {
    case HammerColour::Red: return {0, 4};
    case HammerColour::Green: return {0, 2};
    case HammerColour::Blue: return {2, 2};
    case HammerColour::Yellow: return {2, 4};
    }
    return {};
}

void HammerPuzzleBot::Listen()
{
    const int32_t phase = m_game.Phase();
    const bool showing = phase >= HammerPuzzle::kShowing && phase < HammerPuzzle::kPlay;
    if (showing && !m_wasShowing) {
        heard.clear();
        seen.clear();
        m_litBefore = {};
    }
    m_wasShowing = showing;
    if (!showing)
        return;
    if (m_game.ShowFrame().sound)
        heard.push_back(*m_game.ShowFrame().sound);
    for (const HammerColour colour : {HammerColour::Red, HammerColour::Green, HammerColour::Blue,
                                      HammerColour::Yellow}) {
        // A button counts when it goes from dark to lit, so one that stays lit for many frames is
        // logged once.
        const bool lit = m_game.IsButtonLit(colour);
        if (lit && !m_litBefore[static_cast<size_t>(colour)])
            seen.push_back(colour);
        m_litBefore[static_cast<size_t>(colour)] = lit;
    }
}

Vector3 HammerPuzzleBot::CellPoint(int column, int row) const
{
    return *Geometry::ToWorld(Geometry::CellLocal(column, row), m_game.Position(), m_game.Heading());
}

bool HammerPuzzleBot::SafeToCross(int column, int fromRow, int toRow, double ms, int fps) const
{
    // A copy is swung on, so the puzzle's own hammers stay as they are. At 60 frames a second 2600
    // ms make 156 frames, and each tests nine points of the path, wherever the hero may be by
    // then.
    HammerPuzzleHammers ahead = m_game.Hammers();
    const Vector3 from = CellPoint(column, fromRow), to = CellPoint(column, toRow);
    const int frames = static_cast<int>(ms * fps / 1000.0);
    for (int frame = 0; frame < frames; ++frame) {
        ahead.Update(static_cast<float>(fps), true);
        for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
            const Vector3 p{from.x + (to.x - from.x) * t, from.y, from.z + (to.z - from.z) * t};
            if (ahead.Hits(p, m_game.Position(), m_game.Heading()))
                return false;
        }
    }
    return true;
}

std::optional<int> HammerPuzzleBot::NextKey(const Vector3& hero, int fps)
{
    const int entered = m_game.Sequence().Count();
    if (m_game.Phase() != HammerPuzzle::kPlay || entered >= static_cast<int>(heard.size()))
        return std::nullopt;
    const Cell cell = m_game.HeroCell();
    const Cell stand = StandFor(heard[static_cast<size_t>(entered)]);
    if (cell.row % 2 == 1)  // under a hammer: on at once, the way it was going
        return m_crossing;
    const Vector3 there = CellPoint(cell.column, cell.row);
    // The cell alone is not enough: the hero must stand within 0.1 of its point on both axes
    // before the next step or press.
    if (std::abs(hero.x - there.x) >= kArrived || std::abs(hero.z - there.z) >= kArrived)
        return std::nullopt;
    if (cell.column != stand.column)
        return cell.column < stand.column ? InputDevice::kActionTurnRight : InputDevice::kActionTurnLeft;
    if (cell.row == stand.row)
        return InputDevice::kActionJump;
    const int way = cell.row < stand.row ? 1 : -1;
    if (!SafeToCross(cell.column, cell.row, cell.row + 2 * way, kCrossingMs, fps))
        return std::nullopt;
    m_crossing = way > 0 ? InputDevice::kActionForward : InputDevice::kActionBackward;
    return m_crossing;
}
