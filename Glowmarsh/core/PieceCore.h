#pragma once
#include <cstdint>

#include "Glowmarsh/core/BlockMover.h"
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/MessageBlock.h"
#include "Glowmarsh/core/RenderParity.h"

// Where a class's block puts the generic commands. Layout A (most classes): B+10/11 set
// the steps, B+12/13 the flag. Layout B (the obstacles and the teleporter): B+10/11 are
// the class's own, the steps move to B+12/13 and the flag to B+14/15. Layout C (the
// hammer puzzle): B+10 to B+25 are the class's own, the steps at B+26/27, the flag at
// B+28/29.
enum class PieceLayout : uint8_t { A, B, C };

// Which codes SetState stores.
enum class StateCodes : uint8_t {
    OnOrOff,  // only the class's on and off codes; any other is ignored
    Any,      // every code, the class's further states among them
    Decade,   // the on code and the nine above it
};

// What sets one class apart in the common handling. Each class fills one from its own
// traits row (PieceTraits, TriggerTraits, CreatureTraits) or its constants.
struct CoreTraits {
    MessageBlock block{0, -1, -1};
    PieceLayout layout = PieceLayout::A;
    int32_t onState = 0;
    int32_t offState = 0;
    int32_t startState = 0;  // the state at construction
    StateCodes stateCodes = StateCodes::OnOrOff;
    int32_t extraState = 0;  // with OnOrOff, one further code SetState stores (0: none)
    bool offClearsFlag = true;     // off, 10000 and the flag's clear id clear the flag
    bool resetKeepsState = false;  // 10000 clears the flag and leaves the state
    // The scheme's ids act only when the text names the object: the whole text for on,
    // off, the flag, the nudges and the turns, the first token for a move-to. Any other
    // text hands the message on to the manager.
    bool addressedByName = false;
    // How a move-to's first token must name the object.
    NameMatch moveToName = NameMatch::AnyCase;
    // The pause key (InputDevice::kActionPause) stops the object; a help kiosk, which
    // has no game to stop, does not read it.
    bool pausesOnKey = true;
    // B+6 moves x up and B+7 down, the other way round from the scheme (a switch button,
    // a help kiosk).
    bool xNudgesMirrored = false;
    // The nudges and quarter turns (B+2 to B+9) are taken without effect while the flag
    // is clear.
    bool nudgesNeedFlag = false;
    float horizontalStep = 0.0f;
    float verticalStep = 0.0f;
};

// The part every level object placed from a record shares (the level pieces, the
// triggers, the creatures, the level's exit):
// - a state code and a flag, set by the on and off ids of the class's block;
// - the block's nudges, quarter turns, steps and eased move-to (BlockMover); 10000
//   resets, 10001 is taken, an id outside the block goes on to the manager. This is
//   the one place the common ids are switched over; a class gives the on, off and reset
//   ids a meaning of its own in HandleOn, HandleOff and HandleReset, and the ids beyond
//   the scheme theirs in HandleClassMessage;
// - the render parity: the manager runs Update and Render twice a frame, so the logic
//   and the opaque drawing run on the pass with the parity set, the blended drawing on
//   the other, and every Render flips it (also out of view, so that the logic never
//   runs twice a frame);
// - the pause key (InputDevice::kActionPause), which stops the object and its clocks
//   until pressed again;
// - the hero, asked of the manager whenever it is needed, from the first Update on.
class PieceCore : public GameObject {
public:
    // Stores the code when the class's traits take it (see StateCodes and extraState).
    // Returns the argument, taken or not, as the creatures' callers expect.
    int32_t SetState(int32_t code);
    int32_t State() const { return m_state; }
    int32_t OnState() const { return m_core.onState; }
    int32_t OffState() const { return m_core.offState; }
    bool Flag() const { return m_flag; }
    void SetFlag() { m_flag = true; }
    void ClearFlag() { m_flag = false; }

