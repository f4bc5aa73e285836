/*
 * Gives placed level objects their shared message handling, state, pausing and two-pass drawing. A
 * message is classified by block and layout, then checked against the object's name, and only then
 * acted on, given to the mover or the class's own handler, or forwarded to the manager.
 * BeginUpdate lets the class's work run only while the parity is set, and Render flips that
 * parity, so the two must keep alternating. After construction the state code changes only through
 * ChangeState, which tells the class.
 */
#include "Glowmarsh/core/PieceCore.h"

#include "Base/AsciiCase.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/MessageText.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/View/Frustum.h"

namespace {

// Where layouts B and C put the steps and the flag (four ids in a row: horizontal
// step, vertical step, flag set, flag clear); every id from B+10 up to them is the
// class's own.
constexpr int32_t kOwnFirst = 10;
constexpr int32_t kLayoutBStepsAt = 12;
constexpr int32_t kLayoutCStepsAt = 26;

BlockMessage InLayout(int64_t stepsAt, int64_t offset, BlockMessage kind)
{
    // With layout B, offsets 10 and 11 are the class's own, and offset 14 gives kRun[14 - 12],
    // FlagSet. Offsets below 10 or past the run of four keep the block's own reading.
    if (offset >= kOwnFirst && offset < stepsAt)
        return BlockMessage::ClassSpecific;
    constexpr BlockMessage kRun[] = {BlockMessage::HorizontalStep, BlockMessage::VerticalStep,
                                     BlockMessage::FlagSet, BlockMessage::FlagClear};
    if (offset >= stepsAt && offset < stepsAt + 4)
        return kRun[offset - stepsAt];
    return kind;
}

}  // namespace

// The mover is declared in the class before m_core and so is built first; it must read the traits
// parameter, not the member.
PieceCore::PieceCore(const CoreTraits& traits)
    : m_mover(traits.moveToName), m_core(traits), m_state(traits.startState)
{
    m_mover.SetHorizontalStep(traits.horizontalStep);
    m_mover.SetVerticalStep(traits.verticalStep);
}

// With Decade and an on code of 20, the codes 20 to 29 are stored, and so is the off code wherever
// it lies. The extra code counts only when it is not 0, so a 0 there never lets code 0 in by
// itself.
int32_t PieceCore::SetState(int32_t code)
{
    const bool extra = m_core.extraState != 0 && code == m_core.extraState;
    const bool inDecade = m_core.stateCodes == StateCodes::Decade && code >= OnState() && code < OnState() + 10;
    if (m_core.stateCodes == StateCodes::Any || inDecade || code == OnState() || code == OffState() || extra)
        ChangeState(code);
    return code;
}

void PieceCore::StoreState(int32_t code)
{
    ChangeState(code);
}

// The new code is in place before the hook runs, so an override reads it from State() and gets the
// old one as its argument. The hook also runs when the code is the same as before.
void PieceCore::ChangeState(int32_t code)
{
    const int32_t previous = m_state;
    m_state = code;
    OnStateChanged(previous);
}

void PieceCore::SwitchOff()
{
    // The hook runs before the flag is cleared, so OnStateChanged still sees the flag as it was;
    // HandleOn keeps the same order.
    ChangeState(OffState());
    if (m_core.offClearsFlag)
        m_flag = false;
}

void PieceCore::HandleReset()
{
    if (m_core.resetKeepsState)
        m_flag = false;
    else
        SwitchOff();
}

void PieceCore::HandleOn()
{
    ChangeState(OnState());
    m_flag = true;
}

void PieceCore::HandleOff()
{
    SwitchOff();
}

void PieceCore::StartMoveTo(float x, float y, float z, float durationMs)
{
    m_mover.StartMoveTo(*this, Vector3(x, y, z), durationMs);
}

BlockMessage PieceCore::Classify(int32_t id) const
{
    const BlockMessage kind = m_core.block.Classify(id);
    // Returned before the layout is looked at, so a move-to means the same in every layout.
    if (kind == BlockMessage::MoveTo)
        return kind;
    // Widened like the block's own test, so that no id can overflow the subtraction.
    const int64_t offset = static_cast<int64_t>(id) - m_core.block.Base();
    switch (m_core.layout) {
    case PieceLayout::A: return kind;
    case PieceLayout::B: return InLayout(kLayoutBStepsAt, offset, kind);
    case PieceLayout::C: return InLayout(kLayoutCStepsAt, offset, kind);
    }
    return kind;
}

bool PieceCore::NamedByWholeText(const GameMessage& message) const
{
    return EqualsIgnoreCase(message.Text(), GetName());
}

bool PieceCore::NamedByFirstToken(const GameMessage& message) const
{
    return EqualsIgnoreCase(MessageText::FirstToken(message.Text()), GetName());
}

