/*
 * Implements test objects that count and record the calls made on them while answering messages as
 * a level object would. A message is classified by the probe's block, then changes the state or
 * flag, goes to the mover, or returns to the manager if foreign. Render flips the parity that
 * decides whether the next Update runs its logic.
 */
#include "ProbeObjects.h"

#include "Glowmarsh/core/MessageIds.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Runtime/Stopwatch.h"

ProbeObject::ProbeObject(std::string_view name, MessageBlock block, Journal* journal)
    : block(block), m_journal(journal)
{
    SetName(name);
}

// Writes to the journal, so the journal must outlive the probe.
ProbeObject::~ProbeObject()
{
    Note("Deleted");
}

void ProbeObject::Note(const char* what)
{
    if (m_journal)
        m_journal->push_back(GetName() + ":" + what);
}

bool ProbeObject::Collide(Vector3& heroPosition, SoundManager&)
{
    ++collideCalls;
    Note("Collide");
    heroPosition = heroPosition + push;
    return supports;
}

void ProbeObject::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    ++mapDraws;
    Note("DrawOnMap");
}

void ProbeObject::Update(const EngineServices& services)
{
    ++updateCalls;
    Note("Update");
    // Without a Render in between, two updates see the same parity.
    if (!m_parity.IsSet() || IsPaused())
        return;
    ++logicRuns;
    mover.Step(*this, services.frameRate.GetFPS());
}

void ProbeObject::Render(const EngineServices&, const Frustum&)
{
    ++renderCalls;
    Note("Render");
    m_parity.Flip();
}

void ProbeObject::Unload(const EngineServices&)
{
    Note("Unload");
}

bool ProbeObject::HandleMessage(const GameMessage& message)
{
    // Returns before recording, so refused messages do not show up in handled.
    if (refuseAll)
        return false;
    handled.push_back({message.id, std::string(message.Text())});
    const BlockMessage kind = block.Classify(message.id);
    switch (BlockMover::ActionOf(kind)) {
    case BlockAction::Reset:
    case BlockAction::Off:
        state = 0;
        flag = false;
        return true;
    case BlockAction::On:
        state = 1;
        flag = true;
        return true;
    case BlockAction::Broadcast:
    case BlockAction::ClassSpecific:
        return true;
    case BlockAction::FlagSet:
        flag = true;
        return true;
    case BlockAction::FlagClear:
        flag = false;
        return true;
    case BlockAction::Foreign:
        handled.pop_back();  // not ours: only passed on
        return ForwardToManager(message);
    // A move stays recorded even if the mover refuses it.
    case BlockAction::Move:
        return mover.Apply(*this, kind, message);
    }
    return false;
}

ProbeHero::ProbeHero(Journal* journal)
    : ProbeObject("SuperWumpet", MessageBlock(MessageIds::kHero, 83, 95), journal)
{
}

ProbeSwitch::ProbeSwitch(std::string_view name, Journal* journal)
    : ProbeObject(name, MessageBlock(MessageIds::kSwitchLever, 18, 20), journal)
{
}

bool ProbeSwitch::Pull(const Stopwatch& gameClock)
{
    // With 200 ms elapsed, the message is due at 700.
    return target.Fire(*this, static_cast<float>(gameClock.ElapsedMs()) + kDelayMs);
}
