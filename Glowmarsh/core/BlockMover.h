#pragma once
#include <cstdint>
#include <string_view>

#include "Glowmarsh/core/MessageBlock.h"
#include "torvStatic/Maths/CosineEase.h"

class GameObject;
struct GameMessage;

// The scheme's kinds as a class sees them that leaves every move to its BlockMover:
// the nudges, quarter turns, steps and move-to fold into Move. A class switches over
// this (no default) and names only the kinds it gives a meaning, while the compiler
// still points at one it forgot.
enum class BlockAction {
    Reset,
    Broadcast,
    On,
    Off,
    FlagSet,
    FlagClear,
    Move,  // Up .. VerticalStep and MoveTo: for Apply
    ClassSpecific,
    Foreign,
};

// How a move-to's first token must name the object: in any letter case (most
// classes), or exactly as the object is named (the scenery).
enum class NameMatch : uint8_t { AnyCase, Exact };

// The movement half of the common message scheme that every movable object holds:
// the nudges by its horizontal and vertical steps, the quarter turns, the two step
// setters and the eased move-to. The owner steps it once per frame.
class BlockMover final {
public:
    explicit BlockMover(NameMatch moveToName = NameMatch::AnyCase) : m_moveToName(moveToName) {}

    // Up .. VerticalStep and MoveTo become Move; the other kinds keep their names.
    static BlockAction ActionOf(BlockMessage kind);
    // Up .. VerticalStep and MoveTo; the other kinds are the class's to give a meaning.
    static bool Moves(BlockMessage kind) { return ActionOf(kind) == BlockAction::Move; }

    // Applies a movement message to the object; true when consumed. A move-to naming
    // another object is consumed without effect. One that is malformed (no name, a
    // missing or non-finite number) can never succeed, so it is consumed too, with a
    // log line, instead of holding a queue slot for the rest of the level.
    bool Apply(GameObject& object, BlockMessage kind, const GameMessage& message);
    // Whether a move-to's first token names the object, by this mover's NameMatch.
    bool Names(std::string_view token, const GameObject& object) const;

    // Starts an eased move from the object's position; a duration of 0 or less snaps
    // to the target at the next Step.
    void StartMoveTo(const GameObject& object, const Vector3& target, float durationMs);
    // Once per frame while not paused: advances a running move and places the object.
    void Step(GameObject& object, float fps);
    bool IsMoving() const { return m_ease.IsMoving(); }

    float HorizontalStep() const { return m_horizontalStep; }
    float VerticalStep() const { return m_verticalStep; }
    void SetHorizontalStep(float step) { m_horizontalStep = step; }
    void SetVerticalStep(float step) { m_verticalStep = step; }

private:
    bool ApplyMoveTo(GameObject& object, const GameMessage& message);

    NameMatch m_moveToName;
    float m_horizontalStep = 0.0f;
    float m_verticalStep = 0.0f;
    CosineEase m_ease;
};
