#include "Glowmarsh/objects/scripting/Checkpoint.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/MessageText.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/core/LevelHero.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"

const TriggerTraits Checkpoint::kTraits = {
    .typeId = LevelTypeIds::kCheckpoint,
    .onState = kOnState,
};

Checkpoint::Checkpoint() : Trigger(kTraits) {}

Vector3 Checkpoint::RestartPosition() const
{
    return Vector3(m_position.x, m_position.y - Volume().SizeY() / 2.0f, m_position.z);
}

void Checkpoint::TellHero()
{
    if (LevelHero* hero = GetHero()) {
        const Vector3 at = RestartPosition();
        hero->SetRestartPoint(at.x, at.y, at.z, m_heading);
    }
}

void Checkpoint::OnInside(SoundManager& /*sounds*/)
{
    if (!IsArmed())
        return;
    TellHero();
    PostScriptedMessage();
    Disarm();
}

void Checkpoint::TurnTo(float heading, float ms)
{
    m_turn.Start(Vector3(m_heading, 0.0f, 0.0f), Vector3(heading, 0.0f, 0.0f), ms);
}

void Checkpoint::OnUpkeep(const EngineServices& services)
{
    if (!m_turn.IsMoving())
        return;
    m_heading = m_turn.Step(services.frameRate.GetFPS()).x;
    if (!m_turn.IsMoving()) {
        m_heading = m_turn.Target().x;
        TellHero();
    }
}

bool Checkpoint::HandleClassMessage(const GameMessage& message)
{
    if (message.id == Block().Id(kTurnToOffset))
        return HandleTurnTo(message);
    return Trigger::HandleClassMessage(message);
}

// "name heading ms". One naming another object goes on to the manager; one that can
// never be carried out (no name, a number missing or not finite) is dropped with a
// line in the log rather than held in the queue for the rest of the level.
bool Checkpoint::HandleTurnTo(const GameMessage& message)
{
    const std::vector<std::string_view> tokens = MessageText::Split(message.Text());
    if (!tokens.empty() && !NamedByFirstToken(message))
        return ForwardToManager(message);
    const float heading = tokens.size() >= 3 ? MessageText::ToNumber(tokens[1]) : NAN;
    const float ms = tokens.size() >= 3 ? MessageText::ToNumber(tokens[2]) : NAN;
    if (!std::isfinite(heading) || !std::isfinite(ms)) {
        const std::string text(message.Text());
        std::fprintf(stderr, "Checkpoint: [%s] turn-to %d with text \"%s\" is malformed; dropped\n",
                     GetName().c_str(), message.id, text.c_str());
        return true;
    }
    TurnTo(heading, ms);
    return true;
}
