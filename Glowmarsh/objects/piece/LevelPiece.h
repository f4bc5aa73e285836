#pragma once
#include <cstdint>

#include "Glowmarsh/core/PieceCore.h"

// What sets one level-piece class apart in the common behaviour.
struct PieceTraits {
    int32_t typeId = 0;
    int32_t onState = 0;  // the class's on code; its off code is one above
    PieceLayout layout = PieceLayout::A;
    float horizontalStep = 12.5f;
    float verticalStep = 2.5f;
    int32_t startState = 0;  // the state at construction; 0: the off code
    int32_t extraState = 0;  // a third code SetState stores besides on and off; 0: none
    StateCodes stateCodes = StateCodes::OnOrOff;  // Any: a class with states of its own
    NameMatch moveToName = NameMatch::AnyCase;    // how a move-to names the piece
    bool xNudgesMirrored = false;                 // B+6 moves x up, B+7 down
    bool nudgesNeedOnFlag = false;                // the nudges and turns act only while on-flagged
};

// Every placeable piece of a cavern level (path tiles, open-area floors, devices,
// pickups and obstacles): the common core (PieceCore) with the block of its class's
// row in LevelClassTable, the on and off codes as its states (or any code its traits take), and the drawing
// and resources every piece has. A class fills in UpdatePiece, RenderPlain,
// RenderBlended and ReleaseResources, and overrides the core's hooks where it differs.
class LevelPiece : public PieceCore {
public:
    // The flag of the common block is the piece's on-flag.
    bool OnFlag() const { return Flag(); }
    void SetOnFlag() { SetFlag(); }
    void ClearOnFlag() { ClearFlag(); }

    void Unload(const EngineServices& services) override;

protected:
    explicit LevelPiece(const PieceTraits& traits);

    void RenderPlain(const EngineServices& services) override = 0;
    void RenderBlended(const EngineServices& services) override = 0;
    // Gives back what Load took (Unload calls PreUnload first).
    virtual void ReleaseResources(const EngineServices& services) = 0;
};
