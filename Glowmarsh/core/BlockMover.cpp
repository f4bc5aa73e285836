/*
 * Turns movement messages into changes of an object's position and heading. Apply does nudges and
 * turns at once, stores new step sizes for the nudges that follow, and hands a move-to to
 * ApplyMoveTo, which checks the text and starts the ease. From then on Step places the object,
 * once per call, until the ease has run out.
 */
#include "Glowmarsh/core/BlockMover.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/MessageText.h"
#include "Base/AsciiCase.h"

namespace {

void Nudge(GameObject& object, float dx, float dy, float dz)
{
    const Vector3& at = object.Position();
    object.SetPosition(at.x + dx, at.y + dy, at.z + dz);
}

void LogMalformedMoveTo(const GameObject& object, const GameMessage& message)
{
    // The %s below needs a terminated string, which a string_view does not promise.
    const std::string text(message.Text());
    std::fprintf(stderr, "GameObject: [%s] move-to %d with text \"%s\" is malformed; dropped\n",
                 object.GetName().c_str(), message.id, text.c_str());
}

}  // namespace

BlockAction BlockMover::ActionOf(BlockMessage kind)
{
    switch (kind) {
    case BlockMessage::Reset: return BlockAction::Reset;
    case BlockMessage::Broadcast: return BlockAction::Broadcast;
    case BlockMessage::On: return BlockAction::On;
    case BlockMessage::Off: return BlockAction::Off;
    case BlockMessage::FlagSet: return BlockAction::FlagSet;
    case BlockMessage::FlagClear: return BlockAction::FlagClear;
    case BlockMessage::ClassSpecific: return BlockAction::ClassSpecific;
    case BlockMessage::Foreign: return BlockAction::Foreign;
    case BlockMessage::Up:
    case BlockMessage::Down:
    case BlockMessage::MinusZ:
    case BlockMessage::PlusZ:
    case BlockMessage::MinusX:
    case BlockMessage::PlusX:
    case BlockMessage::TurnBack:
    case BlockMessage::Turn:
    case BlockMessage::HorizontalStep:
    case BlockMessage::VerticalStep:
    case BlockMessage::MoveTo:
        return BlockAction::Move;
    }
    return BlockAction::Foreign;
}

bool BlockMover::Apply(GameObject& object, BlockMessage kind, const GameMessage& message)
{
    const float h = m_horizontalStep;
    const float v = m_verticalStep;
    switch (kind) {
    case BlockMessage::Up: Nudge(object, 0, v, 0); return true;
    case BlockMessage::Down: Nudge(object, 0, -v, 0); return true;
    case BlockMessage::MinusZ: Nudge(object, 0, 0, -h); return true;
    case BlockMessage::PlusZ: Nudge(object, 0, 0, h); return true;
    case BlockMessage::MinusX: Nudge(object, -h, 0, 0); return true;
    case BlockMessage::PlusX: Nudge(object, h, 0, 0); return true;
    case BlockMessage::TurnBack: object.TurnQuarterBack(); return true;
    case BlockMessage::Turn: object.TurnQuarter(); return true;
    // Takes effect from the next nudge on: a step of 2 makes a later PlusX add 2 to x. Both steps
    // start at 0, so nudges leave the object where it is until a step is set.
    case BlockMessage::HorizontalStep: m_horizontalStep = MessageText::ToNumber(message.Text()); return true;
    case BlockMessage::VerticalStep: m_verticalStep = MessageText::ToNumber(message.Text()); return true;
    case BlockMessage::MoveTo: return ApplyMoveTo(object, message);
    case BlockMessage::Reset:
    case BlockMessage::Broadcast:
    case BlockMessage::On:
    case BlockMessage::Off:
    case BlockMessage::FlagSet:
    case BlockMessage::FlagClear:
    case BlockMessage::ClassSpecific:
    case BlockMessage::Foreign:
        return false;
    }
    return false;
}

bool BlockMover::ApplyMoveTo(GameObject& object, const GameMessage& message)
{
    const std::vector<std::string_view> tokens = MessageText::Split(message.Text());
    if (tokens.empty()) {
        LogMalformedMoveTo(object, message);
        return true;
    }
    // The name is checked before the token count, so a message for another object is dropped
    // without a log line even when its numbers are missing.
    if (!Names(tokens[0], object))
        return true;
    if (tokens.size() < 5) {
        LogMalformedMoveTo(object, message);
        return true;
    }
    // The four values are x, y, z and milliseconds: the tokens Lift, 10, 0, -5, 2000 give the
    // target (10, 0, -5) in 2000 ms. Tokens after the fifth are ignored.
    float values[4];
    for (int i = 0; i < 4; ++i) {
        values[i] = MessageText::ToNumber(tokens[i + 1]);
        if (!std::isfinite(values[i])) {
            LogMalformedMoveTo(object, message);
            return true;
        }
    }
    // Reached only when all four numbers are finite, so a bad one leaves a move that is already
    // running alone.
    StartMoveTo(object, Vector3(values[0], values[1], values[2]), values[3]);
    return true;
}

bool BlockMover::Names(std::string_view token, const GameObject& object) const
{
    switch (m_moveToName) {
    case NameMatch::AnyCase: return EqualsIgnoreCase(token, object.GetName());
    case NameMatch::Exact: return token == object.GetName();
    }
    return false;
}

void BlockMover::StartMoveTo(const GameObject& object, const Vector3& target, float durationMs)
{
    m_ease.Start(object.Position(), target, durationMs);
}

void BlockMover::Step(GameObject& object, float fps)
{
    // With no move running the position is left alone, so nudges last; during a move the next step
    // overwrites a nudge with the ease's own position.
    if (m_ease.IsMoving())
        object.SetPosition(m_ease.Step(fps));
}
