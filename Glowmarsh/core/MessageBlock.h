#pragma once
#include <cstdint>

// What an id means to a class, by the scheme every class follows for its block of ids
// from its base B. PieceCore's HandleMessage switches over the answer, with hooks where
// a class gives On, Off and Reset its own meaning; BlockMover does the moves and turns.
enum class BlockMessage {
    Reset,           // 10000: the same as Off
    Broadcast,       // 10001: consumed, unless the class uses it
    On,              // B+0
    Off,             // B+1
    Up,              // B+2: y += vertical step
    Down,            // B+3: y -= vertical step
    MinusZ,          // B+4: z -= horizontal step
    PlusZ,           // B+5
    MinusX,          // B+6
    PlusX,           // B+7
    TurnBack,        // B+8: TurnQuarterBack
    Turn,            // B+9: TurnQuarter
    HorizontalStep,  // B+10: the text as a number
    VerticalStep,    // B+11
    FlagSet,         // B+12
    FlagClear,       // B+13
    MoveTo,          // the class's move-to id: "name x y z ms"
    ClassSpecific,   // another id of the block (B+14 and up)
    Foreign,         // not the class's: forwarded to the manager
};

class MessageBlock final {
public:
    // moveToOffset: B+14 on most path tiles, B+16 on scenery, B+40 on creatures...
    // lastOffset: the last id of the block, move-to included.
    constexpr MessageBlock(int32_t base, int32_t moveToOffset, int32_t lastOffset)
        : m_base(base), m_moveToOffset(moveToOffset), m_lastOffset(lastOffset)
    {
    }

    BlockMessage Classify(int32_t id) const;
    constexpr int32_t Base() const { return m_base; }
    int32_t MoveToId() const { return m_base + m_moveToOffset; }
    int32_t LastId() const { return m_base + m_lastOffset; }
    bool Empty() const { return m_lastOffset < 0; }
    int32_t Id(int32_t offset) const { return m_base + offset; }

private:
    int32_t m_base;
    int32_t m_moveToOffset;
    int32_t m_lastOffset;
};