    void SetHorizontalStep(float step) { m_mover.SetHorizontalStep(step); }
    void SetVerticalStep(float step) { m_mover.SetVerticalStep(step); }
    float HorizontalStep() const { return m_mover.HorizontalStep(); }
    float VerticalStep() const { return m_mover.VerticalStep(); }
    // An eased move from where the object stands; one already running is replaced.
    void StartMoveTo(float x, float y, float z, float durationMs);
    bool IsMoving() const { return m_mover.IsMoving(); }
    const BlockMover& Mover() const { return m_mover; }

    // The quarter turns (B+8, B+9): the generic ones unless the class turns more with
    // them (attached points, a trigger's box).
    virtual void TurnBackward() { TurnQuarterBack(); }
    virtual void TurnForward() { TurnQuarter(); }

    // What an id means to this class, by its block and layout.
    BlockMessage Classify(int32_t id) const;
    const MessageBlock& Block() const { return m_core.block; }
    PieceLayout Layout() const { return m_core.layout; }

    void Update(const EngineServices& services) override;
    void Render(const EngineServices& services, const Frustum& frustum) override;
    bool HandleMessage(const GameMessage& message) override;

    // The level's hero, asked of the manager: null before the first Update, without a
    // manager or a hero, and once the hero has been removed.
    LevelHero* GetHero() const;
    bool ParitySet() const { return m_parity.IsSet(); }

protected:
    explicit PieceCore(const CoreTraits& traits);

    // The prologue of every Update: the parity gate, the first update, the pause key.
    // True when the object's own work may run this call.
    bool BeginUpdate(const EngineServices& services);
    // One step of a running eased move; true when a move ran this step.
    bool StepMove(const EngineServices& services);
    // A state code the traits would not take, for a class with states of its own.
    void StoreState(int32_t code);
    // The text names this object: all of it, or its first token.
    bool NamedByWholeText(const GameMessage& message) const;
    bool NamedByFirstToken(const GameMessage& message) const;

    // The class's own per-frame work, after the prologue, while not paused.
    virtual void UpdatePiece(const EngineServices& services) = 0;
    // At the first Update, from which on GetHero answers.
    virtual void AfterHeroLookup(const EngineServices&) {}
    // The pause key flipped the pause: the class pauses or resumes its own clocks.
    virtual void PauseClocks(bool /*paused*/) {}
    // After every change of the state code (SetState, on, off, StoreState).
    virtual void OnStateChanged(int32_t /*previous*/) {}
    // Whether the frustum shows the object: its visibility sphere about its position
    // unless the class looks further (a tall piece) or draws nothing.
    virtual bool InView(const Frustum& frustum) const;
    // Render's visibility test failed (true) or passed.
    virtual void NoteInView(bool /*outOfView*/) {}
    // Render's two passes, called only while the object is in view.
    virtual void RenderPlain(const EngineServices&) {}
    virtual void RenderBlended(const EngineServices&) {}
    // 10000, B+0 and B+1, always taken. By default 10000 does what the off id does (or
    // only clears the flag, resetKeepsState), the on id stores the on code and sets the
    // flag, the off id stores the off code and clears the flag (offClearsFlag). A class
    // whose states are its own gives them its meaning here.
    virtual void HandleReset();
    virtual void HandleOn();
    virtual void HandleOff();
    // 10001 (a bomb's blast among others): taken without effect unless the class reacts.
    virtual bool HandleBroadcast(const GameMessage&) { return true; }
    // An id of the block beyond the common scheme; by default it goes on to the
    // manager like a foreign one.
    virtual bool HandleClassMessage(const GameMessage& message) { return ForwardToManager(message); }

    RenderParity m_parity;
    BlockMover m_mover;

private:
    bool AddressedHere(BlockMessage kind, const GameMessage& message) const;
    // The nudges and turns are refused for now (nudgesNeedFlag, the flag clear).
    bool HeldStill() const;
    // B+2 to B+7 through the mover, unless held still; x the other way round where the
    // traits say so.
    bool Nudge(BlockMessage kind, const GameMessage& message);
    void SwitchOff();
    void ChangeState(int32_t code);

    const CoreTraits m_core;
    int32_t m_state;
    bool m_flag = false;
    bool m_firstUpdate = true;
};