// For a class addressed by name: which ids need the text to name it.
bool PieceCore::AddressedHere(BlockMessage kind, const GameMessage& message) const
{
    if (!m_core.addressedByName)
        return true;
    // Without a default label, a new BlockMessage value can draw a compiler warning here instead
    // of silently passing as addressed.
    switch (kind) {
    case BlockMessage::Reset:
    case BlockMessage::Broadcast:
    case BlockMessage::HorizontalStep:
    case BlockMessage::VerticalStep:
    case BlockMessage::ClassSpecific:
    case BlockMessage::Foreign:
        return true;
    case BlockMessage::MoveTo:
        // A move-to without any name is malformed; the mover drops it.
        return MessageText::FirstToken(message.Text()).empty() ||
               m_mover.Names(MessageText::FirstToken(message.Text()), *this);
    case BlockMessage::On:
    case BlockMessage::Off:
    case BlockMessage::Up:
    case BlockMessage::Down:
    case BlockMessage::MinusZ:
    case BlockMessage::PlusZ:
    case BlockMessage::MinusX:
    case BlockMessage::PlusX:
    case BlockMessage::TurnBack:
    case BlockMessage::Turn:
    case BlockMessage::FlagSet:
    case BlockMessage::FlagClear:
        return NamedByWholeText(message);
    }
    return true;
}

bool PieceCore::HeldStill() const
{
    return m_core.nudgesNeedFlag && !m_flag;
}

bool PieceCore::Nudge(BlockMessage kind, const GameMessage& message)
{
    // Returning true takes the message: a nudge refused for now is dropped, not handed on to the
    // manager or kept for later.
    if (HeldStill())
        return true;
    // The two swaps must stay exclusive; as separate tests the second would turn a mirrored MinusX
    // straight back.
    if (m_core.xNudgesMirrored && kind == BlockMessage::MinusX)
        kind = BlockMessage::PlusX;
    else if (m_core.xNudgesMirrored && kind == BlockMessage::PlusX)
        kind = BlockMessage::MinusX;
    return m_mover.Apply(*this, kind, message);
}

bool PieceCore::HandleMessage(const GameMessage& message)
{
    const BlockMessage kind = Classify(message.id);
    // Comes before the switch, so a message meant for another object changes nothing here.
    if (!AddressedHere(kind, message))
        return ForwardToManager(message);
    switch (kind) {
    case BlockMessage::Reset:
        HandleReset();
        return true;
    case BlockMessage::Broadcast:
        return HandleBroadcast(message);
    case BlockMessage::On:
        HandleOn();
        return true;
    case BlockMessage::Off:
        HandleOff();
        return true;
    case BlockMessage::FlagSet:
        m_flag = true;
        return true;
    case BlockMessage::FlagClear:
        // The message is taken even when the traits keep the flag set.
        if (m_core.offClearsFlag)
            m_flag = false;
        return true;
    case BlockMessage::TurnBack:
        if (!HeldStill())
            TurnBackward();
        return true;
    case BlockMessage::Turn:
        if (!HeldStill())
            TurnForward();
        return true;
    case BlockMessage::Up:
    case BlockMessage::Down:
    case BlockMessage::MinusZ:
    case BlockMessage::PlusZ:
    case BlockMessage::MinusX:
    case BlockMessage::PlusX:
        return Nudge(kind, message);
    // Steps and move-to go to the mover directly, so a clear flag does not hold them back as it
    // does the nudges and turns.
    case BlockMessage::HorizontalStep:
    case BlockMessage::VerticalStep:
    case BlockMessage::MoveTo:
        return m_mover.Apply(*this, kind, message);
    case BlockMessage::ClassSpecific:
        return HandleClassMessage(message);
    case BlockMessage::Foreign:
        return ForwardToManager(message);
    }
    return ForwardToManager(message);
}

LevelHero* PieceCore::GetHero() const
{
    GameObjectManager* manager = Manager();
    return !m_firstUpdate && manager ? manager->FindHero() : nullptr;
}

bool PieceCore::BeginUpdate(const EngineServices& services)
{
    // Must stay first: below it, the first-update work and the pause key are handled on one of the
    // frame's two passes only. Read on both, one press could pause and resume within the same
    // frame.
    if (!m_parity.IsSet())
        return false;
    // Cleared before the hook is called, because GetHero answers null while it is set and
    // AfterHeroLookup may ask for the hero.
    if (m_firstUpdate) {
        m_firstUpdate = false;
        AfterHeroLookup(services);
    }
    // Read while paused too, since this is how the pause is ended.
    if (m_core.pausesOnKey && services.input.IsKeyDown(InputDevice::kActionPause)) {
        m_paused = !m_paused;
        PauseClocks(m_paused);
    }
    return !m_paused;
}

bool PieceCore::StepMove(const EngineServices& services)
{
    // Tested before the step, so the step that finishes a move still reports true and the caller
    // sees false only on the next call.
    if (!m_mover.IsMoving())
        return false;
    m_mover.Step(*this, services.frameRate.GetFPS());
    return true;
}

void PieceCore::Update(const EngineServices& services)
{
    if (BeginUpdate(services))
        UpdatePiece(services);
}

bool PieceCore::InView(const Frustum& frustum) const
{
    return frustum.IsSphereVisible(m_position.x, m_position.y, m_position.z, VisibilityRadius());
}

void PieceCore::Render(const EngineServices& services, const Frustum& frustum)
{
    const bool visible = InView(frustum);
    // Told on both passes and before any drawing, with the sense reversed: true means out of view.
    NoteInView(!visible);
    if (visible) {
        if (m_parity.IsSet())
            RenderPlain(services);
        else
            RenderBlended(services);
    }
    // Flipped only after the drawing has read it, and outside the visibility test.
    m_parity.Flip();
}
