#pragma once
#include <cstdint>

#include "Glowmarsh/core/BlockMover.h"
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/MessageBlock.h"
#include "Glowmarsh/core/RenderParity.h"

class Hero;

// Where a class's block puts the generic commands. Layout A (floor pieces, switches,
// power-ups, jump platforms, the prison, the boom gate): B+10/11 set the steps, B+12/13
// the on-flag. Layout B (the obstacles and the teleporter): B+10/11 are the class's own,
// the steps move to B+12/13 and the on-flag to B+14/15.
enum class PieceLayout : uint8_t { A, B };

// What sets one level-piece class apart in the common behaviour.
struct PieceTraits {
    int32_t typeId = 0;
    int32_t onState = 0;  // the class's on code; its off code is one above
    PieceLayout layout = PieceLayout::A;
    float horizontalStep = 12.5f;
    float verticalStep = 2.5f;
    int32_t startState = 0;  // the state at construction; 0: the off code
};

// Every placeable piece of a cavern level (path tiles, open-area floors, devices,
// pickups and obstacles) shares this behaviour:
// - a block of message ids from the class's base (its row of LevelClassTable): on, off,
//   nudges, quarter turns, steps, the on-flag and an eased move-to, in one of the two
//   layouts; 10000 resets, 10001 is taken; every other id goes on to the manager;
// - the hero, looked up once by name at the first Update and checked to be the hero;
// - the pause key (action 304), which stops the piece and its clocks until pressed again;
// - the render parity: the manager runs Update and Render twice a frame, so the logic
//   and the opaque drawing run on the pass with the parity set, the blended drawing on
//   the other, and every Render flips it (also when out of view, so that the logic
//   never runs twice a frame).
// A class fills in UpdatePiece, RenderPlain, RenderBlended and ReleaseResources, and
// overrides the hooks where its Part differs.
class LevelPiece : public GameObject {
public:
    static constexpr int32_t kPauseAction = 304;

    // Stores the code only when it is the class's on or off code.
    void SetState(int32_t code);
    int32_t State() const { return m_state; }
    int32_t OnState() const { return m_traits.onState; }
    int32_t OffState() const { return m_traits.onState + 1; }
    bool OnFlag() const { return m_onFlag; }
    void SetOnFlag() { m_onFlag = true; }
    void ClearOnFlag() { m_onFlag = false; }

    void SetHorizontalStep(float step) { m_mover.SetHorizontalStep(step); }
    void SetVerticalStep(float step) { m_mover.SetVerticalStep(step); }
    float HorizontalStep() const { return m_mover.HorizontalStep(); }
    float VerticalStep() const { return m_mover.VerticalStep(); }
    // An eased move from where the piece stands; one already running is replaced.
    void StartMoveTo(float x, float y, float z, float durationMs);
    bool IsMoving() const { return m_mover.IsMoving(); }

    // The class's quarter turns (B+8, B+9): the generic ones unless the class turns
    // attached points too.
    virtual void TurnBackward() { TurnQuarterBack(); }
    virtual void TurnForward() { TurnQuarter(); }

    // What an id means to this class, by its block and layout.
    BlockMessage Classify(int32_t id) const;
    const MessageBlock& Block() const { return m_block; }
    PieceLayout Layout() const { return m_traits.layout; }

    void Update(const EngineServices& services) override;
    void Render(const EngineServices& services, const Frustum& frustum) override;
    void Unload(const EngineServices& services) override;
    bool HandleMessage(const GameMessage& message) override;

    Hero* GetHero() const { return m_hero; }
    bool ParitySet() const { return m_parity.IsSet(); }

protected:
    explicit LevelPiece(const PieceTraits& traits);

    // The prologue of every Update: the parity gate, the hero lookup, the pause key.
    // True when the piece's own work may run this call.
    bool BeginUpdate(const EngineServices& services);
    // One step of a running eased move; true when a move ran this step.
    bool StepMove(const EngineServices& services);
    // A state code beyond the on and off pair, for a class with a third state of its own.
    void StoreState(int32_t code) { m_state = code; }

    // The class's own per-frame work, after the prologue.
    virtual void UpdatePiece(const EngineServices& services) = 0;
    // After the first Update looked for the hero (found or not).
    virtual void AfterHeroLookup(const EngineServices&) {}
    // The pause key flipped the pause: the class pauses or resumes its own clocks.
    virtual void PauseClocks(bool /*paused*/) {}
    // Whether the frustum shows the piece: its visibility sphere about its position
    // unless the class looks further (a tall piece).
    virtual bool InView(const Frustum& frustum) const;
    // Render's two passes, called only while the piece is in view.
    virtual void RenderPlain(const EngineServices& services) = 0;
    virtual void RenderBlended(const EngineServices& services) = 0;
    // Gives back what Load took (Unload calls PreUnload first).
    virtual void ReleaseResources(const EngineServices& services) = 0;
    // 10001 (a bomb's blast among others): taken without effect unless the class reacts.
    virtual bool HandleBroadcast(const GameMessage&) { return true; }
    // An id of the block the generic set leaves to the class; by default it goes on
    // to the manager like a foreign one.
    virtual bool HandleClassMessage(const GameMessage& message) { return ForwardToManager(message); }

    const PieceTraits m_traits;
    const MessageBlock m_block;
    RenderParity m_parity;
    BlockMover m_mover;

private:
    void SetOff();
    bool ApplyMove(BlockMessage kind, const GameMessage& message);

    Hero* m_hero = nullptr;  // owned by the manager; null when the level has none
    bool m_firstUpdate = true;
    int32_t m_state;
    bool m_onFlag = false;
};
