/*
 * Sorts a message id into its meaning for one class, trying the ids shared by all objects first
 * and then the id's distance from the class's base.
 */
#include "Glowmarsh/core/MessageBlock.h"

#include "Glowmarsh/core/MessageIds.h"

namespace {
// B+0 .. B+13 in order.
constexpr BlockMessage kCommon[] = {
    BlockMessage::On,     BlockMessage::Off,      BlockMessage::Up,             BlockMessage::Down,
    BlockMessage::MinusZ, BlockMessage::PlusZ,    BlockMessage::MinusX,         BlockMessage::PlusX,
    BlockMessage::TurnBack, BlockMessage::Turn,   BlockMessage::HorizontalStep, BlockMessage::VerticalStep,
    BlockMessage::FlagSet, BlockMessage::FlagClear,
};
constexpr int32_t kCommonCount = static_cast<int32_t>(sizeof kCommon / sizeof kCommon[0]);
}  // namespace

BlockMessage MessageBlock::Classify(int32_t id) const
{
    if (id == MessageIds::kReset)
        return BlockMessage::Reset;
    if (id == MessageIds::kBroadcast)
        return BlockMessage::Broadcast;
    // Widened so that ids near the int32 limits cannot overflow the subtraction.
    const int64_t offset = static_cast<int64_t>(id) - m_base;
    // A block with a negative last offset is empty, so every id that gets here is foreign to it.
    if (offset < 0 || offset > m_lastOffset)
        return BlockMessage::Foreign;
    // Tested before the table, so a move-to offset below 14 would replace the common meaning
    // there.
    if (offset == m_moveToOffset)
        return BlockMessage::MoveTo;
    if (offset < kCommonCount)
        return kCommon[offset];
    return BlockMessage::ClassSpecific;
}
