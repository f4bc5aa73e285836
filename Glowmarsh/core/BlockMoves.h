#pragma once
#include "Glowmarsh/core/MessageBlock.h"

// The block's nudges and quarter turns (B+2 to B+9): the messages that a class whose
// moves need its flag set refuses while the flag is clear.
constexpr bool MovesOrTurns(BlockMessage kind)
{
    switch (kind) {
    case BlockMessage::Up:
    case BlockMessage::Down:
    case BlockMessage::MinusZ:
    case BlockMessage::PlusZ:
    case BlockMessage::MinusX:
    case BlockMessage::PlusX:
    case BlockMessage::TurnBack:
    case BlockMessage::Turn:
        return true;
    case BlockMessage::Reset:
    case BlockMessage::Broadcast:
    case BlockMessage::On:
    case BlockMessage::Off:
    case BlockMessage::HorizontalStep:
    case BlockMessage::VerticalStep:
    case BlockMessage::FlagSet:
    case BlockMessage::FlagClear:
    case BlockMessage::MoveTo:
    case BlockMessage::ClassSpecific:
    case BlockMessage::Foreign:
        return false;
    }
    return false;
}
