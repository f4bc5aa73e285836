/*
 * Carries one placed level object through its messages, updates and drawing. HandleMessage
 * classifies an id within the object's block, then changes the state, moves the object or passes
 * the message on. Update works only while the parity is set, and Render flips the parity, so
 * updating depends on Render being called as well.
 */
#include "Glowmarsh/objects/LevelPiece.h"

#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/LevelClassTable.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/View/Frustum.h"

// A startState of 0 means none was given, and the piece then starts at onState + 1.
LevelPiece::LevelPiece(const PieceTraits& traits)
    : m_traits(traits), m_block(LevelClassTable::BlockOf(traits.typeId)), m_state(traits.startState != 0 ? traits.startState : traits.onState + 1)
{
    m_mover.SetHorizontalStep(traits.horizontalStep);
    m_mover.SetVerticalStep(traits.verticalStep);
}

void LevelPiece::SetState(int32_t code)
{
    // Any other code is ignored and the old state stays.
    if (code == OnState() || code == OffState())
        m_state = code;
}

void LevelPiece::SetOff()
{
    m_state = OffState();
    m_onFlag = false;
}

void LevelPiece::StartMoveTo(float x, float y, float z, float durationMs)
{
    m_mover.StartMoveTo(*this, Vector3(x, y, z), durationMs);
}

BlockMessage LevelPiece::Classify(int32_t id) const
{
    const BlockMessage kind = m_block.Classify(id);
    // Layout A keeps the block's own answer, and so does a move-to in any layout. Otherwise
    // offsets 10 to 15 are given new meanings: base + 12, for instance, becomes the horizontal
    // step.
    if (m_traits.layout == PieceLayout::A || kind == BlockMessage::MoveTo)
        return kind;
    switch (id - m_block.Base()) {
    case 10:
    case 11: return BlockMessage::ClassSpecific;
    case 12: return BlockMessage::HorizontalStep;
    case 13: return BlockMessage::VerticalStep;
    case 14: return BlockMessage::FlagSet;
    case 15: return BlockMessage::FlagClear;
    default: return kind;
    }
}

bool LevelPiece::HandleMessage(const GameMessage& message)
{
    const BlockMessage kind = Classify(message.id);
    switch (BlockMover::ActionOf(kind)) {
    case BlockAction::Reset:
    case BlockAction::Off:
        SetOff();
        return true;
    case BlockAction::Broadcast:
        return HandleBroadcast(message);
    case BlockAction::On:
        m_state = OnState();
        m_onFlag = true;
        return true;
    case BlockAction::FlagSet:
        m_onFlag = true;
        return true;
    case BlockAction::FlagClear:
        m_onFlag = false;
        return true;
    case BlockAction::Move:
        return ApplyMove(kind, message);
    case BlockAction::ClassSpecific:
        return HandleClassMessage(message);
    case BlockAction::Foreign:
        return ForwardToManager(message);
    }
    return ForwardToManager(message);
}

// The quarter turns are the class's own (they may turn attached points too); the
// nudges, steps and move-to are the mover's.
bool LevelPiece::ApplyMove(BlockMessage kind, const GameMessage& message)
{
    if (kind == BlockMessage::TurnBack) {
        TurnBackward();
        return true;
    }
    if (kind == BlockMessage::Turn) {
        TurnForward();
        return true;
    }
    return m_mover.Apply(*this, kind, message);
}

bool LevelPiece::BeginUpdate(const EngineServices& services)
{
    // Tested first, so the hero lookup and the pause key also wait for an update with the parity
    // set.
    if (!m_parity.IsSet())
        return false;
    if (m_firstUpdate) {
        // Another object may carry the hero's name: only the hero's class is taken.
        GameObject* found = Manager() ? Manager()->FindObject(GameObjectManager::kHeroName) : nullptr;
        m_hero = found && found->TypeId() == LevelTypeIds::kHero ? static_cast<Hero*>(found) : nullptr;
        // Cleared even when no hero was found: the search is not repeated, and m_hero can stay
        // null.
        m_firstUpdate = false;
        AfterHeroLookup(services);
    }
    if (services.input.IsKeyDown(kPauseAction)) {
        m_paused = !m_paused;
        PauseClocks(m_paused);
    }
    return !m_paused;
}

bool LevelPiece::StepMove(const EngineServices& services)
{
    if (!m_mover.IsMoving())
        return false;
    m_mover.Step(*this, services.frameRate.GetFPS());
    return true;
}

void LevelPiece::Update(const EngineServices& services)
{
    if (BeginUpdate(services))
        UpdatePiece(services);
}

bool LevelPiece::InView(const Frustum& frustum) const
{
    return frustum.IsSphereVisible(m_position.x, m_position.y, m_position.z, VisibilityRadius());
}

void LevelPiece::Render(const EngineServices& services, const Frustum& frustum)
{
    if (InView(frustum)) {
        if (m_parity.IsSet())
            RenderPlain(services);
        else
            RenderBlended(services);
    }
    // Kept outside the view test, so a piece out of sight still alternates. Otherwise its parity
    // could stay unset and BeginUpdate would hold it still until it was seen again.
    m_parity.Flip();
}

void LevelPiece::Unload(const EngineServices& services)
{
    // Runs while the piece still has its resources.
    PreUnload(services);
    ReleaseResources(services);
}
